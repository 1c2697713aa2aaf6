#pragma once

#include "model/tavoconfigdatanode.h"

#include <QList>
#include <QMap>

class BlueHidDev;

// The bodies of the long device operations. Each runs on a pool thread,
// talks only to the device link and hands its result back by value; none
// touches a widget.
namespace DeviceTasks {

// One entry: the read's success flag, and the configurations as the read
// left them (the active one first).
using ReadResult = QMap<bool, QList<TAVO_CONFIG_DATA_NODE>>;

// What the GUI side takes from a read: the only entry of the map. A map
// without an entry counts as a failed read.
struct ReadOutcome
{
    bool ok = false;
    QList<TAVO_CONFIG_DATA_NODE> configs;
};

ReadResult readConfigs(BlueHidDev *link);
ReadOutcome outcomeOf(const ReadResult &result);

// The factory reset; true once the device has been reset and had its time to restart.
bool resetDevice(BlueHidDev *link);

} // namespace DeviceTasks
