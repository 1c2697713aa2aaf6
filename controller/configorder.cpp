#include "controller/configorder.h"

namespace ConfigOrder {

int activeSlot(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs)
{
    return deviceConfigs.isEmpty() ? -1 : deviceConfigs.first().cfgIndex;
}

void sortBySlot(QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    // A bubble sort over adjacent pairs: three records at most, and it
    // swaps only on a strictly smaller index, so equal indices stay put.
    for (int pass = 0; pass + 1 < configs.size(); ++pass) {
        for (int i = 0; i + 1 < configs.size() - pass; ++i) {
            if (configs.at(i + 1).cfgIndex < configs.at(i).cfgIndex)
                configs.swapItemsAt(i, i + 1);
        }
    }
}

} // namespace ConfigOrder
