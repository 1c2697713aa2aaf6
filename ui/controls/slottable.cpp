#include "ui/controls/slottable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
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
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{background:#ffffff}"));

    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(makeHeader(header.key, 76, this));
    headerRow->addWidget(makeHeader(header.description, 80, this));
    headerRow->addWidget(makeHeader(header.shortcut, shortcutWidth, this));
    headerRow->addStretch();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea{border:none;}"));
    m_scrollArea->setFixedWidth(415);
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
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void SlotTable::buildSections(const TitleMaker &makeTitle, int titleSpacing, const RowMaker &makeRow)
{
    int section = -1;
    for (const SlotLayout::Row &row : SlotLayout::rows()) {
        if (row.section != section) {
            if (section >= 0)
                m_contentLayout->addSpacing(10);
            section = row.section;
            m_contentLayout->addLayout(makeTitle(section));
            if (titleSpacing > 0)
                m_contentLayout->addSpacing(titleSpacing);
        } else {
            m_contentLayout->addSpacing(4);
        }
        m_contentLayout->addWidget(makeRow(row));
    }
    m_contentLayout->addStretch();
}
