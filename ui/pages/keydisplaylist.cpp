/*
 * Builds the read-only key table on SlotTable's three-column frame and fills it from one
 * configuration. The constructor gives buildSections a title factory and a row factory, and each
 * row is kept both in creation order and by slot code. setConfig walks SlotLayout's display order
 * and writes slot label, shortcut and comment into each row whose code both the configuration and
 * that map hold.
 */
#include "ui/pages/keydisplaylist.h"

#include "model/hexcodeconvert.h"
#include "model/slotlayout.h"
#include "ui/pages/keydisplayitem.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The texts of the slot column, for the translation tools.
[[maybe_unused]] const char *const kSlotTexts[] = {
    QT_TRANSLATE_NOOP("KeyDisplayList", "press"), QT_TRANSLATE_NOOP("KeyDisplayList", "long press"),
    QT_TRANSLATE_NOOP("KeyDisplayList", "up"),    QT_TRANSLATE_NOOP("KeyDisplayList", "down"),
    QT_TRANSLATE_NOOP("KeyDisplayList", "left"),  QT_TRANSLATE_NOOP("KeyDisplayList", "right"),
};
} // namespace

KeyDisplayList::KeyDisplayList(QWidget *parent)
    : SlotTable({tr("tavo key"), tr("function description"), tr("shortcut key")}, 222, parent)
{
    const QString sectionTitles[] = {tr("key area"), tr("rocker area"), tr("combine area")};
    const auto makeTitle = [this, &sectionTitles](int section) {
        auto *title = new QLabel(sectionTitles[section], content());
        title->setStyleSheet(
            QStringLiteral("QLabel{color:#333333;font-size:14px;font-family:Microsoft YaHei;padding:2px;}"));
        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(8, 0, 0, 0);
        titleRow->addWidget(title);
        titleRow->addStretch();
        return titleRow;
    };
    const auto makeRow = [this](const SlotLayout::Row &row) {
        auto *item = new KeyDisplayItem(content());
        // A text starting with a zero character gives an empty string rather than a lookup of an
        // empty source text.
        const QString text = row.text[0] ? tr(row.text) : QString();
        if (row.secondIcon)
            item->setCombinedSlot(QString::fromLatin1(row.firstIcon), QString::fromLatin1(row.secondIcon), text);
        else
            item->setSingleSlot(QString::fromLatin1(row.firstIcon), text);
        m_items << item;
        // A repeated slot code would replace the earlier row in the map, while m_items keeps both.
        m_itemMap.insert(row.slotCode, item);
        return item;
    };
    buildSections(makeTitle, 0, makeRow);
}

void KeyDisplayList::setConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    for (quint16 code : SlotLayout::displayOrder()) {
        const auto entry = config.keys.constFind(code);
        if (entry == config.keys.constEnd())
            continue;
        KeyDisplayItem *row = m_itemMap.value(code);
        if (!row)
            continue;
        row->setSlotLabel(HexCodeConvert::slotName(code));
        // The notation follows the configuration's own macmode, not the platform the program runs
        // on.
        row->setShortcut(config.macmode ? HexCodeConvert::macShortcutName(entry->controlSort, entry->keyValue)
                                        : HexCodeConvert::shortcutName(entry->controlSort, entry->keyValue));
        row->setComment(entry->comment);
    }
}
