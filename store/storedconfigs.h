#pragma once

#include "model/tavoconfigdatanode.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

// The local store's list as the file holds it (one JSON object per
// configuration), kept in memory, with the operations the program performs
// on it. Nothing here touches the file: Json reads a list from it and
// writes one back, and ConfigLibrary keeps one list for the program's life.
//
// Names are the key: a configuration is found by the exact name, and when
// several bear the same name the first in the list is the one found.
// Elements nobody changes keep whatever else the file gave them.
//
// The list is kept as records, not as the parsed file: a configuration
// that the program would write back exactly as the file gave it (its name,
// duration, Mac mode and the 27 slots in order, nothing else) is kept as
// its record alone, which the lists of the pages share. Any other element
// is kept as the file gave it as well, and written back so. array() makes
// the file's list anew. Copies share their data until one of them changes.
class StoredConfigs
{
public:
    enum class Place { Front, End };

    StoredConfigs() = default;
    explicit StoredConfigs(const QJsonArray &list);

    // The list as the file is to hold it.
    QJsonArray array() const;
    int count() const { return m_entries.size(); }
    // Index of the first configuration named name, or -1.
    int find(const QString &name) const;
    bool contains(const QString &name) const { return find(name) != -1; }
    // The record of an element (the 27 slots only); an empty record for an
    // index that does not exist.
    TAVO_CONFIG_DATA_NODE config(int index) const;
    QList<TAVO_CONFIG_DATA_NODE> configs() const;

    // Replaces the configuration of the same name where it stands, or adds
    // config at the front or at the end.
    void put(const TAVO_CONFIG_DATA_NODE &config, Place place);
    // Replaces the configuration named like oldConfig by newConfig where it
    // stands, or appends newConfig when oldConfig's name is not stored.
    void edit(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig);
    // Removes the first configuration named name.
    void remove(const QString &name);
    // The list becomes exactly these configurations, in this order.
    void replaceAll(const QList<TAVO_CONFIG_DATA_NODE> &configs);

    // name itself when no configuration (and nothing in reserved) bears it,
    // else the first free name derived from it: "Pen-01", "Pen-02", ..., or
    // for a name longer than 11 bytes of UTF-8 its first 9 bytes (whole
    // characters) and "..-01".
    QString freeName(const QString &name, const QSet<QString> &reserved = {}) const;

    // Brings the configurations just read from the device into the list and
    // appends to localConfigs the stored ones that are not identical to a
    // device configuration of their name, in list order. A stored
    // configuration whose name only different device configurations bear
    // moves to the end under a new name (one no device configuration bears
    // either); each device configuration then stands under its own name, in
    // the place of the first stored one of that name. With no device
    // configuration the list stays as it is and every stored configuration
    // is listed. False only then: with device configurations the list is
    // brought up to date (and should be written, even if nothing moved).
    bool merge(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs, QList<TAVO_CONFIG_DATA_NODE> &localConfigs);

private:
    // One element of the list: its name as text (a number reads as its
    // digits, anything else as ""), its record, and the element itself
    // when the record would not write it back exactly.
    struct Entry
    {
        QString name;
        TAVO_CONFIG_DATA_NODE config;
        QJsonValue element = QJsonValue(QJsonValue::Undefined);
        bool isExact() const { return element.isUndefined(); }
    };

    static Entry entryOf(const QJsonValue &element);
    static Entry entryOf(const TAVO_CONFIG_DATA_NODE &config);
    static int findIn(const QVector<Entry> &entries, const QString &name);
    static QString renameIn(const QVector<Entry> &entries, const QString &name, const QSet<QString> &reserved);

    QVector<Entry> m_entries;
};
