/*
 * Builds configurations told apart by a seed, turns them into "Name:seed" strings and back, and
 * writes or reads them as the whole store file through Json, so a test can state the store's
 * content as a short list.
 */
#include "tests/support/seededconfig.h"

#include "store/json.h"

#include <QVariantList>

namespace SeededConfig {

TAVO_CONFIG_DATA_NODE make(const QString &name, int seed)
{
    TAVO_CONFIG_DATA_NODE node;
    node.name = name;
    node.duration = quint16(100 + seed);
    node.keys[1].controlSort = 1;
    node.keys[1].keyValue = quint16(seed);
    node.keys[1].comment = QStringLiteral("seed %1").arg(seed);
    node.keys[1795].keyValue = quint16(seed + 1);
    return node;
}

QList<TAVO_CONFIG_DATA_NODE> fromEntries(const QStringList &entries)
{
    QList<TAVO_CONFIG_DATA_NODE> list;
    for (const QString &entry : entries) {
        // The last colon splits, so "a:b:3" gives name "a:b" and seed 3; with no colon the whole
        // entry is the name and the seed is 0 unless it reads as a number.
        const int colon = entry.lastIndexOf(QLatin1Char(':'));
        list.append(make(entry.left(colon), entry.mid(colon + 1).toInt()));
    }
    return list;
}

QString entryOf(const TAVO_CONFIG_DATA_NODE &node)
{
    // The seed is taken back from slot 1's key and the record rebuilt from it, so any other
    // difference shows as "?".
    const int seed = node.keys.value(1).keyValue;
    const TAVO_CONFIG_DATA_NODE expected = make(node.name, seed);
    const bool same =
        node.keys == expected.keys && node.duration == expected.duration && node.macmode == 0 && node.cfgIndex == 0;
    return node.name + QLatin1Char(':') + (same ? QString::number(seed) : QStringLiteral("?"));
}

QStringList entriesOf(const QList<TAVO_CONFIG_DATA_NODE> &list)
{
    QStringList entries;
    for (const TAVO_CONFIG_DATA_NODE &node : list)
        entries.append(entryOf(node));
    return entries;
}

bool store(const QList<TAVO_CONFIG_DATA_NODE> &list)
{
    QVariantList file;
    for (const TAVO_CONFIG_DATA_NODE &node : list)
        file.append(Json::configToVariant(node));
    return Json::saveFile(file);
}

bool storeEntries(const QStringList &entries)
{
    return store(fromEntries(entries));
}

QStringList storedEntries()
{
    QStringList entries;
    // Each element goes through configFromVariant, so the entries show what loading the file gives
    // back.
    for (const QVariant &element : Json::loadFile().toList())
        entries.append(entryOf(Json::configFromVariant(element.toMap())));
    return entries;
}

} // namespace SeededConfig
