#pragma once

#include "ui/controls/slottable.h"

#include <QList>
#include <QMap>

class KeyConfigItem;
class QLabel;

// The editor's scrollable table: the 21 editable slots in three sections
// (keys, rocker, combinations with S).
class KeyConfigList : public SlotTable
{
    Q_OBJECT

public:
    // AtOnce: every row now. InSteps: the header only; buildRows adds the
    // rows a few at a time.
    enum class Build { AtOnce, InSteps };

    explicit KeyConfigList(QWidget *parent = nullptr, Build build = Build::AtOnce);

    // Adds the next count rows; true once the table is complete.
    bool buildRows(int count);
    using SlotTable::isComplete;

    const QMap<quint16, KeyConfigItem *> &itemMap() const { return m_itemMap; }
    KeyConfigItem *item(quint16 slotCode) const { return m_itemMap.value(slotCode); }
    // The rows in table order.
    const QList<KeyConfigItem *> &items() const { return m_items; }

    QLabel *macModifierLabel() const { return m_macModifierLabel; }
    QLabel *macKeyLabel() const { return m_macKeyLabel; }

public slots:
    // Shows the labels over the modifier list and the key-only entry.
    void setMacMode(bool macMode);

private:
    QMap<quint16, KeyConfigItem *> m_itemMap;
    QList<KeyConfigItem *> m_items;
    QLabel *m_macModifierLabel = nullptr;
    QLabel *m_macKeyLabel = nullptr;
};
