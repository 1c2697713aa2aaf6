/*
 * Builds the first column of a slot row as a two-page stack: page 0 holds an icon and a
 * fixed-width text, page 1 two icons around the plus sign and a text. Both pages start as empty
 * frames. Their labels are made by buildSinglePage or buildCombinedPage, either when a setter
 * fills the page or when currentChanged reaches buildPage. Each builder returns at once if its
 * first label already exists, so a page is built at most once and the setters may be called again
 * and again.
 */
#include "ui/controls/slotcolumn.h"

#include "ui/controls/fixedlabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
// The frames stay clear; every label in the column is 12px text on clear.
const char *const kColumnStyle = "QWidget{background:transparent;}"
                                 "QLabel{color:#333333;font-size:12px;font-family:Microsoft YaHei;}";

// An 18 x 18 label whose picture is scaled to fill it, so icons of any pixel size take the same
// square.
QLabel *makeIcon(QWidget *parent)
{
    auto *icon = new FixedLabel(18, 18, parent);
    icon->setScaledContents(true);
    return icon;
}

// Left-aligned and centred vertically, matching the fixed text of the single page.
QLabel *makeText(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

// The plus text is kept because the plus label is made only when page 1 is built, possibly well
// after construction.
SlotColumn::SlotColumn(const QString &plusText, QWidget *parent) : QStackedWidget(parent), m_plusText(plusText)
{
    setFixedSize(76, 24);
    setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QString::fromLatin1(kColumnStyle));

    // Pages are added in this order, so the single page is index 0 and the combined page index 1;
    // buildPage and both setters depend on it.
    m_singlePage = new QWidget(this);
    m_combinedPage = new QWidget(this);
    addWidget(m_singlePage);
    addWidget(m_combinedPage);
    // Whoever selects a page that was never filled finds its labels there.
    connect(this, &QStackedWidget::currentChanged, this, &SlotColumn::buildPage);
}

// The icons are PNG pictures under names without a suffix: read as such,
// rather than asking every image plugin what they are.
void SlotColumn::setSingleSlot(const QString &iconPath, const QString &text)
{
    // The labels may not exist yet; building first keeps the calls below from going through null
    // pointers.
    buildSinglePage();
    m_singleIcon->setPixmap(QPixmap(iconPath, "png"));
    m_singleText->setText(text);
    // If the index changes, currentChanged runs buildPage, which finds the page built and returns.
    setCurrentIndex(0);
}

void SlotColumn::setCombinedSlot(const QString &firstIconPath, const QString &secondIconPath, const QString &text)
{
    buildCombinedPage();
    m_firstIcon->setPixmap(QPixmap(firstIconPath, "png"));
    m_secondIcon->setPixmap(QPixmap(secondIconPath, "png"));
    m_combinedText->setText(text);
    setCurrentIndex(1);
}

// Any other index, such as -1 for an empty stack, builds nothing.
void SlotColumn::buildPage(int index)
{
    if (index == 0)
        buildSinglePage();
    else if (index == 1)
        buildCombinedPage();
}

void SlotColumn::buildSinglePage()
{
    // The icon serves as the marker that the whole page is built.
    if (m_singleIcon)
        return;
    m_singleIcon = makeIcon(m_singlePage);
    // Width check: 18 (icon) + 4 (spacing) + 44 (text) = 66 of the column's 76 pixels; the stretch
    // takes the other 10.
    m_singleText = new FixedLabel(44, 18, m_singlePage);
    m_singleText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(m_singlePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_singleIcon);
    layout->addWidget(m_singleText);
    layout->addStretch();
}

void SlotColumn::buildCombinedPage()
{
    // The first icon marks the combined page as built.
    if (m_firstIcon)
        return;
    m_firstIcon = makeIcon(m_combinedPage);
    m_plusLabel = makeText(m_combinedPage);
    m_plusLabel->setText(m_plusText);
    m_plusLabel->setAlignment(Qt::AlignCenter);
    m_secondIcon = makeIcon(m_combinedPage);
    m_combinedText = makeText(m_combinedPage);
    auto *layout = new QHBoxLayout(m_combinedPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_firstIcon);
    layout->addWidget(m_plusLabel);
    layout->addWidget(m_secondIcon);
    // Stretch factor 1 gives the text whatever width the two icons, the plus label and the 2-pixel
    // gaps leave over.
    layout->addWidget(m_combinedText, 1);
}
