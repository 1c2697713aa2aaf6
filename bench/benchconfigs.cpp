/*
 * Builds a benchmark configuration from a seed, every slot's values cycling with seed plus slot
 * position.
 */
#include "bench/benchconfigs.h"

#include <QString>

namespace BenchConfigs {

TAVO_CONFIG_DATA_NODE make(int seed)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("Config %1").arg(seed);
    config.cfgIndex = quint16(seed % 3);
    config.macmode = quint8(seed % 2);
    int i = 0;
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        config.keys[slot].controlSort = quint16((seed + i) % 16);
        config.keys[slot].keyValue = quint16(4 + (seed + i) % 90);
        // Slots 0, 3, 6 and so on get the long English description; the rest get a Chinese one
        // numbered by position.
        config.keys[slot].comment =
            (i % 3 == 0) ? QStringLiteral("a description too long to show whole") : QString::fromUtf8("画笔%1").arg(i);
        ++i;
    }
    return config;
}

} // namespace BenchConfigs
