/*
 * Builds the read-only table of slots: a header row over a scroll area whose rows come from
 * SlotLayout::rows() in order, grouped under section titles, with one KeyDisplayItem per row. The
 * constructor keeps each item both in a list and in a map by slot code. setConfig then walks
 * SlotLayout::displayOrder() and fills only the rows whose codes the configuration holds and the
 * table has, leaving the others as they were.
 */
#include "ui/keydisplaylist.h"

#include "model/hexcodeconvert.h"
#include "model/slotlayout.h"
#include "ui/keydisplayitem.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The texts of the slot column, for the translation tools.
[[maybe_unused]] const char *const kSlotTexts[] = {
    QT_TRANSLATE_NOOP("KeyDisplayList", "press"), QT_TRANSLATE_NOOP("KeyDisplayList", "long press"),
    QT_TRANSLATE_NOOP("KeyDisplayList", "up"),    QT_TRANSLATE_NOOP("KeyDisplayList", "down"),
    QT_TRANSLATE_NOOP("KeyDisplayList", "left"),  QT_TRANSLATE_NOOP("KeyDisplayList", "right"),
};

// Widths 76, 80 and 222 with the header's spacing of 8 match the item's columns and gaps, so each
// title sits over its column.
QLabel *makeHeader(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(width);
    label->setStyleSheet(
        QStringLiteral("QLabel{color:#333333;font-size:13px;font-family:Microsoft YaHei;font-weight:bold;}"));
    return label;
}
} // namespace

KeyDisplayList::KeyDisplayList(QWidget *parent) : QWidget(parent)
{
    // The 12 px left margin plus the 415 px scroll area come to 427 of these 430.
    setFixedWidth(430);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{background:#ffffff}"));

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    header->addWidget(makeHeader(tr("tavo key"), 76, this));
    header->addWidget(makeHeader(tr("function description"), 80, this));
    header->addWidget(makeHeader(tr("shortcut key"), 222, this));
    header->addStretch();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollArea{border:none;}"));
    // The 415 px width leaves room for a 406 px item beside the 6 px scroll bar.
    m_scrollArea->setFixedWidth(415);
    // With a resizable widget the content follows the viewport's size, and the horizontal bar
    // never shows.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:6px;background:transparent;border:none;margin:0px;}"
                       "QScrollBar::handle:vertical{background:#d3d3d3;border-radius:3px;min-height:20px;}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;border:none;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"));

    // The content is placed first and filled in place: moving a filled
    // table into the scroll area would style every row a second time.
    auto *content = new QWidget;
    m_scrollArea->setWidget(content);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    // Indexed by row.section, so each row's section must be 0, 1 or 2.
    const QString sectionTitles[] = {tr("key area"), tr("rocker area"), tr("combine area")};
    // Starting at -1 matches no section, so the first row always opens a title, and the section >=
    // 0 test keeps the 10 px gap off the top.
    int section = -1;
    for (const SlotLayout::Row &row : SlotLayout::rows()) {
        if (row.section != section) {
            if (section >= 0)
                contentLayout->addSpacing(10);
            section = row.section;
            auto *title = new QLabel(sectionTitles[section], content);
            title->setStyleSheet(
                QStringLiteral("QLabel{color:#333333;font-size:14px;font-family:Microsoft YaHei;padding:2px;}"));
            auto *titleRow = new QHBoxLayout;
            titleRow->setContentsMargins(8, 0, 0, 0);
            titleRow->addWidget(title);
            titleRow->addStretch();
            contentLayout->addLayout(titleRow);
        } else {
            // Rows within a section are 4 px apart; a new section gets 10 px and its title
            // instead.
            contentLayout->addSpacing(4);
        }

        auto *item = new KeyDisplayItem(content);
        // A row whose text is empty gets no slot text rather than a translation of the empty
        // string.
        const QString text = row.text[0] ? tr(row.text) : QString();
        // A second icon selects the combined page with two icons joined by a plus sign; otherwise
        // the single page is shown.
        if (row.secondIcon)
            item->setCombinedSlot(QString::fromLatin1(row.firstIcon), QString::fromLatin1(row.secondIcon), text);
        else
            item->setSingleSlot(QString::fromLatin1(row.firstIcon), text);
        contentLayout->addWidget(item);
        m_items << item;
        // A later row with the same slot code replaces the earlier one in the map, so setConfig
        // reaches only the last.
        m_itemMap.insert(row.slotCode, item);
    }
    contentLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 18, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addSpacing(2);
    layout->addWidget(m_scrollArea);
    layout->addSpacing(4);
}

void KeyDisplayList::setConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    // Codes missing from the configuration or without a row are skipped, so those rows keep what
    // they showed before.
    for (quint16 code : SlotLayout::displayOrder()) {
        const auto entry = config.keys.constFind(code);
        if (entry == config.keys.constEnd())
            continue;
        KeyDisplayItem *row = m_itemMap.value(code);
        if (!row)
            continue;
        row->setSlotLabel(HexCodeConvert::slotName(code));
        // macmode picks the Mac notation for the same control sort and key value.
        row->setShortcut(config.macmode ? HexCodeConvert::macShortcutName(entry->controlSort, entry->keyValue)
                                        : HexCodeConvert::shortcutName(entry->controlSort, entry->keyValue));
        row->setComment(entry->comment);
    }
}
