/*
 * Builds a 76-by-24 stack with two pages that draws a slot's marker: page 0 holds one icon and a
 * text, and page 1 holds two icons joined by a plus text, then a text. setSingleSlot and
 * setCombinedSlot each fill their own page and switch to it, so the one called last decides what
 * is shown. A page that is switched away from keeps its contents.
 */
#include "ui/slotcolumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
// A transparent background lets the column show whatever it sits on.
const char *const kClearFrameStyle = "QWidget{background:transparent;}";
const char *const kLabelStyle =
    "QLabel{background:transparent;color:#333333;font-size:12px;font-family:Microsoft YaHei;}";

QLabel *makeIcon(QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setFixedSize(18, 18);
    // Scaled contents squeeze any pixmap into the 18-by-18 box.
    icon->setScaledContents(true);
    icon->setStyleSheet(QString::fromLatin1(kLabelStyle));
    return icon;
}

QLabel *makeText(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(QString::fromLatin1(kLabelStyle));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

SlotColumn::SlotColumn(const QString &plusText, QWidget *parent) : QStackedWidget(parent)
{
    setFixedSize(76, 24);
    setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QString::fromLatin1(kClearFrameStyle));

    auto *singlePage = new QWidget(this);
    m_singleIcon = makeIcon(singlePage);
    m_singleText = makeText(singlePage);
    // With an 18-pixel icon and 4 pixels of spacing, a 44-pixel text makes the single page's
    // content 66 of the 76 pixels, and the stretch takes the rest.
    m_singleText->setFixedSize(44, 18);
    auto *singleLayout = new QHBoxLayout(singlePage);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    singleLayout->setSpacing(4);
    singleLayout->addWidget(m_singleIcon);
    singleLayout->addWidget(m_singleText);
    singleLayout->addStretch();

    auto *combinedPage = new QWidget(this);
    m_firstIcon = makeIcon(combinedPage);
    m_plusLabel = makeText(combinedPage);
    m_plusLabel->setText(plusText);
    m_plusLabel->setAlignment(Qt::AlignCenter);
    m_secondIcon = makeIcon(combinedPage);
    m_combinedText = makeText(combinedPage);
    auto *combinedLayout = new QHBoxLayout(combinedPage);
    combinedLayout->setContentsMargins(0, 0, 0, 0);
    combinedLayout->setSpacing(2);
    combinedLayout->addWidget(m_firstIcon);
    combinedLayout->addWidget(m_plusLabel);
    combinedLayout->addWidget(m_secondIcon);
    // Stretch factor 1 gives the text the width that the icons and plus label leave over.
    combinedLayout->addWidget(m_combinedText, 1);

    addWidget(singlePage);
    addWidget(combinedPage);
}

void SlotColumn::setSingleSlot(const QString &iconPath, const QString &text)
{
    // A path that fails to load gives a null pixmap, and the label then shows nothing.
    m_singleIcon->setPixmap(QPixmap(iconPath));
    m_singleText->setText(text);
    setCurrentIndex(0);
}

void SlotColumn::setCombinedSlot(const QString &firstIconPath, const QString &secondIconPath, const QString &text)
{
    m_firstIcon->setPixmap(QPixmap(firstIconPath));
    m_secondIcon->setPixmap(QPixmap(secondIconPath));
    m_combinedText->setText(text);
    setCurrentIndex(1);
}
