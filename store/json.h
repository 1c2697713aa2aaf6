#pragma once

#include "model/tavoconfigdatanode.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The local configuration store: one JSON file (AppPaths::localConfigPath())
// holding an array of configuration objects. This is the store's file layer
// and a set of self-contained operations on it: each of those reads the
// whole file, works on the list (StoredConfigs) and writes the whole list
// back. The running program keeps the list in memory instead
// (ConfigLibrary) and uses only the file layer. One thread at a time.
namespace Json {

// A store of this many configurations or more is full.
constexpr int kCapacity = 100;

// The whole file as QJsonDocument::toVariant() gives it (a QVariantList of
// QVariantMaps when the file is well formed). A file that does not open reads
// as QVariant(-1), one that does not parse as an invalid QVariant; either
// way toList() is empty.
QVariant loadFile();

// Writes data (a list) as the whole new content of the file, atomically:
// the old content is replaced only once the new one is completely on disk.
// Before the first write over a file that holds something the store cannot
// read, that file is kept beside it as
// "tavoLocalConfig.unreadable-<time>.json". Returns true when the file holds
// data afterwards; on false it is as it was.
bool saveFile(const QVariant &data);

// The file's array as parsed (empty when the file does not open, does not
// parse or holds no array), and the same written back as saveFile writes
// it. On failure errorText tells why, in plain English for the log (the
// path and the system's words), and reason the system's words alone ("No
// space left on device").
QJsonArray loadArray();
bool saveArray(const QJsonArray &list, QString *errorText = nullptr, QString *reason = nullptr);

// Keeps the file as it is now beside it, as
// "tavoLocalConfig.<label>-<yyyyMMdd-hhmmss>.json" ("-2", "-3"... added
// rather than overwrite an earlier copy), completely written before this
// returns. A file that has gone from the disk is kept from fallback, the
// list it last held, instead. With nothing to keep (no file and an empty
// fallback, or a file without any configuration) nothing is written and
// copyPath is empty. On false errorText and reason tell why, as with
// saveArray, and nothing was written.
bool keepCopy(const QString &label, const QJsonArray &fallback, QString *copyPath, QString *errorText, QString *reason);

// A configuration object of the file built from a record (all slots the
// record holds, in ascending slot order), and a record read back from one
// (the 27 slots only; anything else is ignored).
QVariantMap configToVariant(const TAVO_CONFIG_DATA_NODE &config);
QJsonObject configToObject(const TAVO_CONFIG_DATA_NODE &config);
TAVO_CONFIG_DATA_NODE configFromVariant(const QVariantMap &object);

// True when the store holds 100 or more configurations.
bool fullConfigNum();
bool existLocalConfig(const QString &name);
// Index of the first configuration named name, or -1.
int findLocalConfig(const QString &name);

// Replace the configuration of the same name in place, or insert config as
// the first (add) or the last (append) one. The result is the save's.
bool addLocalConfig(const TAVO_CONFIG_DATA_NODE &config);
bool appendLocalConfig(const TAVO_CONFIG_DATA_NODE &config);
// Replaces the configuration named like oldConfig by newConfig in place, or
// appends newConfig when oldConfig's name is not stored.
bool editLocalConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig);
// Removes the first configuration named name.
void deleteLocalConfig(const QString &name);
void clearLocalConfig();

// Same name, same Mac mode and, for every slot of b, the same assignment in
// a. Duration and cfgIndex are not compared.
bool isSameConfig(const TAVO_CONFIG_DATA_NODE &a, const TAVO_CONFIG_DATA_NODE &b);

// name itself when no stored configuration bears it, else the first free
// name derived from it: "Pen-01", "Pen-02", ..., or for a name longer than
// 11 bytes of UTF-8 its first 9 bytes (whole characters) and "..-01".
QString rename(const QString &name);

// Brings the configurations just read from the device into the store and
// appends to localConfigs the stored ones that are not identical to a device
// configuration of their name, in file order. A stored configuration whose
// name only different device configurations bear moves to the end under a
// new name (one no device configuration bears either); each device
// configuration is then stored under its own name, in the place of the
// first stored one of that name. The file is written once, and not at all
// when deviceConfigs is empty (then every stored configuration is listed).
void mergeConfig(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs, QList<TAVO_CONFIG_DATA_NODE> &localConfigs);

} // namespace Json
