/*
 * Builds the editor's slot table by handing SlotTable two factories: one makes each section's
 * title row and one makes a KeyConfigItem for each SlotLayout row. Each row factory records its
 * item both in table order and by slot code. The Build value decides whether the factories go to
 * buildSections or to beginSections, and in the stepped case the public buildRows forwards to the
 * base class. The two Mac labels are created hidden inside the key-area title row, and setMacMode
 * shows or hides them.
 */
#include "ui/editor/keyconfiglist.h"

#include "model/slotlayout.h"
#include "ui/editor/keyconfigitem.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The texts of the slot column, for the translation tools.
[[maybe_unused]] const char *const kSlotTexts[] = {
    QT_TRANSLATE_NOOP("KeyConfigList", "press"), QT_TRANSLATE_NOOP("KeyConfigList", "long press"),
    QT_TRANSLATE_NOOP("KeyConfigList", "up"),    QT_TRANSLATE_NOOP("KeyConfigList", "down"),
    QT_TRANSLATE_NOOP("KeyConfigList", "left"),  QT_TRANSLATE_NOOP("KeyConfigList", "right"),
};

// The label starts hidden and stays that way until setMacMode shows it.
QLabel *makeMacLabel(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(width, 14);
    label->setStyleSheet(QStringLiteral("QLabel{color:#b5b5b5;font-size:12px;font-family:Microsoft YaHei;}"));
    label->hide();
    return label;
}
} // namespace

KeyConfigList::KeyConfigList(QWidget *parent, Build build)
    : SlotTable({tr("tavo key"), tr("function description"), tr("shortcut key")}, 198, parent)
{
    // The rows' Mac-mode entries take their looks from the rows' parent: one
    // sheet parsed for twenty rows. (On a widget of its own: added here to
    // the sheet the table had already set on itself, the rules were not
    // applied.)
    content()->setStyleSheet(KeyConfigItem::macEntriesLook());
    m_macModifierLabel = makeMacLabel(tr("mac control key"), 96, content());
    m_macKeyLabel = makeMacLabel(tr("mac key"), 98, content());

    // The section number indexes this list directly, so only sections below three are valid.
    const QStringList sectionTitles{tr("key area"), tr("rocker area"), tr("combine area")};
    const auto makeTitle = [this, sectionTitles](int section) {
        auto *title = new QLabel(sectionTitles[section], content());
        auto *titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(0, 0, 0, 0);
        titleRow->setSpacing(0);
        titleRow->addWidget(title);
        // Only the key-area title carries the Mac labels. The modifier label starts at 76 + 96 =
        // 172 px, and the key label at 172 + 96 + 4 = 272 px.
        if (section == SlotLayout::KeyArea) {
            // The labels stand over the Mac-mode entry's two controls.
            title->setStyleSheet(
                QStringLiteral("QLabel{color:#333333;font-size:14px;font-family:Microsoft YaHei;padding:10px;}"));
            title->setFixedWidth(76);
            titleRow->addSpacing(96);
            titleRow->addWidget(m_macModifierLabel, 0, Qt::AlignBottom);
            titleRow->addSpacing(4);
            titleRow->addWidget(m_macKeyLabel, 0, Qt::AlignBottom);
        } else {
            title->setStyleSheet(
                QStringLiteral("QLabel{color:#333333;font-size:14px;font-family:Microsoft YaHei;padding:2px;}"));
            title->setFixedWidth(118);
        }
        // The stretch keeps the title and labels packed to the left.
        titleRow->addStretch();
        return titleRow;
    };
    const auto makeRow = [this](const SlotLayout::Row &row) {
        auto *item = new KeyConfigItem(content());
        // A row with empty text gets an empty QString instead of going through tr.
        const QString text = row.text[0] ? tr(row.text) : QString();
        // A second icon marks a combined slot with two icons; without one the row is a single
        // slot.
        if (row.secondIcon)
            item->setCombinedSlot(row.illustrationIndex, QString::fromLatin1(row.firstIcon),
                                  QString::fromLatin1(row.secondIcon), text);
        else
            item->setSingleSlot(row.illustrationIndex, QString::fromLatin1(row.firstIcon), text);
        m_items << item;
        // A duplicate slot code replaces the earlier map entry, while m_items keeps both items.
        m_itemMap.insert(row.slotCode, item);
        return item;
    };
    if (build == Build::AtOnce)
        buildSections(makeTitle, 8, makeRow);
    else
        beginSections(makeTitle, 8, makeRow);
}

bool KeyConfigList::buildRows(int count)
{
    // This forwards to SlotTable and only has an effect for a list built InSteps.
    return SlotTable::buildRows(count);
}

void KeyConfigList::setMacMode(bool macMode)
{
    m_macModifierLabel->setVisible(macMode);
    m_macKeyLabel->setVisible(macMode);
}
