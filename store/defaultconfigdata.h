#pragma once

#include "model/tavoconfigdatanode.h"

#include <QList>
#include <QObject>

// The three built-in presets for drawing programs (ZBrush, SAI, Procreate),
// stored by the factory reset. A QObject only for its translation context
// "DefaultConfigData": names and descriptions are translated as the list is
// built.
class DefaultConfigData : public QObject
{
    Q_OBJECT

public:
    explicit DefaultConfigData(QObject *parent = nullptr);

    // Appends the presets to list, in the order ZBrush, SAI, Procreate.
    static void defaultConfigs(QList<TAVO_CONFIG_DATA_NODE> &list);
};
