/*
 * Builds one fixed 406 x 24 row of the key table from three columns. The first is a slot column, a
 * stacked widget that switches between a single icon with text (page 0) and two icons joined by a
 * plus sign with text (page 1). Then come the comment, elided to its width with the full text as
 * tool tip, and the shortcut in brackets. Callers pick the slot page with setSingleSlot or
 * setCombinedSlot and fill the other columns with setComment and setShortcut; setSlotLabel only
 * stores its text.
 */
#include "ui/keydisplayitem.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>

namespace {
const char *const kTextStyle = "QLabel{color:#333333;font-size:12px;font-family:Microsoft YaHei;}";

QLabel *makeIcon(QWidget *parent)
{
    // Scaled contents stretch any pixmap to the fixed 18 x 18, whatever the image's own size.
    auto *icon = new QLabel(parent);
    icon->setFixedSize(18, 18);
    icon->setScaledContents(true);
    return icon;
}

QLabel *makeText(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(QString::fromLatin1(kTextStyle));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

KeyDisplayItem::KeyDisplayItem(QWidget *parent) : QWidget(parent)
{
    // The fixed widths add up to 76 + 8 + 80 + 8 + 222 = 394 of the 406, and the closing stretch
    // takes the remaining 12.
    setFixedSize(406, 24);
    // Without WA_StyledBackground a plain QWidget does not paint the style sheet's background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{background:#f8f8f8}"));

    m_slotColumn = new QStackedWidget(this);
    m_slotColumn->setFixedSize(76, 24);
    m_slotColumn->setContentsMargins(0, 0, 0, 0);

    auto *singlePage = new QWidget(m_slotColumn);
    m_singleIcon = makeIcon(singlePage);
    m_singleText = makeText(singlePage);
    m_singleText->setFixedSize(44, 18);
    auto *singleLayout = new QHBoxLayout(singlePage);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    singleLayout->setSpacing(4);
    singleLayout->addWidget(m_singleIcon);
    singleLayout->addWidget(m_singleText);
    singleLayout->addStretch();

    auto *combinedPage = new QWidget(m_slotColumn);
    m_firstIcon = makeIcon(combinedPage);
    m_plusLabel = makeText(combinedPage);
    m_plusLabel->setText(tr("+"));
    m_plusLabel->setAlignment(Qt::AlignCenter);
    m_secondIcon = makeIcon(combinedPage);
    m_combinedText = makeText(combinedPage);
    auto *combinedLayout = new QHBoxLayout(combinedPage);
    combinedLayout->setContentsMargins(0, 0, 0, 0);
    combinedLayout->setSpacing(2);
    combinedLayout->addWidget(m_firstIcon);
    combinedLayout->addWidget(m_plusLabel);
    combinedLayout->addWidget(m_secondIcon);
    // Stretch 1 gives the combined text whatever the two icons and the plus sign leave of the 76.
    combinedLayout->addWidget(m_combinedText, 1);

    // The order of adding sets the indices 0 and 1 that setSingleSlot and setCombinedSlot switch
    // to.
    m_slotColumn->addWidget(singlePage);
    m_slotColumn->addWidget(combinedPage);

    m_commentLabel = new QLabel(this);
    m_commentLabel->setFixedSize(80, 18);
    m_commentLabel->setAlignment(Qt::AlignCenter);
    m_commentLabel->setStyleSheet(QStringLiteral("QLabel{color:#333333;font-size:12px;font-family:Microsoft YaHei;}"
                                                 "QToolTip{background-color:#ffffff;color:#333333;}"));

    m_shortcutLabel = new QLabel(this);
    m_shortcutLabel->setFixedSize(222, 18);
    m_shortcutLabel->setAlignment(Qt::AlignCenter);
    m_shortcutLabel->setStyleSheet(QString::fromLatin1(kTextStyle));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_slotColumn);
    layout->addSpacing(8);
    layout->addWidget(m_commentLabel);
    layout->addSpacing(8);
    layout->addWidget(m_shortcutLabel);
    layout->addStretch();
}

void KeyDisplayItem::setSlotLabel(const QString &label)
{
    m_slotLabel = label;
}

void KeyDisplayItem::setComment(const QString &text)
{
    // The label's font comes from its style sheet, so polish it first.
    m_commentLabel->ensurePolished();
    const QFontMetrics metrics(m_commentLabel->font());
    // Elides to the label's fixed 80 px, so a longer text ends in an ellipsis while the tool tip
    // keeps it whole.
    m_commentLabel->setText(metrics.elidedText(text, Qt::ElideRight, m_commentLabel->width()));
    m_commentLabel->setToolTip(text);
}

void KeyDisplayItem::setShortcut(const QString &text)
{
    // An empty shortcut clears the label instead of showing the two brackets around nothing.
    if (text.isEmpty())
        m_shortcutLabel->clear();
    else
        m_shortcutLabel->setText(tr("left bracket") + text + tr("right bracket"));
}

void KeyDisplayItem::setSingleSlot(const QString &iconPath, const QString &text)
{
    // A path that loads nothing gives a null pixmap, and the icon then shows empty.
    m_singleIcon->setPixmap(QPixmap(iconPath));
    m_singleText->setText(text);
    m_slotColumn->setCurrentIndex(0);
}

void KeyDisplayItem::setCombinedSlot(const QString &firstIconPath, const QString &secondIconPath, const QString &text)
{
    m_firstIcon->setPixmap(QPixmap(firstIconPath));
    m_secondIcon->setPixmap(QPixmap(secondIconPath));
    m_combinedText->setText(text);
    m_slotColumn->setCurrentIndex(1);
}
