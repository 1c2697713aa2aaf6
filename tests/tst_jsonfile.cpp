// The local configuration file: where it lies, how a record maps to it and
// back, what unreadable or hostile content reads as, and that no failure of
// a write (missing folder, full disk, unreadable old content) loses what the
// file held.
#include "app/loghandler.h"
#include "model/apppaths.h"
#include "store/json.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using SlotMap = QMap<quint16, TAVO_KEY_DATA_NODE>;
// Registers SlotMap so that it can be used as a QTest column type in readConfigObject_data.
Q_DECLARE_METATYPE(SlotMap)

namespace {

// The folder of fixture files, fixed when the test is built.
const QString kData = QStringLiteral(TAVO_STORE_TEST_DATA);

// Builds one key record from its modifier, key code and comment, so that rows can state expected
// slots compactly.
TAVO_KEY_DATA_NODE key(quint16 modifiers, quint16 code, const QString &comment)
{
    TAVO_KEY_DATA_NODE node;
    node.controlSort = modifiers;
    node.keyValue = code;
    node.comment = comment;
    return node;
}

using TestFiles::readBytes;
using TestFiles::writeBytes;

// The configurations as the local page gets them: every stored one, read
// into records.
QList<TAVO_CONFIG_DATA_NODE> readStore()
{
    QList<TAVO_CONFIG_DATA_NODE> list;
    // With an empty first argument, the result is treated by every test as exactly the stored
    // configurations in file order; roundTrip and largeFile read them back by index.
    Json::mergeConfig({}, list);
    return list;
}

// Every message since the start of the current test, also when the log
// file's folder is missing.
QStringList g_messages;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Kept in memory as well as forwarded, so that messages sent while the log file cannot be
    // written are still seen by saveFails.
    g_messages.append(message);
    // Passing the message on keeps the log file, which messagesStartingWith reads, filled as
    // usual.
    LogHandler::handleMessage(type, context, message);
}

QStringList messagesStartingWith(const TestEnvironment &env, const QString &start)
{
    QStringList found;
    // Reads the messages through the environment's log, unlike g_messages, which holds what was
    // sent in memory.
    for (const QString &message : env.logMessages()) {
        if (message.startsWith(start))
            found.append(message);
    }
    return found;
}

// Files that a failed or interrupted save could leave beside the store.
QStringList storeSiblings()
{
    QDir dir(AppPaths::dataFolder());
    QStringList names = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The log file is written during every test, so it is left out and only files a save could
    // have left remain.
    names.removeAll(QStringLiteral("log.txt"));
    return names;
}

QStringList unreadableCopies()
{
    // Sorted by name, so copies are listed in stamp order and can be compared between calls.
    return QDir(AppPaths::dataFolder())
        .entryList({QStringLiteral("tavoLocalConfig.unreadable-*")}, QDir::Files, QDir::Name);
}

TAVO_CONFIG_DATA_NODE namedConfig(const QString &name, quint16 seed)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    config.duration = 200;
    // Slot 1 varies with the seed and slot 2051 stays fixed, so each record differs, yet every
    // record holds the same two slots.
    config.keys[1] = key(1, seed, QStringLiteral("first %1").arg(seed));
    config.keys[2051] = key(8, 4, QStringLiteral("last"));
    return config;
}

QVariantList manyConfigs(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(Json::configToVariant(namedConfig(QStringLiteral("Config %1").arg(i), quint16(i % 200))));
    return list;
}

} // namespace

class TestJsonFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingFile();
    void roundTrip_data();
    void roundTrip();
    void writtenForm();
    void readConfigObject_data();
    void readConfigObject();
    void hostileTypes();
    void notAnArray_data();
    void notAnArray();
    void largeFile();

    void saveFails_data();
    void saveFails();
    void saveRefusesNonList();
    void writeFailsHalfWay_data();
    void writeFailsHalfWay();
    void unreadableKept_data();
    void unreadableKept();
    void unreadableCopyNeverOverwritten();
    void unreadableCopyFails();
    void largeUnreadableKept();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestJsonFile::initTestCase()
{
    // Installed once for the whole run; each test then clears g_messages in init.
    qInstallMessageHandler(captureMessage);
}

void TestJsonFile::init()
{
    // A fresh environment for every test, giving its own documents folder, so no store file is
    // left from an earlier test.
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
    g_messages.clear();
}

void TestJsonFile::cleanup()
{
    m_env.reset();
}

void TestJsonFile::missingFile()
{
    const QString path = AppPaths::localConfigPath();
    QVERIFY(path.endsWith(QStringLiteral("/Velmora/Tavo/tavoLocalConfig.json")));
    QVERIFY(path.startsWith(m_env->documentsFolder()));
    QVERIFY(!QFile::exists(path));

    const QVariant loaded = Json::loadFile();
    // A missing file loads as -1, not as an empty list; the check after the save below shows the
    // two cases stay apart.
    QCOMPARE(loaded.toInt(), -1);
    QVERIFY(loaded.toList().isEmpty());
    const QStringList opened = messagesStartingWith(*m_env, QStringLiteral("open file "));
    // Exactly one message names the failed open, with the store path, and it ends in "error".
    QCOMPARE(opened.size(), 1);
    QVERIFY2(opened.first().contains(path) && opened.first().endsWith(QStringLiteral("error")),
             qPrintable(opened.first()));

    QVERIFY(Json::saveFile(QVariantList()));
    // Saving an empty list creates the file and writes the array on two lines.
    QCOMPARE(readBytes(path), QByteArray("[\n]\n"));
    QVERIFY(messagesStartingWith(*m_env, QStringLiteral("Save file: ")).isEmpty());
    QCOMPARE(Json::loadFile(), QVariant(QVariantList()));
}

void TestJsonFile::roundTrip_data()
{
    QTest::addColumn<TAVO_CONFIG_DATA_NODE>("config");

    TAVO_CONFIG_DATA_NODE everything;
    everything.name = QStringLiteral("画笔 Pen_1");
    everything.cfgIndex = 2; // not stored: reads back as 0
    everything.duration = 65535;
    everything.macmode = 1;
    int i = 0;
    const QStringList comments = {
        QStringLiteral("quote \" and \\ backslash"), QStringLiteral("line\nbreak\ttab"), QStringLiteral("橡皮"),
        QStringLiteral("emoji \U0001F58C"),          QStringLiteral("%1 %2 stays"),      QString()};
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        // Slot order is tracked by i: the first slot gets 65535, the highest 16-bit code,
        // modifiers cycle through 0 to 15, and comments cycle through six texts, including quotes,
        // control characters, non-Latin text, an emoji, placeholders and the empty string.
        everything.keys[slot] = key(quint16(i % 16), quint16(i == 0 ? 65535 : 4 + i), comments.at(i % comments.size()));
        ++i;
    }
    QTest::newRow("every field and slot set") << everything;

    QTest::newRow("fresh record") << TAVO_CONFIG_DATA_NODE();

    TAVO_CONFIG_DATA_NODE fromDevice = everything;
    fromDevice.name = QStringLiteral("FromDevice");
    fromDevice.macmode = 0;
    fromDevice.duration = 0;
    // 11 << 8 is 2816, not among slotCodes(): roundTrip shows it written to the file (the key
    // count matches) but left out when read back (the keys equal slotCodes()).
    fromDevice.keys.insert(quint16(11 << 8), key(200, 1, QString())); // the settings row's entry
    QTest::newRow("device record with its settings entry") << fromDevice;
}

void TestJsonFile::roundTrip()
{
    QFETCH(TAVO_CONFIG_DATA_NODE, config);
    TAVO_CONFIG_DATA_NODE other = namedConfig(QStringLiteral("Other"), 9);
    // Another record goes first so that the tested one sits at index 1 and a write is shown not to
    // disturb its neighbour.
    QVERIFY(Json::appendLocalConfig(other));
    QVERIFY(Json::appendLocalConfig(config));

    // Every slot the record holds is written, in ascending order.
    const QJsonArray file = QJsonDocument::fromJson(TestFiles::storeBytes()).array();
    QCOMPARE(file.size(), 2);
    const QJsonArray keys = file.at(1).toObject().value(QStringLiteral("keys")).toArray();
    QCOMPARE(keys.size(), config.keys.size());
    // Starting below any slot code, each buttonType must be strictly greater than the one before.
    int previous = -1;
    for (const QJsonValue &entry : keys) {
        const int slot = entry.toObject().value(QStringLiteral("buttonType")).toInt(-1);
        QVERIFY(slot > previous);
        previous = slot;
    }
    // macmode is written as a JSON boolean, not as a number.
    QCOMPARE(file.at(1).toObject().value(QStringLiteral("macmode")).isBool(), true);

    const QList<TAVO_CONFIG_DATA_NODE> read = readStore();
    QCOMPARE(read.size(), 2);
    const TAVO_CONFIG_DATA_NODE &back = read.at(1);
    QCOMPARE(back.name, config.name);
    QCOMPARE(back.cfgIndex, quint16(0));
    QCOMPARE(back.duration, config.duration);
    // Any nonzero macmode reads back as 1.
    QCOMPARE(back.macmode, quint8(config.macmode ? 1 : 0));
    QCOMPARE(back.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes())
        QCOMPARE(back.keys.value(slot), config.keys.value(slot));
    // The neighbour's keys read back untouched.
    QCOMPARE(read.at(0).keys, other.keys);
}

void TestJsonFile::writtenForm()
{
    // Indented by four spaces, keys in ascending order, integers and a
    // boolean, LF line ends on this platform.
    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("Procreate");
    config.duration = 200;
    config.macmode = 1;
    // The default slots are cleared, so the written file holds just the two slots inserted below;
    // QMap keeps them ascending whatever the order of insertion.
    config.keys.clear();
    config.keys.insert(2, TAVO_KEY_DATA_NODE());
    config.keys.insert(1, key(0, 8, QStringLiteral("eraser")));
    QVERIFY(Json::saveFile(QVariantList{Json::configToVariant(config)}));
    const QByteArray expected = readBytes(kData + QStringLiteral("/written-example.json"));
    QVERIFY(!expected.isEmpty());
    // Compared byte for byte against a fixture file, so indentation, key order and line ends all
    // count.
    QCOMPARE(TestFiles::storeBytes(), expected);
}

void TestJsonFile::readConfigObject_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("macmode");
    QTest::addColumn<SlotMap>("assigned"); // every other slot must be empty

    QTest::newRow("no keys: 27 empty slots") << "no-keys.json" << 1 << "Bare" << 150 << 1 << SlotMap();
    QTest::newRow("only slot 257") << "only-slot-257.json" << 1 << "OnlyB" << 200 << 0
                                   << SlotMap{{257, key(3, 22, QStringLiteral("save as"))}};
    QTest::newRow("codes outside the 27 ignored")
        << "unknown-slots.json" << 1 << "Unknown" << 200 << 0 << SlotMap{{2049, key(2, 19, QStringLiteral("grid"))}};
    // Cutting to 16 bits means, for example, that a code of 65536 + 1 would read as 1.
    QTest::newRow("numbers cut to 16 bits, fractions rounded")
        << "truncated-numbers.json" << 1 << "Wide" << 200 << 0
        << SlotMap{{1, key(2, 4, QStringLiteral("slot 1 by wrap"))}, {3, key(1, 13, QStringLiteral("fractions"))}};
    QTest::newRow("later duplicate wins")
        << "duplicate-slot.json" << 1 << "Twice" << 200 << 0
        << SlotMap{{513, key(2, 5, QStringLiteral("second"))}, {514, key(0, 9, QStringLiteral("other"))}};
    QTest::newRow("missing fields read as 0 and empty")
        << "missing-fields.json" << 1 << "" << 0 << 0 << SlotMap{{769, key(0, 21, QString())}};
    // Negative numbers and numbers beyond 64 bits read as 0, never as a
    // wrapped value: -65535 would otherwise land on slot 1.
    QTest::newRow("negative and huge numbers") << "negative-huge.json" << 2 << "Extremes" << 0 << 0
                                               << SlotMap{{1, key(0, 0, QStringLiteral("negative"))},
                                                          {2, key(0, 0, QStringLiteral("huge"))},
                                                          {3, key(0, 1, QStringLiteral("near 64 bits"))},
                                                          {257, key(0, 0, QStringLiteral("tiny"))}};
    QTest::newRow("stray invalid byte becomes a replacement character")
        << "invalid-utf8.json" << 1 << QStringLiteral("Stray\uFFFDbyte") << 200 << 0 << SlotMap();
    // A leading byte order mark must not stop the file from parsing.
    QTest::newRow("byte order mark") << "utf8-bom.json" << 1 << "WithBom" << 10 << 0 << SlotMap();
}

void TestJsonFile::readConfigObject()
{
    QFETCH(QString, fixture);
    QFETCH(int, count);
    QFETCH(QString, name);
    QFETCH(int, duration);
    QFETCH(int, macmode);
    QFETCH(SlotMap, assigned);

    // QFile::copy does not overwrite, which holds here because each test starts with no store
    // file.
    QVERIFY(QFile::copy(kData + QLatin1Char('/') + fixture, AppPaths::localConfigPath()));
    const QList<TAVO_CONFIG_DATA_NODE> read = readStore();
    QCOMPARE(read.size(), count);
    const TAVO_CONFIG_DATA_NODE &config = read.first();
    QCOMPARE(config.name, name);
    QCOMPARE(int(config.duration), duration);
    QCOMPARE(int(config.macmode), macmode);
    // Every slot code is present after reading, assigned in the file or not.
    QCOMPARE(config.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        const TAVO_KEY_DATA_NODE expected = assigned.value(slot);
        const TAVO_KEY_DATA_NODE actual = config.keys.value(slot);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("slot %1: %2 %3 \"%4\"")
                                                    .arg(slot)
                                                    .arg(actual.controlSort)
                                                    .arg(actual.keyValue)
                                                    .arg(actual.comment)));
    }
    // None of these fixtures may log a parse error: each is a valid array, however odd its
    // contents.
    QVERIFY(messagesStartingWith(*m_env, QStringLiteral("error: ")).isEmpty());

    // The second configuration of the extremes: a duration of 1e300.
    if (count == 2) {
        QCOMPARE(read.at(1).name, QStringLiteral("HugeDuration"));
        QCOMPARE(read.at(1).duration, quint16(0));
        QCOMPARE(read.at(1).macmode, quint8(1));
    }
}

void TestJsonFile::hostileTypes()
{
    // Every field with a JSON type it should not have, and elements that are
    // not objects at all: nothing crashes, every element is still one
    // configuration, and what cannot be read is empty.
    QVERIFY(QFile::copy(kData + QStringLiteral("/wrong-types.json"), AppPaths::localConfigPath()));
    const QList<TAVO_CONFIG_DATA_NODE> read = readStore();
    // Five elements, including a string and a number where objects belong, still give five
    // configurations.
    QCOMPARE(read.size(), 5);

    const TAVO_CONFIG_DATA_NODE &first = read.at(0);
    QCOMPARE(first.name, QString());
    QCOMPARE(first.duration, quint16(300)); // "300" converts
    QCOMPARE(first.macmode, quint8(1));     // "yes" is true
    for (quint16 slot : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        const TAVO_KEY_DATA_NODE expected =
            slot == 257 ? key(1, 22, QStringLiteral("42")) : TAVO_KEY_DATA_NODE(); // true, "22", 42
        QCOMPARE(first.keys.value(slot), expected);
    }

    QCOMPARE(read.at(1).name, QStringLiteral("7"));
    QCOMPARE(read.at(2).name, QStringLiteral("true"));
    // Every element after the first has no readable duration or keys, and reads as a fresh
    // record's defaults.
    for (int i = 1; i < read.size(); ++i) {
        QCOMPARE(read.at(i).duration, quint16(0));
        QCOMPARE(read.at(i).keys, TAVO_CONFIG_DATA_NODE().keys);
    }
    QCOMPARE(read.at(1).macmode, quint8(0));
    QCOMPARE(read.at(2).macmode, quint8(0));
    QCOMPARE(read.at(3).name, QString());

    // Lookups treat those elements as named by their text, or "".
    QCOMPARE(Json::findLocalConfig(QStringLiteral("7")), 1);
    QCOMPARE(Json::findLocalConfig(QString()), 0);

    // The odd elements survive a write by an operation that does not touch them.
    QVERIFY(Json::appendLocalConfig(namedConfig(QStringLiteral("Added"), 1)));
    const QJsonArray file = QJsonDocument::fromJson(TestFiles::storeBytes()).array();
    QCOMPARE(file.size(), 6);
    QCOMPARE(file.at(3).toString(), QStringLiteral("a string where a configuration belongs"));
    QCOMPARE(file.at(4).toInt(), 12);
    // Element 1's "keys" is still the object the fixture gave it, not an array in the normal form.
    QCOMPARE(file.at(1).toObject().value(QStringLiteral("keys")).toObject().value(QStringLiteral("keyValue")).toInt(),
             4);
    // The file was a readable array, so the rewrite keeps no unreadable copy.
    QVERIFY(unreadableCopies().isEmpty());
}

void TestJsonFile::notAnArray_data()
{
    QTest::addColumn<QByteArray>("content");
    // Otherwise the expected QJsonParseError code, which the logged error lines carry.
    QTest::addColumn<int>("parseError"); // -1: parses, but is not an array

    QTest::newRow("object") << readBytes(kData + QStringLiteral("/top-level-object.json")) << -1;
    // The parser takes only an object or an array at the top.
    QTest::newRow("string") << readBytes(kData + QStringLiteral("/top-level-string.json"))
                            << int(QJsonParseError::IllegalValue);
    QTest::newRow("number") << QByteArray("42") << int(QJsonParseError::IllegalValue);
    QTest::newRow("null") << QByteArray("null") << int(QJsonParseError::IllegalValue);
    QTest::newRow("cut off array") << readBytes(kData + QStringLiteral("/not-json.json"))
                                   << int(QJsonParseError::UnterminatedString);
    QTest::newRow("unterminated array") << QByteArray("[1, 2,") << int(QJsonParseError::UnterminatedArray);
    QTest::newRow("empty file") << QByteArray() << int(QJsonParseError::IllegalValue);
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4) << int(QJsonParseError::IllegalValue);
    QTest::newRow("array then NUL and garbage")
        << QByteArray("[]\x00garbage", 10) << int(QJsonParseError::GarbageAtEnd);
}

void TestJsonFile::notAnArray()
{
    QFETCH(QByteArray, content);
    QFETCH(int, parseError);
    QVERIFY(writeBytes(AppPaths::localConfigPath(), content));

    // Every reading path treats such content as no configurations: load, merge, lookup and
    // fullConfigNum alike.
    QVERIFY(Json::loadFile().toList().isEmpty());
    QVERIFY(readStore().isEmpty());
    QCOMPARE(Json::findLocalConfig(QStringLiteral("not in an array")), -1);
    QVERIFY(!Json::fullConfigNum());

    const QStringList errors = messagesStartingWith(*m_env, QStringLiteral("error: "));
    if (parseError == -1) {
        QVERIFY(errors.isEmpty());
    } else {
        QVERIFY(!errors.isEmpty());
        for (const QString &error : errors)
            QCOMPARE(error.mid(7).trimmed().toInt(), parseError);
    }
    QCOMPARE(TestFiles::storeBytes(), content); // reading never changes it
}

void TestJsonFile::largeFile()
{
    // About 5 MB of configurations: read whole, and written back whole.
    const QVariantList big = manyConfigs(1500);
    QVERIFY(Json::saveFile(big));
    const qint64 size = QFileInfo(AppPaths::localConfigPath()).size();
    QVERIFY2(size > 4 * 1024 * 1024, qPrintable(QString::number(size)));

    QElapsedTimer timer;
    timer.start();
    // Appending reads the whole file and writes it all back, so this also times a full rewrite.
    QVERIFY(Json::appendLocalConfig(namedConfig(QStringLiteral("Last"), 7)));
    const QList<TAVO_CONFIG_DATA_NODE> read = readStore();
    // The time is only logged, never asserted.
    qInfo() << "append and read back on" << size << "bytes:" << timer.elapsed() << "ms";
    QCOMPARE(read.size(), 1501);
    QCOMPARE(read.at(1499).name, QStringLiteral("Config 1499"));
    QCOMPARE(read.at(1499).keys.value(1), key(1, 1499 % 200, QStringLiteral("first %1").arg(1499 % 200)));
    QCOMPARE(read.last().name, QStringLiteral("Last"));
    // With 1501 stored configurations, fullConfigNum is true.
    QVERIFY(Json::fullConfigNum());
}

void TestJsonFile::saveFails_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("data folder missing") << "missing";
    QTest::newRow("documents folder is a regular file") << "file";
    QTest::newRow("store path is a folder") << "folder";
}

void TestJsonFile::saveFails()
{
    QFETCH(QString, situation);
    const QString documents = m_env->documentsFolder();
    // Empty in the "missing" row, where the check is instead that no folder appears.
    QString untouched; // what must stay as it was
    if (situation == QLatin1String("missing")) {
        AppPaths::setDocumentsFolder(documents + QStringLiteral("/absent"));
    } else if (situation == QLatin1String("file")) {
        // Fails for root too: nothing can be created beneath a regular file.
        untouched = documents + QStringLiteral("/blocker");
        QVERIFY(writeBytes(untouched, "not a folder"));
        AppPaths::setDocumentsFolder(untouched);
    } else {
        untouched = AppPaths::localConfigPath();
        // A folder sits at the store path itself, with a file inside that must survive.
        QVERIFY(QDir().mkpath(untouched));
        QVERIFY(writeBytes(untouched + QStringLiteral("/inside.txt"), "kept"));
    }
    // Every writing operation must fail; delete and clear return nothing, so their failures are
    // counted from the messages below.
    QVERIFY(!Json::saveFile(QVariantList()));
    QVERIFY(!Json::addLocalConfig(namedConfig(QStringLiteral("A"), 1)));
    QVERIFY(!Json::appendLocalConfig(namedConfig(QStringLiteral("B"), 2)));
    QVERIFY(!Json::editLocalConfig(namedConfig(QStringLiteral("B"), 2), namedConfig(QStringLiteral("C"), 3)));
    Json::deleteLocalConfig(QStringLiteral("A"));
    Json::clearLocalConfig();
    QList<TAVO_CONFIG_DATA_NODE> local;
    Json::mergeConfig({namedConfig(QStringLiteral("D"), 4)}, local);
    QVERIFY(local.isEmpty());
    QVERIFY(Json::loadFile().toList().isEmpty());

    // Taken before the documents folder is set back, since the path follows that folder.
    const QString path = AppPaths::localConfigPath();
    AppPaths::setDocumentsFolder(documents);
    // Where the documents folder is broken the log file cannot be written
    // either, so the messages are taken as they were sent.
    QStringList saveErrors;
    for (const QString &message : g_messages) {
        if (message.startsWith(QStringLiteral("Save file: ")))
            saveErrors.append(message);
    }
    QCOMPARE(saveErrors.size(), 7); // saveFile, add, append, edit, delete, clear, merge
    // The first save error names the path it could not write.
    QVERIFY(saveErrors.first().contains(path));

    if (situation == QLatin1String("missing"))
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("/absent")));
    else if (situation == QLatin1String("file"))
        QCOMPARE(readBytes(untouched), QByteArray("not a folder"));
    else
        QCOMPARE(QDir(untouched).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"inside.txt"});
}

void TestJsonFile::saveRefusesNonList()
{
    QVERIFY(Json::saveFile(manyConfigs(2)));
    const QByteArray before = TestFiles::storeBytes();
    // Writing such a value would leave an empty file.
    QVERIFY(!Json::saveFile(QVariant()));
    QVERIFY(!Json::saveFile(QVariant(-1)));
    QVERIFY(!Json::saveFile(QVariant(QStringLiteral("text"))));
    QCOMPARE(TestFiles::storeBytes(), before);
}

void TestJsonFile::writeFailsHalfWay_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("oldCount");
    QTest::addColumn<int>("newCount");
    // A write larger than the device's buffer goes to the file at once and
    // comes back short; a smaller one fails when the buffer is flushed.
    QTest::newRow("large write cut short") << 64 * 1024 << 3 << 60;
    QTest::newRow("buffered write cut short") << 8 * 1024 << 1 << 3;
}

void TestJsonFile::writeFailsHalfWay()
{
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit");
#else
    QFETCH(int, limit);
    QFETCH(int, oldCount);
    QFETCH(int, newCount);
    QVERIFY(Json::saveFile(manyConfigs(oldCount)));
    const QByteArray before = TestFiles::storeBytes();
    // The old content must fit under the limit, so that only the new write is stopped by it.
    QVERIFY(before.size() < limit);
    const QVariantList bigger = manyConfigs(newCount);
    // Cleared so that the count of save errors below covers just this write.
    m_env->clearLog();
    {
        // The limit holds only within this block and is lifted when sizeLimit goes out of scope.
        FileSizeLimit sizeLimit{static_cast<rlim_t>(limit)};
        QVERIFY(sizeLimit.isActive());
        QVERIFY(!Json::saveFile(bigger));
    }
    QCOMPARE(TestFiles::storeBytes(), before);
    // Only the store itself remains: a failed write leaves no temporary file beside it.
    QCOMPARE(storeSiblings(), QStringList{QStringLiteral("tavoLocalConfig.json")}); // no temporary left
    QCOMPARE(messagesStartingWith(*m_env, QStringLiteral("Save file: ")).size(), 1);
    QCOMPARE(readStore().size(), oldCount);

    // Without the limit the same write goes through.
    QVERIFY(Json::saveFile(bigger));
    QCOMPARE(readStore().size(), newCount);
#endif
}

void TestJsonFile::unreadableKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kept");

    QTest::newRow("cut off JSON") << readBytes(kData + QStringLiteral("/not-json.json")) << true;
    QTest::newRow("top level object") << readBytes(kData + QStringLiteral("/top-level-object.json")) << true;
    QTest::newRow("top level string") << readBytes(kData + QStringLiteral("/top-level-string.json")) << true;
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4) << true;
    QTest::newRow("array then NUL and garbage") << QByteArray("[]\x00garbage", 10) << true;
    // Empty, blank and "[]" files hold nothing worth keeping, so no copy is made of them.
    QTest::newRow("empty file: nothing to keep") << QByteArray() << false;
    QTest::newRow("blank file: nothing to keep") << QByteArray(" \n\t\n") << false;
    QTest::newRow("empty array is readable") << QByteArray("[]") << false;
}

void TestJsonFile::unreadableKept()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, kept);
    QVERIFY(writeBytes(AppPaths::localConfigPath(), content));
    // One second is taken off because the copy's stamp has only whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    // Appending to an unreadable file succeeds, and leaves it holding just the new record.
    QVERIFY(Json::appendLocalConfig(namedConfig(QStringLiteral("New"), 5)));
    const QList<TAVO_CONFIG_DATA_NODE> read = readStore();
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().name, QStringLiteral("New"));

    const QStringList copies = unreadableCopies();
    const QStringList keptLines = messagesStartingWith(*m_env, QStringLiteral("unreadable config file kept as"));
    if (!kept) {
        QVERIFY(copies.isEmpty());
        QVERIFY(keptLines.isEmpty());
        return;
    }
    QCOMPARE(copies.size(), 1);
    static const QRegularExpression pattern(QStringLiteral("^tavoLocalConfig\\.unreadable-(\\d{8}-\\d{6})\\.json$"));
    const QRegularExpressionMatch match = pattern.match(copies.first());
    QVERIFY2(match.hasMatch(), qPrintable(copies.first()));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd-hhmmss"));
    // Both sides are cut to whole seconds before they are compared with the stamp.
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()));
    QVERIFY(stamp <= QDateTime::currentDateTime());
    const QString copyPath = AppPaths::dataFolder() + QLatin1Char('/') + copies.first();
    QCOMPARE(readBytes(copyPath), content);
    QCOMPARE(keptLines.size(), 1);
    QVERIFY(keptLines.first().contains(copyPath));

    // The store is readable now: later writes keep nothing more.
    QVERIFY(Json::appendLocalConfig(namedConfig(QStringLiteral("Next"), 6)));
    Json::deleteLocalConfig(QStringLiteral("New"));
    // Later writes find a readable store, so the list of copies stays as it was.
    QCOMPARE(unreadableCopies(), copies);
}

void TestJsonFile::unreadableCopyNeverOverwritten()
{
    // Earlier copies with the stamps around now are never replaced.
    const QDateTime now = QDateTime::currentDateTime();
    QMap<QString, QByteArray> earlier;
    // Copies are made for the seconds from one before now to three after, which covers the moment
    // of the clear below.
    for (int s = -1; s <= 3; ++s) {
        const QString name = QStringLiteral("tavoLocalConfig.unreadable-%1.json")
                                 .arg(now.addSecs(s).toString(QStringLiteral("yyyyMMdd-hhmmss")));
        const QByteArray bytes = "older copy " + QByteArray::number(s);
        QVERIFY(writeBytes(AppPaths::dataFolder() + QLatin1Char('/') + name, bytes));
        earlier.insert(name, bytes);
    }
    const QByteArray garbage("{ garbage");
    QVERIFY(writeBytes(AppPaths::localConfigPath(), garbage));

    // Clearing rewrites the unreadable file, which first has to be kept.
    Json::clearLocalConfig();
    QCOMPARE(Json::loadFile(), QVariant(QVariantList()));

    const QStringList copies = unreadableCopies();
    QCOMPARE(copies.size(), earlier.size() + 1);
    for (auto it = earlier.constBegin(); it != earlier.constEnd(); ++it)
        QCOMPARE(readBytes(AppPaths::dataFolder() + QLatin1Char('/') + it.key()), it.value());
    QStringList added = copies;
    for (const QString &name : earlier.keys())
        added.removeAll(name);
    QCOMPARE(added.size(), 1);
    // With every stamped name in that window taken, the new copy gets a "-2" suffix instead of
    // replacing an earlier copy.
    QVERIFY2(added.first().endsWith(QStringLiteral("-2.json")), qPrintable(added.first()));
    QCOMPARE(readBytes(AppPaths::dataFolder() + QLatin1Char('/') + added.first()), garbage);
}

void TestJsonFile::unreadableCopyFails()
{
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit");
#else
    // When the unreadable content cannot be kept, it is not replaced either.
    QByteArray garbage(8 * 1024, 'x');
    // Over 8 KiB of garbage, twice the 4 KiB limit set below.
    garbage.prepend("not json ");
    QVERIFY(writeBytes(AppPaths::localConfigPath(), garbage));
    m_env->clearLog();
    {
        FileSizeLimit limit(4 * 1024); // the copy fails, the small new content would fit
        QVERIFY(limit.isActive());
        // Both writes fail at the copy step, before the unreadable content could be replaced.
        QVERIFY(!Json::saveFile(QVariantList()));
        QVERIFY(!Json::appendLocalConfig(TAVO_CONFIG_DATA_NODE()));
    }
    QCOMPARE(TestFiles::storeBytes(), garbage);
    for (const QString &copy : unreadableCopies()) // no partial copy passes for the content
        QCOMPARE(readBytes(AppPaths::dataFolder() + QLatin1Char('/') + copy), garbage);
    const QStringList errors = messagesStartingWith(*m_env, QStringLiteral("Save file: "));
    // One save error for each of the two failed calls.
    QCOMPARE(errors.size(), 2);

    // Once the limit is lifted, the save keeps the content in exactly one copy.
    QVERIFY(Json::saveFile(QVariantList()));
    QCOMPARE(unreadableCopies().size(), 1);
#endif
}

void TestJsonFile::largeUnreadableKept()
{
    // 5 MB that is not JSON: reads as empty, and is kept whole before the
    // first write replaces it.
    QByteArray junk;
    junk.reserve(5 * 1024 * 1024);
    // The fragment repeats until 5 MiB and never closes its brackets, so the whole file fails to
    // parse.
    while (junk.size() < 5 * 1024 * 1024)
        junk.append("{\"name\": \"broken\", \"keys\": [1, 2, 3 ");
    QVERIFY(writeBytes(AppPaths::localConfigPath(), junk));

    QVERIFY(readStore().isEmpty());
    // Reading it logs a parse error.
    QVERIFY(!messagesStartingWith(*m_env, QStringLiteral("error: ")).isEmpty());
    QVERIFY(Json::addLocalConfig(namedConfig(QStringLiteral("Fresh"), 1)));
    const QStringList copies = unreadableCopies();
    QCOMPARE(copies.size(), 1);
    // The copy matches the original byte for byte, all 5 MiB of it.
    QCOMPARE(readBytes(AppPaths::dataFolder() + QLatin1Char('/') + copies.first()), junk);
    QCOMPARE(readStore().size(), 1);
}

// Builds a QCoreApplication without a GUI and runs each slot in declaration order.
QTEST_GUILESS_MAIN(TestJsonFile)
#include "tst_jsonfile.moc"
