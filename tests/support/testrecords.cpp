/*
 * Builds and compares TAVO_CONFIG_DATA_NODE records for tests. compare() checks with QtTest
 * macros, so it must be called from inside a running test function.
 */
#include "tests/support/testrecords.h"

#include <QtTest>

namespace TestRecords {

TAVO_CONFIG_DATA_NODE make(const QString &name, const QMap<quint16, TAVO_KEY_DATA_NODE> &keys, quint8 macmode)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    config.macmode = macmode;
    // insert() replaces the entry at a slot code the fresh record already has and adds any other
    // code.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        config.keys.insert(it.key(), it.value());
    return config;
}

void compare(const TAVO_CONFIG_DATA_NODE &actual, const TAVO_CONFIG_DATA_NODE &expected)
{
    QCOMPARE(actual.name, expected.name);
    QCOMPARE(actual.cfgIndex, expected.cfgIndex);
    QCOMPARE(actual.duration, expected.duration);
    QCOMPARE(actual.macmode, expected.macmode);
    // The slot codes must match first; when they differ, the comparison returns here, so the loop
    // below never reads a default entry for a missing code.
    QCOMPARE(actual.keys.keys(), expected.keys.keys());
    for (auto it = expected.keys.cbegin(); it != expected.keys.cend(); ++it) {
        const TAVO_KEY_DATA_NODE key = actual.keys.value(it.key());
        // Names the slot in any failure message, for instance "slot code 5".
        const QByteArray where = "slot code " + QByteArray::number(it.key());
        QVERIFY2(key.controlSort == it.value().controlSort, where.constData());
        QVERIFY2(key.keyValue == it.value().keyValue, where.constData());
        QVERIFY2(key.comment == it.value().comment, where.constData());
    }
}

} // namespace TestRecords
