#pragma once

#include "model/tavoconfigdatanode.h"

#include <QList>
#include <QString>
#include <QStringList>

// Configurations told apart by a seed, written "Name:seed" in the store's
// tests: the seed gives the duration (100 + seed), slot 1 (Ctrl, key seed,
// comment "seed <seed>") and the key of slot 1795 (seed + 1).
namespace SeededConfig {

TAVO_CONFIG_DATA_NODE make(const QString &name, int seed);

// One record for each "Name:seed" entry; the seed follows the last colon.
QList<TAVO_CONFIG_DATA_NODE> fromEntries(const QStringList &entries);

// "Name:seed" of a record, "Name:?" when it is not exactly what make()
// builds for that seed (slots, duration, no Mac mode, slot index 0).
QString entryOf(const TAVO_CONFIG_DATA_NODE &node);
QStringList entriesOf(const QList<TAVO_CONFIG_DATA_NODE> &list);

// Writes the records as the whole store file.
bool store(const QList<TAVO_CONFIG_DATA_NODE> &list);
// The same for the records of "Name:seed" entries.
bool storeEntries(const QStringList &entries);
// The configurations in the store file, as entries.
QStringList storedEntries();

} // namespace SeededConfig
