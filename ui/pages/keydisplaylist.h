#pragma once

#include "model/tavoconfigdatanode.h"
#include "ui/controls/slottable.h"

#include <QMap>

class KeyDisplayItem;

// The read-only table of the 21 editable slots, in the editor's rows,
// sections and order, showing one configuration.
class KeyDisplayList : public SlotTable
{
    Q_OBJECT

public:
    explicit KeyDisplayList(QWidget *parent = nullptr);

    // Fills the rows from a configuration: slot label, shortcut (Mac or
    // Windows notation after its macmode) and description. A slot missing
    // from the configuration leaves its row as it was.
    void setConfig(const TAVO_CONFIG_DATA_NODE &config);

    const QMap<quint16, KeyDisplayItem *> &itemMap() const { return m_itemMap; }
    KeyDisplayItem *item(quint16 slotCode) const { return m_itemMap.value(slotCode); }
    const QList<KeyDisplayItem *> &items() const { return m_items; }

private:
    QMap<quint16, KeyDisplayItem *> m_itemMap;
    QList<KeyDisplayItem *> m_items;
};
