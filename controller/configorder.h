#pragma once

#include "model/tavoconfigdatanode.h"

#include <QList>

// The order in which the device page shows the device's configurations.
// The device lists its active configuration first; the page lists them by
// slot.
namespace ConfigOrder {

// The device's active slot: the cfgIndex of the first record, or -1 when
// there is none.
int activeSlot(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs);

// Ascending cfgIndex; records with the same index keep their order.
void sortBySlot(QList<TAVO_CONFIG_DATA_NODE> &configs);

} // namespace ConfigOrder
