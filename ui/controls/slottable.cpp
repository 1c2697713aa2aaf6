/*
 * Builds the frame that slot tables share: a header row of fixed-width bold labels above a
 * borderless scroll area, whose content widget holds a vertical layout. Rows are appended to that
 * layout in SlotLayout::rows() order, either all at once through buildSections or in batches
 * through beginSections and repeated buildRows. A title goes in whenever the section changes. The
 * cursor m_nextRow and the current m_section carry over between buildRows calls. beginSections
 * must come first, because buildRows calls the makers it stores.
 */
#include "ui/controls/slottable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Fixed widths keep the header labels in step with the row columns of the same widths.
QLabel *makeHeader(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(width);
    label->setStyleSheet(
        QStringLiteral("QLabel{color:#333333;font-size:13px;font-family:Microsoft YaHei;font-weight:bold;}"));
    return label;
}
} // namespace

SlotTable::SlotTable(const HeaderTexts &header, int shortcutWidth, QWidget *parent) : QWidget(parent)
{
    setFixedWidth(430);
    // Without this a plain QWidget does not paint its style-sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{background:#ffffff}"));

    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    // Columns of 76, 80 and shortcutWidth pixels, 8 apart; the stretch takes the rest.
    headerRow->addWidget(makeHeader(header.key, 76, this));
    headerRow->addWidget(makeHeader(header.description, 80, this));
    headerRow->addWidget(makeHeader(header.shortcut, shortcutWidth, this));
    headerRow->addStretch();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea{border:none;}"));
    // 415 pixels inside the 430-wide table, which also has a 12-pixel left margin.
    m_scrollArea->setFixedWidth(415);
    // The content follows the area's width, and with horizontal scrolling off, rows never scroll
    // sideways.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar keeps the application's thin look.

    // The content is placed first and filled in place: moving a filled
    // table into the scroll area would style every row a second time.
    m_content = new QWidget;
    m_scrollArea->setWidget(m_content);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 18, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(headerRow);
    layout->addSpacing(2);
    layout->addWidget(m_scrollArea);
    layout->addSpacing(4);
}

void SlotTable::scrollToTop()
{
    // Value 0 is the top of the vertical range.
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void SlotTable::buildSections(const TitleMaker &makeTitle, int titleSpacing, const RowMaker &makeRow)
{
    beginSections(makeTitle, titleSpacing, makeRow);
    // One batch as large as the whole list adds every row and completes the table in a single
    // call.
    buildRows(static_cast<int>(SlotLayout::rows().size()));
}

void SlotTable::beginSections(const TitleMaker &makeTitle, int titleSpacing, const RowMaker &makeRow)
{
    m_makeTitle = makeTitle;
    m_makeRow = makeRow;
    m_titleSpacing = titleSpacing;
    // With m_section at -1 the first row always opens a section: a title is added, but no 10-pixel
    // gap before it.
    m_nextRow = 0;
    m_section = -1;
}

bool SlotTable::buildRows(int count)
{
    const auto &rows = SlotLayout::rows();
    const int total = static_cast<int>(rows.size());
    // m_nextRow at -1 stops a completed table from getting rows again; a count of zero or less
    // adds nothing.
    for (; m_nextRow >= 0 && m_nextRow < total && count > 0; ++m_nextRow, --count) {
        const SlotLayout::Row &row = rows[m_nextRow];
        // Example: sections 0, 0, 1 give title 0, row, 4px, row, 10px, title 1, titleSpacing, row.
        if (row.section != m_section) {
            if (m_section >= 0)
                m_contentLayout->addSpacing(10);
            m_section = row.section;
            m_contentLayout->addLayout(m_makeTitle(m_section));
            if (m_titleSpacing > 0)
                m_contentLayout->addSpacing(m_titleSpacing);
        } else {
            m_contentLayout->addSpacing(4);
        }
        m_contentLayout->addWidget(m_makeRow(row));
    }
    // The end is reached once per table: the trailing stretch keeps the rows at the top, and -1
    // marks completion. With an empty row list the first call ends the table at once.
    if (m_nextRow >= total) {
        m_contentLayout->addStretch();
        m_nextRow = -1;
        // The makers may hold what the subclass lent them.
        m_makeTitle = nullptr;
        m_makeRow = nullptr;
    }
    // True only after the batch that reached the last row.
    return isComplete();
}
