/*
 * Thin wrappers around the device link that package a full read as a one-entry map keyed by its
 * success flag, unpack that map again, and run the factory reset.
 */
#include "controller/devicetasks.h"

#include "device/bluehiddev.h"

namespace DeviceTasks {

ReadResult readConfigs(BlueHidDev *link)
{
    QList<TAVO_CONFIG_DATA_NODE> configs;
    const bool ok = link->readHidDevConfig(configs);
    ReadResult result;
    result.insert(ok, configs);
    return result;
}

ReadOutcome outcomeOf(const ReadResult &result)
{
    ReadOutcome outcome;
    if (result.isEmpty())
        return outcome;
    outcome.ok = result.firstKey();
    outcome.configs = result.first();
    return outcome;
}

bool resetDevice(BlueHidDev *link)
{
    return link->setFactoryReSet();
}

} // namespace DeviceTasks
