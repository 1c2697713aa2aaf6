// The store operations: capacity, lookups by name, where add, append, edit
// and delete act, the comparison of two configurations and the choice of a
// free name.
#include "app/loghandler.h"
#include "model/apppaths.h"
#include "store/json.h"
#include "tests/support/seededconfig.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"

#include <QFile>
#include <QtTest>

#include <memory>

// As in the merge tests, init and cleanup give every test function and every data row its own
// TestEnvironment.
class TestJsonOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullConfigNum_data();
    void fullConfigNum();
    void lookup_data();
    void lookup();
    void lookupWithoutName();
    void writePosition_data();
    void writePosition();
    void editLogsItsSteps();
    void deleteConfig_data();
    void deleteConfig();
    void clear();
    void isSameConfig_data();
    void isSameConfig();
    void rename_data();
    void rename();
    void renamePastNinetyNine();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestJsonOperations::initTestCase()
{
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestJsonOperations::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
}

void TestJsonOperations::cleanup()
{
    m_env.reset();
}

void TestJsonOperations::fullConfigNum_data()
{
    // Otherwise count configurations are stored, named C0, C1, … with seed equal to their index.
    QTest::addColumn<int>("count"); // -1: no file at all
    QTest::addColumn<bool>("full");
    QTest::newRow("no file") << -1 << false;
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("99 leave room for one") << 99 << false;
    QTest::newRow("100 are full") << 100 << true;
    // Full means 100 or more, not exactly 100, so a store that grew past the cap still counts as
    // full.
    QTest::newRow("101 after merges") << 101 << true;
}

void TestJsonOperations::fullConfigNum()
{
    QFETCH(int, count);
    QFETCH(bool, full);
    if (count >= 0) {
        QList<TAVO_CONFIG_DATA_NODE> list;
        for (int i = 0; i < count; ++i)
            list.append(SeededConfig::make(QStringLiteral("C%1").arg(i), i));
        QVERIFY(SeededConfig::store(list));
    }
    m_env->clearLog();
    QCOMPARE(Json::fullConfigNum(), full);
    // With no file the logged count is 0, because qMax turns -1 into 0.
    QVERIFY(m_env->logMessages().contains(QStringLiteral("config num %1").arg(qMax(count, 0))));
}

void TestJsonOperations::lookup_data()
{
    QTest::addColumn<QString>("name");
    // The expected position in the file, or -1. A match must be exact and case-sensitive, nothing
    // is trimmed, and the first occurrence wins.
    QTest::addColumn<int>("index");
    // Stored: "Pen", "pen", "Pen", "", " Pen", "画笔"
    QTest::newRow("first of two equal names") << "Pen" << 0;
    QTest::newRow("case counts") << "pen" << 1;
    QTest::newRow("other case not stored") << "PEN" << -1;
    QTest::newRow("leading space counts") << " Pen" << 4;
    QTest::newRow("no trimming") << "Pen " << -1;
    QTest::newRow("empty name") << "" << 3;
    QTest::newRow("multi-byte name") << QStringLiteral("画笔") << 5;
    QTest::newRow("not stored") << "Ink" << -1;
}

void TestJsonOperations::lookup()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    // ":4" stores an empty name at index 3.
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "pen:2", "Pen:3", ":4", " Pen:5", QStringLiteral("画笔:6")}));
    QCOMPARE(Json::findLocalConfig(name), index);
    QCOMPARE(Json::existLocalConfig(name), index != -1);

    // With no file nothing is found.
    QVERIFY(QFile::remove(AppPaths::localConfigPath()));
    // Once the file is removed, every name is reported as absent.
    QCOMPARE(Json::findLocalConfig(name), -1);
    QCOMPARE(Json::existLocalConfig(name), false);
}

void TestJsonOperations::lookupWithoutName()
{
    // An element without "name" counts as named "".
    QFile file(AppPaths::localConfigPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Element 1 has no "name" key, and element 2 has an explicit "".
    file.write(R"([{"name": "A"}, {"keys": []}, {"name": ""}])");
    file.close();
    // The result is 1 rather than 2: the element without a name matches first.
    QCOMPARE(Json::findLocalConfig(QString()), 1);
    QVERIFY(Json::existLocalConfig(QString()));
}

void TestJsonOperations::writePosition_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("operation");
    // Edit uses oldName to find the entry to replace. The written entry is a "Name:seed" string,
    // and add and append find it by its own name.
    QTest::addColumn<QString>("oldName"); // edit only
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("expected");

    const QStringList abc = {"A:1", "B:2", "C:3"};
    // Add puts a new name first and append puts it last. Both replace the first entry of the same
    // name in place.
    QTest::newRow("add new goes first") << abc << "add"
                                        << ""
                                        << "D:4" << QStringList{"D:4", "A:1", "B:2", "C:3"};
    QTest::newRow("add existing replaces in place") << abc << "add"
                                                    << ""
                                                    << "B:9" << QStringList{"A:1", "B:9", "C:3"};
    QTest::newRow("add to an empty store") << QStringList() << "add"
                                           << ""
                                           << "D:4" << QStringList{"D:4"};
    QTest::newRow("add replaces the first of two") << QStringList{"A:1", "B:2", "A:3"} << "add"
                                                   << ""
                                                   << "A:9" << QStringList{"A:9", "B:2", "A:3"};
    QTest::newRow("append new goes last") << abc << "append"
                                          << ""
                                          << "D:4" << QStringList{"A:1", "B:2", "C:3", "D:4"};
    QTest::newRow("append existing replaces in place") << abc << "append"
                                                       << ""
                                                       << "A:9" << QStringList{"A:9", "B:2", "C:3"};
    QTest::newRow("append to an empty store") << QStringList() << "append"
                                              << ""
                                              << "D:4" << QStringList{"D:4"};
    // Edit finds the entry by oldName alone, since the old configuration it is passed has seed 0
    // while the stored B has seed 2. The new values go into that position, even under another
    // name.
    QTest::newRow("edit keeps the position") << abc << "edit"
                                             << "B"
                                             << "B:9" << QStringList{"A:1", "B:9", "C:3"};
    QTest::newRow("edit renames in place") << abc << "edit"
                                           << "C"
                                           << "X:9" << QStringList{"A:1", "B:2", "X:9"};
    // When oldName is not stored, edit appends like append does.
    QTest::newRow("edit of a name not stored appends") << abc << "edit"
                                                       << "Q"
                                                       << "X:9" << QStringList{"A:1", "B:2", "C:3", "X:9"};
    QTest::newRow("edit of the first of two") << QStringList{"A:1", "B:2", "A:3"} << "edit"
                                              << "A"
                                              << "Z:9" << QStringList{"Z:9", "B:2", "A:3"};
}

void TestJsonOperations::writePosition()
{
    QFETCH(QStringList, initial);
    QFETCH(QString, operation);
    QFETCH(QString, oldName);
    QFETCH(QString, written);
    QFETCH(QStringList, expected);

    if (!initial.isEmpty())
        QVERIFY(SeededConfig::storeEntries(initial));
    const TAVO_CONFIG_DATA_NODE node = SeededConfig::fromEntries({written}).first();
    bool result = false;
    if (operation == QLatin1String("add"))
        result = Json::addLocalConfig(node);
    else if (operation == QLatin1String("append"))
        result = Json::appendLocalConfig(node);
    else
        result = Json::editLocalConfig(SeededConfig::make(oldName, 0), node);
    QVERIFY(result);
    QCOMPARE(SeededConfig::storedEntries(), expected);
}

void TestJsonOperations::editLogsItsSteps()
{
    QVERIFY(SeededConfig::storeEntries({"A:1", "B:2"}));
    m_env->clearLog();
    QVERIFY(Json::editLocalConfig(SeededConfig::make(QStringLiteral("B"), 2),
                                  SeededConfig::make(QStringLiteral("Bee"), 2)));
    QVERIFY(Json::editLocalConfig(SeededConfig::make(QStringLiteral("Gone"), 0),
                                  SeededConfig::make(QStringLiteral("New"), 3)));
    const QStringList messages = m_env->logMessages();
    // Each edit logs its names and then "find result" with two spaces before the index it found,
    // or -1.
    QCOMPARE(messages,
             (QStringList{QStringLiteral("edit config \"B\" to \"Bee\""), QStringLiteral("find result  1"),
                          QStringLiteral("edit config \"Gone\" to \"New\""), QStringLiteral("find result  -1")}));
    // Gone was not found, so New was appended at the end.
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"A:1", "Bee:2", "New:3"}));
}

void TestJsonOperations::deleteConfig_data()
{
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    // Only the first match is deleted, and names are case-sensitive, so "b" matches nothing.
    QTest::newRow("only the first of a duplicated name")
        << QStringList{"A:1", "B:2", "A:3", "C:4"} << "A" << QStringList{"B:2", "A:3", "C:4"};
    QTest::newRow("the last one") << QStringList{"A:1", "B:2"} << "B" << QStringList{"A:1"};
    QTest::newRow("name not stored") << QStringList{"A:1", "B:2"} << "b" << QStringList{"A:1", "B:2"};
    QTest::newRow("the only one") << QStringList{"A:1"} << "A" << QStringList();
}

void TestJsonOperations::deleteConfig()
{
    QFETCH(QStringList, initial);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    QVERIFY(SeededConfig::storeEntries(initial));
    const QByteArray before = TestFiles::storeBytes();
    Json::deleteLocalConfig(name);
    QCOMPARE(SeededConfig::storedEntries(), expected);
    // When nothing was deleted, the file is not rewritten.
    if (expected == initial)
        QCOMPARE(TestFiles::storeBytes(), before);
}

void TestJsonOperations::clear()
{
    QVERIFY(SeededConfig::storeEntries({"A:1", "B:2"}));
    Json::clearLocalConfig();
    // Clearing writes exactly an empty JSON array followed by a newline.
    QCOMPARE(TestFiles::storeBytes(), QByteArray("[\n]\n"));
    QVERIFY(!Json::existLocalConfig(QStringLiteral("A")));

    // With no file it writes the empty array as well.
    QVERIFY(QFile::remove(AppPaths::localConfigPath()));
    // With no file, clearing creates it with the same content.
    Json::clearLocalConfig();
    QCOMPARE(TestFiles::storeBytes(), QByteArray("[\n]\n"));
}

void TestJsonOperations::isSameConfig_data()
{
    // The rows pass a first and then b; the order matters for the extra-entry rows.
    QTest::addColumn<TAVO_CONFIG_DATA_NODE>("a");
    QTest::addColumn<TAVO_CONFIG_DATA_NODE>("b");
    QTest::addColumn<bool>("same");

    const TAVO_CONFIG_DATA_NODE base = SeededConfig::make(QStringLiteral("Draw"), 5);
    // changed is reset from base before each row, so every row differs in a single field.
    TAVO_CONFIG_DATA_NODE changed;

    QTest::newRow("equal") << base << base << true;
    changed = base;
    changed.duration = 999;
    // Duration is left out of the comparison.
    QTest::newRow("duration differs") << base << changed << true;
    changed = base;
    changed.cfgIndex = 2;
    // cfgIndex is left out as well; in this row the changed copy is passed first.
    QTest::newRow("cfgIndex differs") << changed << base << true;
    changed = base;
    changed.keys[2051].comment = QStringLiteral("note");
    QTest::newRow("one comment differs") << base << changed << false;
    changed = base;
    changed.keys[1].comment = QStringLiteral("Seed 5");
    // Comments compare case-sensitively.
    QTest::newRow("comment differs in case") << base << changed << false;
    changed = base;
    changed.keys[771].controlSort = 8;
    QTest::newRow("modifiers differ") << base << changed << false;
    changed = base;
    changed.keys[1795].keyValue = 0;
    QTest::newRow("key code differs") << base << changed << false;
    changed = base;
    changed.name = QStringLiteral("draw");
    QTest::newRow("name differs") << base << changed << false;
    changed = base;
    changed.macmode = 1;
    QTest::newRow("mac mode differs") << base << changed << false;
    TAVO_CONFIG_DATA_NODE flagged = changed;
    flagged.macmode = 2;
    // macmode 1 and 2 compare equal, but 0 and 1 do not.
    QTest::newRow("mac mode set either way") << flagged << changed << true;

    // The device's record has one further entry; the file's does not.
    TAVO_CONFIG_DATA_NODE device = base;
    device.keys.insert(quint16(11 << 8), TAVO_KEY_DATA_NODE{200, 0, QString()});
    // The comparison is one-sided: an entry present only in a is ignored, but one present only in
    // b counts unless it is default-constructed.
    QTest::newRow("extra entry in a only") << device << base << true;
    QTest::newRow("extra entry in b, a lacks it") << base << device << false;
    TAVO_CONFIG_DATA_NODE emptyExtra = base;
    emptyExtra.keys.insert(quint16(11 << 8), TAVO_KEY_DATA_NODE());
    QTest::newRow("empty extra entry in b") << base << emptyExtra << true;
}

void TestJsonOperations::isSameConfig()
{
    QFETCH(TAVO_CONFIG_DATA_NODE, a);
    QFETCH(TAVO_CONFIG_DATA_NODE, b);
    QFETCH(bool, same);
    QCOMPARE(Json::isSameConfig(a, b), same);
}

void TestJsonOperations::rename_data()
{
    // stored holds the names already in the file, each saved with seed 1, and expected is the name
    // rename returns.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free name stays") << QStringList{"Ink"} << "Pen"
                                     << "Pen";
    QTest::newRow("empty store") << QStringList() << "Pen"
                                 << "Pen";
    // A taken name gets "-NN", starting at 01 and taking the lowest free number.
    QTest::newRow("taken: first number") << QStringList{"Pen"} << "Pen"
                                         << "Pen-01";
    QTest::newRow("first number taken too") << QStringList{"Pen", "Pen-01"} << "Pen"
                                            << "Pen-02";
    // 01 and 02 are taken, so the free 03 is used even though 04 exists.
    QTest::newRow("gap is used") << QStringList{"Pen", "Pen-02", "Pen-01", "Pen-04"} << "Pen"
                                 << "Pen-03";
    QTest::newRow("11 bytes keep the whole name") << QStringList{"ABCDEFGHIJK"} << "ABCDEFGHIJK"
                                                  << "ABCDEFGHIJK-01";
    // A name longer than 11 UTF-8 bytes is cut to at most 9 bytes and followed by "..", so with
    // "-NN" it is 14 bytes. "ABCDEFGHIJKL" is 12 bytes, so it becomes "ABCDEFGHI" + ".." + "-01".
    QTest::newRow("12 bytes are shortened") << QStringList{"ABCDEFGHIJKL"} << "ABCDEFGHIJKL"
                                            << "ABCDEFGHI..-01";
    // The free number is looked up on the shortened name: MyLongCon..-01 is taken, so the result
    // is -02.
    QTest::newRow("long name") << QStringList{"MyLongConfigName", "MyLongCon..-01"} << "MyLongConfigName"
                               << "MyLongCon..-02";
    QTest::newRow("empty name") << QStringList{""} << ""
                                << "-01";
    // Multi-byte names are cut between characters, never inside one.
    QTest::newRow("11 bytes of Chinese and Latin")
        << QStringList{QStringLiteral("铅笔钢AB")} << QStringLiteral("铅笔钢AB") << QStringLiteral("铅笔钢AB-01");
    // 5 characters of 3 bytes each make 15 bytes, and the first 3 characters fill exactly 9.
    QTest::newRow("Chinese, 15 bytes") << QStringList{QStringLiteral("铅笔钢笔画")} << QStringLiteral("铅笔钢笔画")
                                       << QStringLiteral("铅笔钢..-01");
    // "AB" plus two characters is 8 bytes. A third would reach 11, so the cut stops at 8.
    QTest::newRow("cut would split a character")
        << QStringList{QStringLiteral("AB铅笔钢笔")} << QStringLiteral("AB铅笔钢笔") << QStringLiteral("AB铅笔..-01");
    // Cyrillic letters are 2 bytes each, and "Прив" is 8; the next letter would make 10.
    QTest::newRow("two-byte letters") << QStringList{QStringLiteral("Привет мир")} << QStringLiteral("Привет мир")
                                      << QStringLiteral("Прив..-01");
    // "Pen" plus one 4-byte emoji is 7 bytes, and a second emoji would reach 11, over the 9-byte
    // cut.
    QTest::newRow("emoji stays whole") << QStringList{QStringLiteral("Pen\U0001F58C\U0001F58C\U0001F58C")}
                                       << QStringLiteral("Pen\U0001F58C\U0001F58C\U0001F58C")
                                       << QStringLiteral("Pen\U0001F58C..-01");
}

void TestJsonOperations::rename()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QStringList entries;
    for (const QString &storedName : stored)
        entries.append(storedName + QStringLiteral(":1"));
    QVERIFY(SeededConfig::storeEntries(entries));
    const QByteArray before = TestFiles::storeBytes();
    m_env->clearLog();

    const QString result = Json::rename(name);
    QCOMPARE(result, expected);
    QVERIFY(!result.contains(QChar(QChar::ReplacementCharacter)));
    // None of these rows gives more than 14 bytes. Past 99 the number grows to three digits, so
    // the longer limit does not apply there.
    QVERIFY(result.toUtf8().size() <= 14);
    // rename only reads the store.
    QCOMPARE(TestFiles::storeBytes(), before); // looking for a name writes nothing

    const QStringList messages = m_env->logMessages();
    // Both log lines give the name, its QString length in UTF-16 units and its UTF-8 byte count,
    // followed by an empty message. For "Pen" followed by three emoji that is 9 and 15.
    const QStringList expectedLog = {
        QStringLiteral("oldname \"%1\" %2 %3").arg(name).arg(name.size()).arg(name.toUtf8().size()),
        QStringLiteral("newname \"%1\" %2 %3").arg(expected).arg(expected.size()).arg(expected.toUtf8().size()),
        QString()};
    QCOMPARE(messages, expectedLog);
}

void TestJsonOperations::renamePastNinetyNine()
{
    // Pen-01 to Pen-99 and ABCDEFGHI..-01 to -99 are all taken, so both names need a three-digit
    // number.
    QStringList entries = {"Pen:1", "ABCDEFGHIJKL:1"};
    for (int n = 1; n <= 99; ++n) {
        // Pads the number to two digits with zeros, so 1 becomes "01".
        entries.append(QStringLiteral("Pen-%1:1").arg(n, 2, 10, QLatin1Char('0')));
        entries.append(QStringLiteral("ABCDEFGHI..-%1:1").arg(n, 2, 10, QLatin1Char('0')));
    }
    QVERIFY(SeededConfig::storeEntries(entries));
    QCOMPARE(Json::rename(QStringLiteral("Pen")), QStringLiteral("Pen-100"));
    // The shortened part stays 9 bytes plus "..", so "-100" gives a 15-byte name.
    QCOMPARE(Json::rename(QStringLiteral("ABCDEFGHIJKL")), QStringLiteral("ABCDEFGHI..-100"));
}

QTEST_GUILESS_MAIN(TestJsonOperations)
#include "tst_jsonoperations.moc"
