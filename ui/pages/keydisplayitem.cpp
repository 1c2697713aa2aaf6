/*
 * Builds one fixed 406 by 24 px row of the key display: the slot column, then the description and
 * shortcut labels, laid out left to right with 8 px between them. A single style sheet on the row
 * reaches every label, so a label's font is settled only once it is polished, and setComment
 * relies on that to elide. Icons and slot text go straight to the slot column; the slot label is
 * only stored.
 */
#include "ui/pages/keydisplayitem.h"

#include "ui/controls/fixedlabel.h"
#include "ui/controls/slotcolumn.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// One style sheet for the row and its labels (12px text, white tool tips):
// a sheet on each label would be parsed and resolved once per label.
const char *const kRowStyle = "QWidget{background:#f8f8f8}"
                              "QLabel{color:#333333;font-size:12px;font-family:Microsoft YaHei;}"
                              "QToolTip{background-color:#ffffff;color:#333333;}";
} // namespace

KeyDisplayItem::KeyDisplayItem(QWidget *parent) : QWidget(parent)
{
    setFixedSize(406, 24);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kRowStyle));

    m_slotColumn = new SlotColumn(tr("+"), this);

    m_commentLabel = new FixedLabel(80, 18, this);
    m_commentLabel->setAlignment(Qt::AlignCenter);

    m_shortcutLabel = new FixedLabel(222, 18, this);
    m_shortcutLabel->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_slotColumn);
    layout->addSpacing(8);
    layout->addWidget(m_commentLabel);
    layout->addSpacing(8);
    layout->addWidget(m_shortcutLabel);
    // The stretch takes whatever width the parts leave, so they stay packed at the left.
    layout->addStretch();
}

void KeyDisplayItem::setSlotLabel(const QString &label)
{
    m_slotLabel = label;
}

void KeyDisplayItem::setComment(const QString &text)
{
    // The label's font comes from the row's style sheet, so polish it first.
    m_commentLabel->ensurePolished();
    const QFontMetrics metrics(m_commentLabel->font());
    // Elided to the width the label has when this is called; a text that fits is shown whole.
    m_commentLabel->setText(metrics.elidedText(text, Qt::ElideRight, m_commentLabel->width()));
    m_commentLabel->setToolTip(text);
}

void KeyDisplayItem::setShortcut(const QString &text)
{
    // An empty shortcut clears the label instead of showing the two bracket texts with nothing
    // between them.
    if (text.isEmpty())
        m_shortcutLabel->clear();
    else
        m_shortcutLabel->setText(tr("left bracket") + text + tr("right bracket"));
}

void KeyDisplayItem::setSingleSlot(const QString &iconPath, const QString &text)
{
    m_slotColumn->setSingleSlot(iconPath, text);
}

void KeyDisplayItem::setCombinedSlot(const QString &firstIconPath, const QString &secondIconPath, const QString &text)
{
    m_slotColumn->setCombinedSlot(firstIconPath, secondIconPath, text);
}
