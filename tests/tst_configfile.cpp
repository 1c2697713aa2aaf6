// Files of configurations to share: every field of a configuration goes out
// and comes back, every kind of bad file is refused as a whole with its
// reason, every kind of bad entry is left out with its reason while the
// others are read, and a write never leaves half a file.
#include "store/configfile.h"
#include "store/defaultconfigdata.h"
#include "store/json.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"
#include "tests/support/testrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds one key action from its modifiers (controlSort), its key code (keyValue) and its comment,
// which are the per-slot values a file's key object carries besides its buttonType.
TAVO_KEY_DATA_NODE key(quint16 modifiers, quint16 code, const QString &comment)
{
    TAVO_KEY_DATA_NODE node;
    node.controlSort = modifiers;
    node.keyValue = code;
    node.comment = comment;
    return node;
}

// A configuration with every slot set, each differently.
TAVO_CONFIG_DATA_NODE everySlotSet(const QString &name, quint16 duration, quint8 macmode)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    config.duration = duration;
    config.macmode = macmode;
    int n = 0;
    // Walks the slots in slotCodes order, with n counting them from 0. Modifiers cycle through
    // 0..15 and key codes run 4, 5, 6 and on, one per slot, so no two slots are alike and every
    // value stays within the 0 to 255 the reader accepts. With 27 slots the last key code is 30.
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        config.keys[slot] =
            key(static_cast<quint16>(n % 16), static_cast<quint16>(4 + n), QStringLiteral("%1 號%2").arg(slot).arg(n));
        ++n;
    }
    return config;
}

// The root object of a valid file: the format, the current version and the list. The bad-file
// table changes or drops one member of it to build each refused file.
QJsonObject documentObject(const QJsonArray &configurations)
{
    return QJsonObject{{QStringLiteral("format"), ConfigFile::format()},
                       {QStringLiteral("version"), ConfigFile::kVersion},
                       {QStringLiteral("configurations"), configurations}};
}

QByteArray documentBytes(const QJsonArray &configurations)
{
    return QJsonDocument(documentObject(configurations)).toJson();
}

// The object the store itself makes for a configuration, which is also what one entry of the file
// holds; documentLayout compares the two directly.
QJsonObject entryOf(const TAVO_CONFIG_DATA_NODE &config)
{
    return QJsonObject::fromVariantMap(Json::configToVariant(config));
}

// A valid entry for the tables: Pen, Ctrl+C on A(click), all 27 slots.
QJsonObject validEntry()
{
    // Slot 1 has modifiers 1 and key code 6, and the duration is 200. These are the values the
    // limit tests expect to find unchanged whenever they alter some other member.
    TAVO_CONFIG_DATA_NODE pen = TestRecords::make(QStringLiteral("Pen"), {{1, key(1, 6, QStringLiteral("copy"))}});
    pen.duration = 200;
    return entryOf(pen);
}

// Sets (or, for an empty value, removes) the member at a dotted path such
// as "keys.0.controlSort" of an entry; an empty path replaces the entry.
QJsonValue changed(const QJsonValue &value, const QStringList &path, const QByteArray &json)
{
    // A leaf of the path. The value is parsed inside brackets because a bare number or string is
    // not a JSON document by itself: "7" becomes "[7]" and yields 7. For an empty json the array
    // is empty, and at(0) gives an undefined value.
    if (path.isEmpty())
        return QJsonDocument::fromJson("[" + json + "]").array().at(0);
    const QString head = path.first();
    const QStringList rest = path.mid(1);
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        // A step into an array is an index. An index past the end appends instead of replacing,
        // which is how "keys.27" adds a 28th key to the 27 of validEntry.
        const int index = head.toInt();
        if (index >= array.size())
            array.append(changed(QJsonValue(), rest, json));
        else
            array[index] = changed(array.at(index), rest, json);
        return array;
    }
    QJsonObject object = value.toObject();
    // A last step with an empty json deletes the member, so path "duration" with no value gives an
    // entry without a duration. Every other case rebuilds each level on the way back up, because
    // toObject and toArray give values that must be stored into their parent again.
    if (rest.isEmpty() && json.isEmpty())
        object.remove(head);
    else
        object[head] = changed(object.value(head), rest, json);
    return object;
}

} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryField_data();
    void roundTripKeepsEveryField();
    void documentLayout();
    void badFilesAreRefusedWhole_data();
    void badFilesAreRefusedWhole();
    void badEntriesAreLeftOut_data();
    void badEntriesAreLeftOut();
    void entriesAtTheLimitsAreRead_data();
    void entriesAtTheLimitsAreRead();
    void readingFromDisk();
    void writeReplacesWholeOrNothing();
    void fullFileStaysWellUnderTheCap();
    void messagesInTheCatalog();
};

void TestConfigFile::roundTripKeepsEveryField_data()
{
    QTest::addColumn<QList<TAVO_CONFIG_DATA_NODE>>("configs");

    // Mac mode 1 with duration 200 is set against Windows mode 0 with the largest 16-bit duration,
    // 65535. The Chinese configuration takes duration 0, so both ends of the duration range make
    // the trip.
    TAVO_CONFIG_DATA_NODE mac = everySlotSet(QStringLiteral("Mac"), 200, 1);
    TAVO_CONFIG_DATA_NODE windows = everySlotSet(QStringLiteral("Windows"), 65535, 0);
    // Four CJK characters and two letters: the 14 bytes the keypad keeps.
    TAVO_CONFIG_DATA_NODE chinese = everySlotSet(QStringLiteral("画笔工具Ab"), 0, 1);
    // Slot 2051 takes the largest modifiers and key code, plus a comment with a four-byte emoji
    // and CJK text that is far longer than 14 bytes. The 14-byte check applies to names, not to
    // comments.
    chinese.keys[2051] = key(255, 255, QString::fromUtf8("😀 emoji, 橡皮 and a long description"));
    // Slot 1 takes the smallest values and an empty comment.
    chinese.keys[1] = key(0, 0, QString());
    QTest::newRow("every slot, both modes, limits of every number, multi-byte text")
        << QList<TAVO_CONFIG_DATA_NODE>{mac, windows, chinese};

    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    QTest::newRow("the presets") << presets;

    // A configuration made with no slots given, as a new one starts.
    QTest::newRow("a fresh configuration")
        << QList<TAVO_CONFIG_DATA_NODE>{TestRecords::make(QStringLiteral("New"), {})};

    // Names repeat within a file; the file keeps both, the import decides.
    QTest::newRow("a name twice") << QList<TAVO_CONFIG_DATA_NODE>{everySlotSet(QStringLiteral("Twin"), 1, 0),
                                                                  everySlotSet(QStringLiteral("Twin"), 2, 1)};
}

void TestConfigFile::roundTripKeepsEveryField()
{
    QFETCH(QList<TAVO_CONFIG_DATA_NODE>, configs);

    // Written to bytes and parsed back, with no disk in between.
    const ConfigFile::Contents contents = ConfigFile::parse(ConfigFile::toDocument(configs));
    QVERIFY2(contents.isValid(), qPrintable(contents.error.english()));
    QVERIFY(contents.rejected.isEmpty());
    QCOMPARE(contents.configs.size(), configs.size());
    QList<int> positions;
    // Compares one configuration at a time. TestRecords::compare reports through QTest, so
    // currentTestFailed is what stops the loop at the first mismatch.
    for (int i = 0; i < configs.size(); ++i) {
        TestRecords::compare(contents.configs.at(i), configs.at(i));
        if (QTest::currentTestFailed())
            return;
        // entries holds the 1-based file position of each configuration read, so n good entries
        // give 1..n.
        positions.append(i + 1);
    }
    QCOMPARE(contents.entries, positions);
}

void TestConfigFile::documentLayout()
{
    // A configuration as read from the keypad carries its settings entry;
    // the file holds the store's own object for it, that entry included,
    // and reading ignores it as the store does.
    TAVO_CONFIG_DATA_NODE fromKeypad = everySlotSet(QStringLiteral("Keypad"), 200, 0);
    // cfgIndex does not survive the trip: reading gives back 0.
    fromKeypad.cfgIndex = 2;
    // The settings entry 0x0B00 is not among the 27 slot codes, so the written object has 28 keys.
    fromKeypad.keys[0x0B00] = key(1, 200, QString());
    const QByteArray bytes = ConfigFile::toDocument({fromKeypad});

    // The exact start fixes the order format, version, configurations and the four-space indent.
    // On failure the first 200 bytes are printed.
    QVERIFY2(bytes.startsWith("{\n    \"format\": \"tavokit-configurations\",\n    \"version\": 1,\n"
                              "    \"configurations\": [\n        {\n"),
             bytes.left(200).constData());
    QVERIFY(bytes.endsWith("    ]\n}\n"));
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    // Exactly three root members: nothing else is written.
    QCOMPARE(root.size(), 3);
    QCOMPARE(root.value(QStringLiteral("configurations")).toArray().at(0).toObject(), entryOf(fromKeypad));
    QCOMPARE(root.value(QStringLiteral("configurations")).toArray().at(0).toObject().value("keys").toArray().size(),
             28);

    const ConfigFile::Contents contents = ConfigFile::parse(bytes);
    QVERIFY(contents.isValid());
    QCOMPARE(contents.configs.size(), 1);
    // What reading must give: the settings entry dropped, cfgIndex 0, and everything else as
    // written.
    TAVO_CONFIG_DATA_NODE expected = fromKeypad;
    expected.keys.remove(0x0B00);
    expected.cfgIndex = 0;
    TestRecords::compare(contents.configs.first(), expected);
}

void TestConfigFile::badFilesAreRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    // Each bad file below is otherwise a valid document holding this one entry, so the member
    // under test is its only fault.
    const QJsonArray one{validEntry()};
    // Rebuilds the valid root with one member replaced, or removed when the value is undefined.
    const auto withRoot = [&one](const QString &member, const QJsonValue &value) {
        QJsonObject root = documentObject(one);
        if (value.isUndefined())
            root.remove(member);
        else
            root.insert(member, value);
        return QJsonDocument(root).toJson();
    };
    const QString notOurs = QStringLiteral("this is not a file of Tavokit configurations");
    const QString badVersion = QStringLiteral("the file's \"version\" is missing or not valid");
    const QString badList = QStringLiteral("the file's \"configurations\" is missing or not a list");

    QTest::newRow("empty file") << QByteArray() << "this is not a JSON document (illegal value at byte 0)";
    QTest::newRow("text") << QByteArray("name=Pen\n") << "this is not a JSON document (illegal value at byte 1)";
    // Cutting the document after 120 bytes makes the reported offset 120; offsets come from the
    // JSON parse error.
    QTest::newRow("cut off") << documentBytes(one).left(120)
                             << "this is not a JSON document (unterminated object at byte 120)";
    // A bare list, as the store writes its own file, has no root object and so is not this format.
    QTest::newRow("the store's own file (a list)") << QJsonDocument(one).toJson() << notOurs;
    QTest::newRow("no format") << withRoot(QStringLiteral("format"), QJsonValue::Undefined) << notOurs;
    // The format that was found is quoted back in the message: text in quotes, a number as
    // written.
    QTest::newRow("another format") << withRoot(QStringLiteral("format"), QStringLiteral("tavokit-settings"))
                                    << notOurs + " (its format is \"tavokit-settings\")";
    QTest::newRow("format not text") << withRoot(QStringLiteral("format"), 1) << notOurs + " (its format is 1)";
    QTest::newRow("no version") << withRoot(QStringLiteral("version"), QJsonValue::Undefined) << badVersion;
    // Version must be a whole number of at least 1. The value 0, the string "1" and 1.5 are all
    // refused with the same reason.
    QTest::newRow("version 0") << withRoot(QStringLiteral("version"), 0) << badVersion;
    QTest::newRow("version as text") << withRoot(QStringLiteral("version"), QStringLiteral("1")) << badVersion;
    QTest::newRow("version 1.5") << withRoot(QStringLiteral("version"), 1.5) << badVersion;
    // A whole version above kVersion is not broken but too new, and gets its own message naming
    // both versions.
    QTest::newRow("newer version")
        << withRoot(QStringLiteral("version"), 2)
        << "the file was made by a newer Tavokit (format version 2); this Tavokit reads version 1 and older: update "
           "Tavokit to import it";
    QTest::newRow("no configurations") << withRoot(QStringLiteral("configurations"), QJsonValue::Undefined) << badList;
    QTest::newRow("configurations an object") << withRoot(QStringLiteral("configurations"), validEntry()) << badList;
    // An empty list refuses the whole file instead of importing nothing.
    QTest::newRow("no configuration at all") << documentBytes({}) << "the file holds no configurations";

    QJsonArray tooMany;
    // kMaxEntries + 1 copies: 101 against the cap of 100 that the message names.
    for (int i = 0; i < ConfigFile::kMaxEntries + 1; ++i)
        tooMany.append(validEntry());
    QTest::newRow("101 configurations") << documentBytes(tooMany)
                                        << "the file holds 101 configurations; at most 100 can be imported";

    // Valid in every other way: the size alone refuses it.
    QByteArray padded = documentBytes(one);
    // Spaces after the opening brace keep the JSON valid. Inserting kMaxFileBytes - size + 1 of
    // them makes the total kMaxFileBytes + 1, which is 1048577 against the cap of 1048576.
    padded.insert(1, QByteArray(ConfigFile::kMaxFileBytes - padded.size() + 1, ' '));
    QTest::newRow("one byte over the size cap")
        << padded << "the file is 1048577 bytes long; a file of configurations is at most 1048576 bytes";
}

void TestConfigFile::badFilesAreRefusedWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const ConfigFile::Contents contents = ConfigFile::parse(bytes);
    // A refused file yields nothing else: no configurations, no positions and no per-entry
    // rejections.
    QVERIFY(!contents.isValid());
    QCOMPARE(contents.error.english(), error);
    QVERIFY(contents.configs.isEmpty());
    QVERIFY(contents.entries.isEmpty());
    QVERIFY(contents.rejected.isEmpty());
}

void TestConfigFile::badEntriesAreLeftOut_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    const QString noName = QStringLiteral("it has no name (\"name\" is missing or not text)");
    const QString badDuration = QStringLiteral("\"duration\" is missing or not a whole number from 0 to 65535");
    const QString badMacmode = QStringLiteral("\"macmode\" is missing or not true or false");
    const QString badKeys = QStringLiteral("\"keys\" is missing or not a list");

    // An empty path replaces the whole entry, here with a string. The name column stays empty
    // whenever no text name could be read.
    QTest::newRow("not an object") << "" << QByteArray("\"Pen\"") << ""
                                   << "it is not a configuration object";
    QTest::newRow("no name") << "name" << QByteArray() << "" << noName;
    QTest::newRow("name a number") << "name" << QByteArray("7") << "" << noName;
    QTest::newRow("empty name") << "name" << QByteArray("\"\"") << ""
                                << "the name is empty";
    // Fifteen ASCII letters are 15 bytes. A name too long is still reported with its rejection.
    QTest::newRow("15 bytes of ASCII") << "name" << QByteArray("\"ABCDEFGHIJKLMNO\"") << "ABCDEFGHIJKLMNO"
                                       << "the name is 15 bytes long in UTF-8; at most 14 fit the keypad";
    // Four CJK characters at three bytes each plus three letters make 15 bytes, though only seven
    // characters: the limit counts UTF-8 bytes.
    QTest::newRow("15 bytes of CJK and letters")
        << "name" << QByteArray("\"画笔工具Abc\"") << QString::fromUtf8("画笔工具Abc")
        << "the name is 15 bytes long in UTF-8; at most 14 fit the keypad";
    // In the C++ literal, \\n is the JSON escape for a line end, so the name read is Pen, a line
    // end, then Ink.
    QTest::newRow("line end in the name") << "name" << QByteArray("\"Pen\\nInk\"") << "Pen\nInk"
                                          << "the name contains control characters";
    QTest::newRow("no duration") << "duration" << QByteArray() << "Pen" << badDuration;
    // Duration must be a whole JSON number from 0 to 65535. The values -1, 65536 and 1.5 and the
    // string "200" all get the same reason.
    QTest::newRow("negative duration") << "duration" << QByteArray("-1") << "Pen" << badDuration;
    QTest::newRow("duration over 16 bits") << "duration" << QByteArray("65536") << "Pen" << badDuration;
    QTest::newRow("fractional duration") << "duration" << QByteArray("1.5") << "Pen" << badDuration;
    QTest::newRow("duration as text") << "duration" << QByteArray("\"200\"") << "Pen" << badDuration;
    QTest::newRow("no macmode") << "macmode" << QByteArray() << "Pen" << badMacmode;
    // macmode must be a JSON boolean; neither 1 nor "true" counts.
    QTest::newRow("macmode a number") << "macmode" << QByteArray("1") << "Pen" << badMacmode;
    QTest::newRow("macmode as text") << "macmode" << QByteArray("\"true\"") << "Pen" << badMacmode;
    QTest::newRow("no keys") << "keys" << QByteArray() << "Pen" << badKeys;
    QTest::newRow("keys an object") << "keys" << QByteArray("{}") << "Pen" << badKeys;
    // Key numbers in reasons count from 1, so keys.3 is key 4.
    QTest::newRow("key not an object") << "keys.3" << QByteArray("513") << "Pen"
                                       << "key 4 is not an object";
    QTest::newRow("no buttonType") << "keys.0.buttonType" << QByteArray() << "Pen"
                                   << "key 1: \"buttonType\" is missing or not a slot code";
    QTest::newRow("buttonType as text") << "keys.0.buttonType" << QByteArray("\"1\"") << "Pen"
                                        << "key 1: \"buttonType\" is missing or not a slot code";
    QTest::newRow("buttonType negative") << "keys.0.buttonType" << QByteArray("-1") << "Pen"
                                         << "key 1: \"buttonType\" is missing or not a slot code";
    // A whole number that is no slot code gets its own reason, naming the code, unlike a missing
    // or non-numeric buttonType.
    QTest::newRow("slot 0") << "keys.0.buttonType" << QByteArray("0") << "Pen"
                            << "key 1: there is no slot 0";
    QTest::newRow("slot 4 (no action 4)") << "keys.3.buttonType" << QByteArray("4") << "Pen"
                                          << "key 4: there is no slot 4";
    QTest::newRow("slot 2052 (no action 4 of S)") << "keys.26.buttonType" << QByteArray("2052") << "Pen"
                                                  << "key 27: there is no slot 2052";
    QTest::newRow("slot 2305 (no button 9)") << "keys.26.buttonType" << QByteArray("2305") << "Pen"
                                             << "key 27: there is no slot 2305";
    // keys.0 already holds slot 1, so setting keys.1 to slot 1 makes its second appearance, key 2,
    // the one blamed.
    QTest::newRow("slot twice") << "keys.1.buttonType" << QByteArray("1") << "Pen"
                                << "key 2: slot 1 is given twice";
    // Once the slot is known, later faults name it too: key 1 is slot 1.
    QTest::newRow("modifiers over 8 bits")
        << "keys.0.controlSort" << QByteArray("256") << "Pen"
        << "key 1 (slot 1): \"controlSort\" is missing or not a whole number from 0 to 255";
    QTest::newRow("negative modifiers")
        << "keys.2.controlSort" << QByteArray("-1") << "Pen"
        << "key 3 (slot 3): \"controlSort\" is missing or not a whole number from 0 to 255";
    QTest::newRow("key code over 8 bits")
        << "keys.0.keyValue" << QByteArray("256") << "Pen"
        << "key 1 (slot 1): \"keyValue\" is missing or not a whole number from 0 to 255";
    QTest::newRow("fractional key code")
        << "keys.0.keyValue" << QByteArray("6.5") << "Pen"
        << "key 1 (slot 1): \"keyValue\" is missing or not a whole number from 0 to 255";
    // keys.5 is the sixth key, which holds slot 259 in validEntry's order.
    QTest::newRow("no key code") << "keys.5.keyValue" << QByteArray() << "Pen"
                                 << "key 6 (slot 259): \"keyValue\" is missing or not a whole number from 0 to 255";
    QTest::newRow("no comment") << "keys.0.comment" << QByteArray() << "Pen"
                                << "key 1 (slot 1): \"comment\" is missing or not text";
    QTest::newRow("comment a number") << "keys.0.comment" << QByteArray("12") << "Pen"
                                      << "key 1 (slot 1): \"comment\" is missing or not text";
}

void TestConfigFile::badEntriesAreLeftOut()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(QString, name);
    QFETCH(QString, reason);

    // A good entry on each side of the bad one: both are read.
    TAVO_CONFIG_DATA_NODE first = everySlotSet(QStringLiteral("First"), 100, 0);
    TAVO_CONFIG_DATA_NODE last = everySlotSet(QStringLiteral("Last"), 300, 1);
    // Splitting an empty string gives one empty step, not none. The empty path is therefore mapped
    // to an empty list, which replaces the whole entry.
    const QJsonValue bad = changed(validEntry(), path.isEmpty() ? QStringList() : path.split('.'), value);
    // The bad entry sits second of three.
    const ConfigFile::Contents contents = ConfigFile::parse(documentBytes({entryOf(first), bad, entryOf(last)}));

    QVERIFY2(contents.isValid(), qPrintable(contents.error.english()));
    QCOMPARE(contents.configs.size(), 2);
    TestRecords::compare(contents.configs.at(0), first);
    TestRecords::compare(contents.configs.at(1), last);
    // The good entries keep their file positions 1 and 3. The bad one is reported as entry 2 and
    // is not renumbered.
    QCOMPARE(contents.entries, (QList<int>{1, 3}));
    QCOMPARE(contents.rejected.size(), 1);
    QCOMPARE(contents.rejected.first().entry, 2);
    QCOMPARE(contents.rejected.first().name, name);
    QCOMPARE(contents.rejected.first().reason.english(), reason);
}

void TestConfigFile::entriesAtTheLimitsAreRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("duration");

    // Slot 1 is Ctrl+C in the valid entry, duration 200.
    QTest::newRow("modifiers 255") << "keys.0.controlSort" << QByteArray("255") << 1 << 255 << 6 << 200;
    QTest::newRow("key code 255") << "keys.0.keyValue" << QByteArray("255") << 1 << 1 << 255 << 200;
    // 1e2 is the whole number 100 written with an exponent, and it is accepted as a key code.
    QTest::newRow("whole number written with an exponent")
        << "keys.0.keyValue" << QByteArray("1e2") << 1 << 1 << 100 << 200;
    QTest::newRow("duration 65535") << "duration" << QByteArray("65535") << 1 << 1 << 6 << 65535;
    QTest::newRow("duration 0") << "duration" << QByteArray("0") << 1 << 1 << 6 << 0;
    // The keypad's settings entry, as the store keeps it, is passed over.
    QTest::newRow("settings entry 0x0B00")
        << "keys.27" << QByteArray(R"({"buttonType": 2816, "controlSort": 0, "keyValue": 200, "comment": ""})") << 1
        << 1 << 6 << 200;
    // 3071 is 0x0BFF. Its out-of-range controlSort, its text keyValue and its missing comment must
    // still bring no rejection.
    QTest::newRow("settings entry 0x0BFF, any content")
        << "keys.27" << QByteArray(R"({"buttonType": 3071, "controlSort": 999, "keyValue": "x"})") << 1 << 1 << 6
        << 200;
    // Slots left out of the list are empty.
    QTest::newRow("no keys at all") << "keys" << QByteArray("[]") << 1 << 0 << 0 << 200;
    QTest::newRow("unknown members are ignored") << "colour" << QByteArray("\"blue\"") << 1 << 1 << 6 << 200;
    QTest::newRow("unknown members of a key are ignored") << "keys.0.repeat" << QByteArray("3") << 1 << 1 << 6 << 200;
}

void TestConfigFile::entriesAtTheLimitsAreRead()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(int, slot);
    QFETCH(int, modifiers);
    QFETCH(int, keyCode);
    QFETCH(int, duration);

    const QJsonValue entry = changed(validEntry(), path.split('.'), value);
    const ConfigFile::Contents contents = ConfigFile::parse(documentBytes({entry}));
    // On failure the reason of the first rejection is printed.
    QVERIFY2(contents.rejected.isEmpty(),
             qPrintable(contents.rejected.isEmpty() ? QString() : contents.rejected.first().reason.english()));
    QCOMPARE(contents.configs.size(), 1);
    const TAVO_CONFIG_DATA_NODE config = contents.configs.first();
    QCOMPARE(config.name, QStringLiteral("Pen"));
    // After reading, the key map holds exactly the slot codes, whatever the list held, and no
    // settings entry.
    QCOMPARE(config.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());
    QCOMPARE(int(config.keys.value(slot).controlSort), modifiers);
    QCOMPARE(int(config.keys.value(slot).keyValue), keyCode);
    QCOMPARE(int(config.duration), duration);
}

void TestConfigFile::readingFromDisk()
{
    // QTemporaryDir removes the folder and its files when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.json"));
    const TAVO_CONFIG_DATA_NODE config = everySlotSet(QStringLiteral("Disk"), 200, 1);

    ConfigFile::Message error;
    QVERIFY(ConfigFile::write(path, {config}, &error));
    ConfigFile::Contents contents = ConfigFile::read(path);
    QVERIFY(contents.isValid());
    QCOMPARE(contents.configs.size(), 1);
    TestRecords::compare(contents.configs.first(), config);

    contents = ConfigFile::read(dir.filePath(QStringLiteral("missing.json")));
    QVERIFY(!contents.isValid());
    // The open error carries the path and the system's reason text.
    QCOMPARE(contents.error.english(),
             QStringLiteral("cannot open %1: No such file or directory").arg(dir.filePath("missing.json")));

    // A folder cannot be read as a file; only the start of the message is fixed here.
    contents = ConfigFile::read(dir.path());
    QVERIFY(!contents.isValid());
    QVERIFY2(contents.error.english().startsWith(QStringLiteral("cannot ")), qPrintable(contents.error.english()));

    // A large file is refused after reading just past the cap.
    const QString large = dir.filePath(QStringLiteral("large.json"));
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // resize makes a 64 MiB file without writing to it. The message reports its whole length, 64 *
    // 1024 * 1024 = 67108864, not just the bytes read.
    QVERIFY(file.resize(64 * 1024 * 1024));
    file.close();
    contents = ConfigFile::read(large);
    QCOMPARE(contents.error.english(),
             QStringLiteral("the file is 67108864 bytes long; a file of configurations is at most 1048576 bytes"));
}

void TestConfigFile::writeReplacesWholeOrNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.json"));
    // The old content must be replaced, not appended to.
    QVERIFY(TestFiles::writeBytes(path, "old content"));

    const QList<TAVO_CONFIG_DATA_NODE> configs{everySlotSet(QStringLiteral("One"), 1, 0),
                                               everySlotSet(QStringLiteral("Two"), 2, 1)};
    ConfigFile::Message error;
    QVERIFY(ConfigFile::write(path, configs, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(TestFiles::readBytes(path), ConfigFile::toDocument(configs));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("shared.json")});

    // Into a folder that is not there: refused with the reason, nothing made.
    const QString nowhere = dir.filePath(QStringLiteral("missing/shared.json"));
    QVERIFY(!ConfigFile::write(nowhere, configs, &error));
    QVERIFY2(error.english().startsWith(QStringLiteral("cannot write %1: ").arg(nowhere)), qPrintable(error.english()));
    // A failed write leaves no file at its target.
    QVERIFY(!QFile::exists(nowhere));

    // A file that cannot be replaced (a folder stands at its path): the
    // folder stays as it was, and nothing is left beside it.
    const QString taken = dir.filePath(QStringLiteral("taken.json"));
    // mkpath makes taken.json a folder, so the file cannot take its place.
    QVERIFY(QDir().mkpath(taken));
    QVERIFY(!ConfigFile::write(taken, configs, &error));
    QVERIFY2(error.english().startsWith(QStringLiteral("cannot write %1: ").arg(taken)), qPrintable(error.english()));
    QVERIFY(QFileInfo(taken).isDir());
    // Still only shared.json among the files: the failed write left no partial file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("shared.json")});
}

void TestConfigFile::fullFileStaysWellUnderTheCap()
{
    // The largest file the program writes: 100 configurations read from a
    // keypad (28 entries), every description 14 bytes of multi-byte text.
    QList<TAVO_CONFIG_DATA_NODE> configs;
    // kMaxEntries configurations, each named with four CJK characters and two digits, which is 14
    // bytes. The zero padding keeps it at two digits for every i from 0 to 99.
    for (int i = 0; i < ConfigFile::kMaxEntries; ++i) {
        TAVO_CONFIG_DATA_NODE config =
            everySlotSet(QStringLiteral("画笔工具%1").arg(i, 2, 10, QLatin1Char('0')), 200, 1);
        // Every slot gets the largest numbers and a 14-byte comment.
        for (auto it = config.keys.begin(); it != config.keys.end(); ++it)
            *it = key(255, 255, QStringLiteral("橡皮擦子ab"));
        // Adds the settings entry so each object has 28 keys, as a keypad configuration does.
        config.keys[0x0B00] = key(0, 200, QString());
        configs.append(config);
    }
    const QByteArray bytes = ConfigFile::toDocument(configs);
    // Two thirds of the 1048576-byte cap is 699050 bytes under integer division. The size is
    // printed on failure.
    QVERIFY2(bytes.size() < ConfigFile::kMaxFileBytes * 2 / 3, QByteArray::number(bytes.size()).constData());
    const ConfigFile::Contents contents = ConfigFile::parse(bytes);
    QVERIFY(contents.isValid());
    QCOMPARE(contents.configs.size(), ConfigFile::kMaxEntries);
    QVERIFY(contents.rejected.isEmpty());
}

void TestConfigFile::messagesInTheCatalog()
{
    TestEnvironment env;
    QVERIFY(env.installCatalog());

    // Two bad names: an empty one, and one with a line end and a literal %2 that a later arg()
    // substitution could consume.
    const ConfigFile::Contents contents =
        ConfigFile::parse(documentBytes({changed(validEntry(), {QStringLiteral("name")}, "\"\""),
                                         changed(validEntry(), {QStringLiteral("name")}, "\"Pen\\n%2\"")}));
    QCOMPARE(contents.rejected.size(), 2);
    // With false, describe gives English: the entry number, the name in parentheses when there is
    // one, then the reason.
    QCOMPARE(ConfigFile::describe(contents.rejected.at(0), false), QStringLiteral("entry 1: the name is empty"));
    // A line end in a name does not break the line, and "%2" in it stays.
    QCOMPARE(ConfigFile::describe(contents.rejected.at(1), false),
             QString::fromUtf8("entry 2 (Pen\xEF\xBF\xBD%2): the name contains control characters"));
    // Through the catalog for the window; each reason has its entry.
    const QString translated = ConfigFile::describe(contents.rejected.at(0), true);
    QVERIFY(translated != ConfigFile::describe(contents.rejected.at(0), false));
    QVERIFY2(!translated.contains(QStringLiteral("empty")), qPrintable(translated));

    // Version 3 is above kVersion; the translated message must still carry the number.
    const ConfigFile::Contents newer = ConfigFile::parse(
        QJsonDocument(QJsonObject{{QStringLiteral("format"), ConfigFile::format()}, {QStringLiteral("version"), 3}})
            .toJson());
    QVERIFY(newer.error.translated().contains(QStringLiteral("3")));
    QVERIFY(newer.error.translated() != newer.error.english());
}

QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
