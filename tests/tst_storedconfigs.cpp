// The store's list in memory keeps every element as the file gave it: a
// configuration written exactly as the program writes it and any other
// element (members the program does not know, numbers stored otherwise,
// slots missing, repeated or out of order, something else than a
// configuration) read as the file layer reads it and written back unchanged
// when another element changes, is merged or moves. Records put into the
// list are written as the file layer writes them and read back as it reads
// them. Copies of the list do not see each other's changes.

#include "store/json.h"
#include "store/storedconfigs.h"
#include "tests/support/testrecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>

namespace {

// Builds one record with a key for every code from slotCodes(), derived from base and the slot's
// 1-based position n. For example, base 7 and n 1 give 8 and 4 + 8 = 12 with the comment "Brush
// 1". Every third slot gets a Chinese comment, so non-ASCII text also goes through writing and
// reading. The duration is 100 + base, so 107 for "Pen".
TAVO_CONFIG_DATA_NODE record(const QString &name, quint16 base)
{
    QMap<quint16, TAVO_KEY_DATA_NODE> keys;
    int n = 0;
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        ++n;
        keys.insert(code, {quint16((base + n) % 16), quint16(4 + (base + n) % 90),
                           n % 3 == 0 ? QStringLiteral("画笔 %1").arg(n) : QStringLiteral("Brush %1").arg(n)});
    }
    TAVO_CONFIG_DATA_NODE config = TestRecords::make(name, keys, base % 2);
    config.duration = quint16(100 + base);
    return config;
}

// The object exactly as the file layer writes it; every element the list writes itself is expected
// to equal this form.
QJsonObject written(const TAVO_CONFIG_DATA_NODE &config)
{
    return Json::configToObject(config);
}

// The element as the file layer reads it.
TAVO_CONFIG_DATA_NODE readBack(const QJsonValue &element)
{
    // toObject() gives an empty object for any non-object value, so the "not a configuration" and
    // "null" rows are read from an empty map.
    return Json::configFromVariant(element.toObject().toVariantMap());
}

// The written configuration "Pen" with one change.
using Change = std::function<void(QJsonObject &)>;
// Every row starts from the same written "Pen" record, so a row differs from the program's own
// form only by its one change.
QJsonValue pen(const Change &change)
{
    QJsonObject object = written(record(QStringLiteral("Pen"), 7));
    change(object);
    return object;
}

// JSON values are copies, so the changed key must be stored back into the array and the array back
// into the object; without both write-backs the change would be lost. The index is a position in
// the "keys" array, not a slot code.
Change onKey(int index, const std::function<void(QJsonObject &)> &change)
{
    return [index, change](QJsonObject &object) {
        QJsonArray keys = object.value(QStringLiteral("keys")).toArray();
        QJsonObject key = keys.at(index).toObject();
        change(key);
        keys[index] = key;
        object[QStringLiteral("keys")] = keys;
    };
}

// Comparing the serialised bytes checks what would reach the file, not only whether the JSON
// values are equal.
QByteArray fileBytes(const QJsonArray &list)
{
    return QJsonDocument(list).toJson();
}

} // namespace

class TestStoredConfigs : public QObject
{
    Q_OBJECT

private slots:
    void elementsKeepWhatTheFileGave_data();
    void elementsKeepWhatTheFileGave();
    void recordsAreWrittenAsTheFileLayerWritesThem_data();
    void recordsAreWrittenAsTheFileLayerWritesThem();
    void copiesDoNotShareChanges();
};

// Each row gives the element that the test puts first in the file, ahead of a normally written
// "Ink".
void TestStoredConfigs::elementsKeepWhatTheFileGave_data()
{
    QTest::addColumn<QJsonValue>("element");

    QTest::newRow("as the program writes it") << pen([](QJsonObject &) {});
    QTest::newRow("Mac mode on") << pen([](QJsonObject &o) { o[QStringLiteral("macmode")] = true; });
    QTest::newRow("a member it does not know") << pen([](QJsonObject &o) { o[QStringLiteral("colour")] = "red"; });
    QTest::newRow("a slot member it does not know")
        << pen(onKey(4, [](QJsonObject &k) { k[QStringLiteral("hold")] = 300; }));
    QTest::newRow("Mac mode as a number") << pen([](QJsonObject &o) { o[QStringLiteral("macmode")] = 1; });
    QTest::newRow("duration as text") << pen([](QJsonObject &o) { o[QStringLiteral("duration")] = "120"; });
    QTest::newRow("duration with a fraction") << pen([](QJsonObject &o) { o[QStringLiteral("duration")] = 120.5; });
    QTest::newRow("duration over 16 bits") << pen([](QJsonObject &o) { o[QStringLiteral("duration")] = 70000; });
    QTest::newRow("duration below zero") << pen([](QJsonObject &o) { o[QStringLiteral("duration")] = -3; });
    QTest::newRow("duration missing") << pen([](QJsonObject &o) { o.remove(QStringLiteral("duration")); });
    QTest::newRow("name a number") << pen([](QJsonObject &o) { o[QStringLiteral("name")] = 12; });
    QTest::newRow("name missing") << pen([](QJsonObject &o) { o.remove(QStringLiteral("name")); });
    QTest::newRow("key value over 16 bits")
        << pen(onKey(0, [](QJsonObject &k) { k[QStringLiteral("keyValue")] = 65536 + 6; }));
    QTest::newRow("modifiers as text") << pen(
        onKey(26, [](QJsonObject &k) { k[QStringLiteral("controlSort")] = "1"; }));
    QTest::newRow("comment a number") << pen(onKey(2, [](QJsonObject &k) { k[QStringLiteral("comment")] = 5; }));
    QTest::newRow("comment missing") << pen(onKey(2, [](QJsonObject &k) { k.remove(QStringLiteral("comment")); }));
    QTest::newRow("slots out of order") << pen([](QJsonObject &o) {
        QJsonArray keys = o.value(QStringLiteral("keys")).toArray();
        const QJsonValue first = keys.at(0);
        keys[0] = keys.at(1);
        keys[1] = first;
        o[QStringLiteral("keys")] = keys;
    });
    QTest::newRow("a slot missing") << pen([](QJsonObject &o) {
        QJsonArray keys = o.value(QStringLiteral("keys")).toArray();
        keys.removeAt(13);
        o[QStringLiteral("keys")] = keys;
    });
    // Giving the second key the code 0x001 makes that slot appear twice; whichever copy readBack
    // keeps, the list must agree with it.
    QTest::newRow("a slot twice, the later one read")
        << pen(onKey(1, [](QJsonObject &k) { k[QStringLiteral("buttonType")] = 0x001; }));
    QTest::newRow("a slot outside the 27")
        << pen(onKey(5, [](QJsonObject &k) { k[QStringLiteral("buttonType")] = 0x904; }));
    QTest::newRow("no slots") << pen([](QJsonObject &o) { o[QStringLiteral("keys")] = QJsonArray(); });
    QTest::newRow("not a configuration") << QJsonValue(QStringLiteral("note to self"));
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
}

void TestStoredConfigs::elementsKeepWhatTheFileGave()
{
    QFETCH(QJsonValue, element);
    const TAVO_CONFIG_DATA_NODE ink = record(QStringLiteral("Ink"), 3);
    const QJsonArray file{element, written(ink)};
    StoredConfigs stored(file);

    // Read as the file layer reads it, found under the name it reads.
    QCOMPARE(stored.count(), 2);
    TestRecords::compare(stored.config(0), readBack(element));
    // A failed compare inside a helper only marks the test as failed and does not stop it, so the
    // test returns here to avoid follow-on failures.
    if (QTest::currentTestFailed())
        return;
    TestRecords::compare(stored.configs().at(0), readBack(element));
    if (QTest::currentTestFailed())
        return;
    // The lookup uses the name as the file layer reads it, so rows with a numeric or missing name
    // must still be found at position 0.
    QCOMPARE(stored.find(readBack(element).name), 0);
    // The list gives back the file unchanged, whatever the first element holds.
    QCOMPARE(stored.array(), file);
    QCOMPARE(fileBytes(stored.array()), fileBytes(file));

    // Written back unchanged when another element is edited, ...
    TAVO_CONFIG_DATA_NODE inkEdited = ink;
    inkEdited.keys[0x201].comment = QStringLiteral("edited");
    // Only the "Ink" element may change; the bytes of element 0 must stay exactly as read.
    stored.edit(ink, inkEdited);
    QCOMPARE(fileBytes(stored.array()), fileBytes(QJsonArray{element, written(inkEdited)}));

    // ... when one is put in front of it, ...
    const TAVO_CONFIG_DATA_NODE fresh = record(QStringLiteral("Fresh"), 11);
    // Front shifts the unknown element to position 1 without rewriting it.
    stored.put(fresh, StoredConfigs::Place::Front);
    QCOMPARE(fileBytes(stored.array()), fileBytes(QJsonArray{written(fresh), element, written(inkEdited)}));

    // ... and through a merge that replaces another one where it stands and
    // adds one.
    const TAVO_CONFIG_DATA_NODE device = record(QStringLiteral("Device"), 21);
    QList<TAVO_CONFIG_DATA_NODE> listed;
    // "Ink" is already present and is replaced where it stands, while "Device" is new and is
    // appended at the end.
    QVERIFY(stored.merge({inkEdited, device}, listed));
    QCOMPARE(fileBytes(stored.array()),
             fileBytes(QJsonArray{written(fresh), element, written(inkEdited), written(device)}));
    QCOMPARE(listed.size(), 2);
    TestRecords::compare(listed.at(1), readBack(element));
}

// Each row is a record handed to the list rather than read from a file, including odd cases like a
// Mac mode of 2, an extra slot 0x904 and no slots at all.
void TestStoredConfigs::recordsAreWrittenAsTheFileLayerWritesThem_data()
{
    QTest::addColumn<TAVO_CONFIG_DATA_NODE>("config");

    const TAVO_CONFIG_DATA_NODE full = record(QStringLiteral("Full"), 5);
    QTest::newRow("the 27 slots") << full;
    TAVO_CONFIG_DATA_NODE macmode = full;
    macmode.macmode = 2;
    QTest::newRow("Mac mode other than 1") << macmode;
    TAVO_CONFIG_DATA_NODE slotIndex = full;
    slotIndex.cfgIndex = 2;
    QTest::newRow("a keypad slot") << slotIndex;
    TAVO_CONFIG_DATA_NODE fewer = full;
    fewer.keys.remove(0x502);
    QTest::newRow("a slot fewer") << fewer;
    TAVO_CONFIG_DATA_NODE more = full;
    more.keys.insert(0x904, {1, 6, QStringLiteral("extra")});
    QTest::newRow("a slot outside the 27") << more;
    // A default record with only a name and an empty key map.
    TAVO_CONFIG_DATA_NODE none;
    none.name = QStringLiteral("Empty");
    none.keys.clear();
    QTest::newRow("no slots") << none;
}

void TestStoredConfigs::recordsAreWrittenAsTheFileLayerWritesThem()
{
    QFETCH(TAVO_CONFIG_DATA_NODE, config);
    const QJsonObject expected = written(config);
    const TAVO_CONFIG_DATA_NODE other = record(QStringLiteral("Other"), 9);

    // Put, edited in, merged in from the keypad, or among the presets: the
    // file gets what the file layer writes, the list what it reads back.
    const std::vector<std::function<void(StoredConfigs &)>> ways{
        [&](StoredConfigs &s) { s.put(config, StoredConfigs::Place::End); },
        [&](StoredConfigs &s) { s.edit(record(QStringLiteral("Gone"), 1), config); },
        [&](StoredConfigs &s) {
            QList<TAVO_CONFIG_DATA_NODE> listed;
            s.merge({config}, listed);
        },
        [&](StoredConfigs &s) {
            // "other" is rebuilt from its record here and must come out byte for byte as it was
            // first written.
            s.replaceAll({other, config});
        },
    };
    // Each way starts from a fresh one-element list and must end with the record at position 1.
    // The edit way replaces "Gone", which is not in the list, and is still expected to end the
    // same as put.
    for (const auto &way : ways) {
        StoredConfigs stored(QJsonArray{written(other)});
        way(stored);
        QCOMPARE(stored.count(), 2);
        QCOMPARE(stored.array(), (QJsonArray{written(other), expected}));
        // The list must hold what reading the written form gives, which can differ from the record
        // that was put in.
        TestRecords::compare(stored.config(1), readBack(expected));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(stored.find(config.name), 1);
    }
}

// Edit, remove and merge on one list must leave a copy taken before them untouched.
void TestStoredConfigs::copiesDoNotShareChanges()
{
    const TAVO_CONFIG_DATA_NODE a = record(QStringLiteral("A"), 1);
    const TAVO_CONFIG_DATA_NODE b = record(QStringLiteral("B"), 2);
    const QJsonArray file{written(a), written(b)};
    StoredConfigs stored(file);
    const StoredConfigs kept = stored;

    TAVO_CONFIG_DATA_NODE edited = a;
    edited.keys[0x001].keyValue = 40;
    stored.edit(a, edited);
    stored.remove(QStringLiteral("B"));
    QList<TAVO_CONFIG_DATA_NODE> listed;
    stored.merge({record(QStringLiteral("C"), 3)}, listed);

    QCOMPARE(kept.array(), file);
    TestRecords::compare(kept.config(0), a);
    // This shows the edit really landed in the changed list, so the check on the copy cannot pass
    // just because nothing changed.
    QCOMPARE(stored.config(0).keys.value(0x001).keyValue, quint16(40));
}

QTEST_GUILESS_MAIN(TestStoredConfigs)
#include "tst_storedconfigs.moc"
