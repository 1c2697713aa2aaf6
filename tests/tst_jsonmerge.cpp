// Merging the configurations read from the device into the local store:
// identical ones are not listed twice, colliding different ones move to the
// end under a new name, nothing is lost, and a second merge with the same
// device changes nothing.
#include "app/loghandler.h"
#include "store/json.h"
#include "tests/support/seededconfig.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#endif

namespace {

// A record as the device read gives it: slot index set and the settings
// row's further entry.
TAVO_CONFIG_DATA_NODE readFromSlot(TAVO_CONFIG_DATA_NODE node, int slot)
{
    // Sets the slot index and adds one settings entry derived from duration: its key is (11 << 8)
    // | (duration >> 8) and its controlSort is the low byte. For example, duration 0x1234 gives
    // key 0x0B12 with controlSort 0x34. The comparison ignores an entry that only the first
    // argument has, so this extra entry alone does not make a device record differ from a stored
    // one.
    node.cfgIndex = quint16(slot);
    TAVO_KEY_DATA_NODE settings;
    settings.controlSort = quint16(node.duration & 0xff);
    settings.keyValue = 0;
    node.keys.insert(quint16(11 << 8 | node.duration >> 8), settings);
    return node;
}

// One seeded configuration as it would come back from the given device slot.
TAVO_CONFIG_DATA_NODE deviceConfig(const QString &name, int seed, int slot)
{
    return readFromSlot(SeededConfig::make(name, seed), slot);
}

// "Name:seed" entries as read from slots 0, 1, 2.
QList<TAVO_CONFIG_DATA_NODE> deviceConfigs(const QStringList &entries)
{
    // The slot equals the position in the list, so the first entry is read from slot 0.
    QList<TAVO_CONFIG_DATA_NODE> list = SeededConfig::fromEntries(entries);
    for (int slot = 0; slot < list.size(); ++slot)
        list[slot] = readFromSlot(list.at(slot), slot);
    return list;
}

// Keeps only the "rename " log lines, in the order they were logged, so the merge rows can compare
// them with their renames column.
QStringList renameLines(const TestEnvironment &env)
{
    QStringList lines;
    for (const QString &message : env.logMessages()) {
        if (message.startsWith(QStringLiteral("rename ")))
            lines.append(message);
    }
    return lines;
}

} // namespace

// Each test function and each data row gets a fresh TestEnvironment from init, which cleanup
// destroys, so store contents and log lines never carry over from one row to the next.
class TestJsonMerge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void merge_data();
    void merge();
    void durationDoesNotCount();
    void deviceRecordStoredWhole();
    void failedWriteChangesNothing();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestJsonMerge::initTestCase()
{
    // Installed once for the whole run, before init builds the first environment; the log
    // assertions compare the lines that reach this handler.
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestJsonMerge::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // A failing check here fails the row before its test body runs.
    QVERIFY(m_env->isValid());
}

void TestJsonMerge::cleanup()
{
    // Destroying the environment after every row, including a failed one, is what keeps the rows
    // independent.
    m_env.reset();
}

void TestJsonMerge::merge_data()
{
    // Each entry is "Name:seed". file is the expected store in file order, listed is what the
    // merge hands back in local, and renames are the expected log lines.
    QTest::addColumn<QStringList>("stored"); // empty: no file
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("renames");

    QTest::newRow("identical local not listed")
        << QStringList{"Pen:1", "Draw:5"} << QStringList{"Draw:5"} << QStringList{"Pen:1", "Draw:5"}
        << QStringList{"Pen:1"} << QStringList();
    // The device's Draw takes the colliding local Draw's place in the file, and the local Draw
    // moves to the end as Draw-01. The listed order still follows the old local order, so Draw-01
    // comes before Pen.
    QTest::newRow("different local renamed to the end")
        << QStringList{"Draw:1", "Pen:2"} << QStringList{"Draw:5"} << QStringList{"Draw:5", "Pen:2", "Draw-01:1"}
        << QStringList{"Draw-01:1", "Pen:2"} << QStringList{"rename \"Draw\" to \"Draw-01\""};
    QTest::newRow("two different locals get 01 and 02")
        << QStringList{"Draw:1", "Draw:2"} << QStringList{"Draw:5"} << QStringList{"Draw:5", "Draw-01:1", "Draw-02:2"}
        << QStringList{"Draw-01:1", "Draw-02:2"}
        << QStringList{"rename \"Draw\" to \"Draw-01\"", "rename \"Draw\" to \"Draw-02\""};
    QTest::newRow("identical copy, then a different one")
        << QStringList{"Draw:5", "Draw:2"} << QStringList{"Draw:5"} << QStringList{"Draw:5", "Draw-01:2"}
        << QStringList{"Draw-01:2"} << QStringList{"rename \"Draw\" to \"Draw-01\""};
    QTest::newRow("two identical copies keep one")
        << QStringList{"Draw:5", "Pen:1", "Draw:5"} << QStringList{"Draw:5"} << QStringList{"Draw:5", "Pen:1"}
        << QStringList{"Pen:1"} << QStringList();
    QTest::newRow("new device names appended in slot order")
        << QStringList{"Pen:1"} << QStringList{"Ink:7", "Brush:8", "Sketch:9"}
        << QStringList{"Pen:1", "Ink:7", "Brush:8", "Sketch:9"} << QStringList{"Pen:1"} << QStringList();
    QTest::newRow("three colliding device configurations")
        << QStringList{"A:1", "B:2", "C:3", "P:4"} << QStringList{"A:11", "B:12", "C:13"}
        << QStringList{"A:11", "B:12", "C:13", "P:4", "A-01:1", "B-01:2", "C-01:3"}
        << QStringList{"A-01:1", "B-01:2", "C-01:3", "P:4"}
        << QStringList{"rename \"A\" to \"A-01\"", "rename \"B\" to \"B-01\"", "rename \"C\" to \"C-01\""};
    QTest::newRow("no file yet") << QStringList() << QStringList{"A:1", "B:2", "C:3"}
                                 << QStringList{"A:1", "B:2", "C:3"} << QStringList() << QStringList();
    // Draw-01 is already stored, so the moved copy takes the next free number, 02.
    QTest::newRow("new name already stored")
        << QStringList{"Draw:1", "Draw-01:3"} << QStringList{"Draw:5"}
        << QStringList{"Draw:5", "Draw-01:3", "Draw-02:1"} << QStringList{"Draw-02:1", "Draw-01:3"}
        << QStringList{"rename \"Draw\" to \"Draw-02\""};
    // The device's Draw-01 would otherwise overwrite the moved configuration.
    QTest::newRow("new name avoids a device name")
        << QStringList{"Draw:1"} << QStringList{"Draw:5", "Draw-01:6"}
        << QStringList{"Draw:5", "Draw-02:1", "Draw-01:6"} << QStringList{"Draw-02:1"}
        << QStringList{"rename \"Draw\" to \"Draw-02\""};
    // Equal to either of them is already there: no copy at every merge.
    QTest::newRow("device holds a name twice") << QStringList{"Dup:6"} << QStringList{"Dup:5", "Dup:6"}
                                               << QStringList{"Dup:6"} << QStringList() << QStringList();
    // The 16-byte name is cut to 9 bytes plus "..", so with "-01" the new name is 14 bytes.
    QTest::newRow("long name renamed") << QStringList{"MyLongConfigName:1"} << QStringList{"MyLongConfigName:2"}
                                       << QStringList{"MyLongConfigName:2", "MyLongCon..-01:1"}
                                       << QStringList{"MyLongCon..-01:1"}
                                       << QStringList{"rename \"MyLongConfigName\" to \"MyLongCon..-01\""};
    QTest::newRow("no device configurations: everything listed")
        << QStringList{"A:1", "B:2"} << QStringList() << QStringList{"A:1", "B:2"} << QStringList{"A:1", "B:2"}
        << QStringList();
}

void TestJsonMerge::merge()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, device);
    QFETCH(QStringList, file);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, renames);

    // An empty stored column writes nothing, so the merge starts without a store file.
    if (!stored.isEmpty())
        QVERIFY(SeededConfig::storeEntries(stored));
    const QByteArray before = TestFiles::storeBytes();
    // The log is cleared after seeding and building the device list, so only the merge's own lines
    // are checked.
    const QList<TAVO_CONFIG_DATA_NODE> fromDevice = deviceConfigs(device);
    m_env->clearLog();

    QList<TAVO_CONFIG_DATA_NODE> local;
    // local starts empty and the merge fills it with the stored configurations that are not the
    // device's.
    Json::mergeConfig(fromDevice, local);
    QCOMPARE(SeededConfig::storedEntries(), file);
    QCOMPARE(SeededConfig::entriesOf(local), listed);
    QCOMPARE(renameLines(*m_env), renames);
    // With nothing from the device, the file must stay byte for byte as it was, so it is not
    // rewritten.
    if (device.isEmpty())
        QCOMPARE(TestFiles::storeBytes(), before);

    // The next connection to the same device changes nothing and lists the
    // stored configurations that are not the device's, in file order.
    const QByteArray after = TestFiles::storeBytes();
    m_env->clearLog();
    QList<TAVO_CONFIG_DATA_NODE> again;
    Json::mergeConfig(fromDevice, again);
    QCOMPARE(TestFiles::storeBytes(), after);
    QVERIFY(renameLines(*m_env).isEmpty());
    QStringList others;
    // Entries are compared as "Name:seed" strings. In the row where Draw:5 replaces a different
    // local Draw, file Draw:5, Pen:2, Draw-01:1 with device Draw:5 gives Pen:2, Draw-01:1.
    for (const QString &entry : file) {
        if (!device.contains(entry))
            others.append(entry);
    }
    // On this second pass the listed order is the file order, unlike the first merge.
    QCOMPARE(SeededConfig::entriesOf(again), others);
}

void TestJsonMerge::durationDoesNotCount()
{
    // A local copy that differs from the device's only in duration is the
    // same configuration: not renamed, replaced by the device's values.
    TAVO_CONFIG_DATA_NODE local = SeededConfig::make(QStringLiteral("Draw"), 5);
    // Only the duration differs from the device's Draw:5.
    local.duration = 999;
    // Overwrites the store with this single configuration.
    QVERIFY(Json::saveFile(QVariantList{Json::configToVariant(local)}));
    QList<TAVO_CONFIG_DATA_NODE> listed;
    Json::mergeConfig({deviceConfig(QStringLiteral("Draw"), 5, 1)}, listed);
    // An empty result means the local copy counted as the device's configuration.
    QVERIFY(listed.isEmpty());
    QCOMPARE(SeededConfig::storedEntries(), QStringList{"Draw:5"});

    // A differing comment makes it another configuration.
    local = SeededConfig::make(QStringLiteral("Draw"), 5);
    // Any difference in a comment is enough for the comparison to see another configuration.
    local.keys[1795].comment = QStringLiteral("mine");
    QVERIFY(Json::saveFile(QVariantList{Json::configToVariant(local)}));
    Json::mergeConfig({deviceConfig(QStringLiteral("Draw"), 5, 1)}, listed);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().name, QStringLiteral("Draw-01"));
    QCOMPARE(listed.first().keys.value(1795).comment, QStringLiteral("mine"));
    // The device's Draw keeps the first position and the local copy is moved after it under the
    // new name.
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"Draw:5", "Draw-01:?"}));
}

void TestJsonMerge::deviceRecordStoredWhole()
{
    // Device configurations are stored as read, the settings entry included;
    // the slot index is not stored.
    QList<TAVO_CONFIG_DATA_NODE> listed;
    // No store file exists yet, so the three device records become the whole file.
    Json::mergeConfig(deviceConfigs({"A:1", "B:2", "C:3"}), listed);
    const QJsonArray file = QJsonDocument::fromJson(TestFiles::storeBytes()).array();
    QCOMPARE(file.size(), 3);
    for (const QJsonValue &element : file) {
        const QJsonObject object = element.toObject();
        // The count includes the settings entry that readFromSlot added.
        QCOMPARE(object.value(QStringLiteral("keys")).toArray().size(), 28);
        // The slot index is not written.
        QVERIFY(!object.contains(QStringLiteral("cfgIndex")));
    }
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"A:1", "B:2", "C:3"}));
}

void TestJsonMerge::failedWriteChangesNothing()
{
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit");
#else
    // The merge is written once: when that fails, the file holds neither the
    // renamed copy nor any device configuration.
    QVERIFY(SeededConfig::storeEntries({"Draw:1", "Pen:2"}));
    const QByteArray before = TestFiles::storeBytes();
    QList<TAVO_CONFIG_DATA_NODE> listed;
    {
        // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending
        // the process.
        const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limited = old;
        // The soft limit allows only 512 bytes beyond the current file, and the test relies on the
        // merged content being larger than that.
        limited.rlim_cur = rlim_t(before.size() + 512);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        Json::mergeConfig(deviceConfigs({"Draw:5", "Ink:6"}), listed);
        // The old limit and handler are restored before the checks, so later writes in this and
        // other tests are not limited.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }
    // The failed write left the old file exactly as it was.
    QCOMPARE(TestFiles::storeBytes(), before);
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"Draw:1", "Pen:2"}));

    // Once it can be written, the same merge goes through.
    Json::mergeConfig(deviceConfigs({"Draw:5", "Ink:6"}), listed);
    // The device's Draw replaces the local Draw in place, Pen stays, the local Draw moves to the
    // end as Draw-01, and the new Ink comes last.
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"Draw:5", "Pen:2", "Draw-01:1", "Ink:6"}));
#endif
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestJsonMerge)
#include "tst_jsonmerge.moc"
