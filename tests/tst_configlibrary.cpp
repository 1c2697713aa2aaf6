// The library of configurations: the store read once and kept in memory,
// the keypad's configurations merged into it and the rest listed, every
// change written through one place, a failed write taken back and reported,
// the local list's current row after a removal, the presets after a reset
// with a copy of what the store held, and a configuration kept that did not
// reach the keypad.

#include "app/loghandler.h"
#include "controller/configlibrary.h"
#include "model/apppaths.h"
#include "store/defaultconfigdata.h"
#include "store/json.h"
#include "tests/support/seededconfig.h"
#include "tests/support/storefault.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"
#include "tests/support/warningcatcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

TAVO_CONFIG_DATA_NODE config(const QString &entry)
{
    return SeededConfig::fromEntries({entry}).first();
}

} // namespace

Q_DECLARE_METATYPE(StoreFault::Kind)

class TestConfigLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storeIsReadOnce();
    void mergeListsWhatDiffersFromTheKeypad();
    void newConfigurationComesFirst();
    void editsKeepTheirPlace_data();
    void editsKeepTheirPlace();
    void removeSelectsTheRowAbove_data();
    void removeSelectsTheRowAbove();
    void failedWriteIsTakenBackAndReported_data();
    void failedWriteIsTakenBackAndReported();
    void restoringPresetsKeepsACopyFirst();
    void restoringOnThePoolOverAChangedStore();
    void keptConfigurationAvoidsTakenNames();
    void replaceStoreKeepsExactlyThose();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

namespace {

// A restore of the presets on the pool and how it ended: whether it
// worked, and the copy of the old list (empty when there was none or it
// failed).
struct PoolRestore
{
    bool finished = false;
    bool restored = false;
    QString kept;

    void start(ConfigLibrary &library, const QList<TAVO_CONFIG_DATA_NODE> &presets)
    {
        library.restorePresetsInBackground(presets, [this](bool ok, const QString &copy) {
            finished = true;
            restored = ok;
            kept = copy;
        });
    }
    // Whether it ended, and worked, within 5 s.
    bool wait()
    {
        QElapsedTimer clock;
        clock.start();
        while (!finished && clock.elapsed() < 5000)
            QTest::qWait(5);
        return finished && restored;
    }
};

bool restoreAndWait(ConfigLibrary &library, const QList<TAVO_CONFIG_DATA_NODE> &presets, QString *keptCopy)
{
    PoolRestore restore;
    restore.start(library, presets);
    const bool ok = restore.wait();
    *keptCopy = restore.kept;
    return ok;
}

} // namespace

void TestConfigLibrary::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestConfigLibrary::cleanup()
{
    qInstallMessageHandler(nullptr);
    m_env.reset();
}

void TestConfigLibrary::storeIsReadOnce()
{
    // No file yet: each read of it would log its own "open file" line.
    ConfigLibrary library;
    QCOMPARE(library.storedCount(), 0);
    QVERIFY(!library.isNameTaken(QStringLiteral("Pen")));
    QVERIFY(!library.isFull());
    QVERIFY(library.storedConfigs().isEmpty());
    library.mergeDeviceConfigs({});
    QVERIFY(library.addConfig(config(QStringLiteral("Pen:1"))));
    QVERIFY(library.isNameTaken(QStringLiteral("Pen")));
    int opens = 0;
    for (const QString &message : m_env->logMessages())
        opens += message.startsWith(QStringLiteral("open file ")) ? 1 : 0;
    QCOMPARE(opens, 1);
    QCOMPARE(SeededConfig::storedEntries(), QStringList{"Pen:1"});

    // What the file held when the library was made is what it works on.
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2"}));
    ConfigLibrary later;
    QCOMPARE(later.storedCount(), 2);
    QCOMPARE(SeededConfig::entriesOf(later.storedConfigs()), (QStringList{"Pen:1", "Ink:2"}));
}

void TestConfigLibrary::mergeListsWhatDiffersFromTheKeypad()
{
    // Draw is on the keypad as it is stored; Pen collides with a different
    // keypad configuration; Ink is only stored.
    QVERIFY(SeededConfig::storeEntries({"Draw:1", "Pen:2", "Ink:3"}));
    ConfigLibrary library;
    ConfigListModel *local = library.localModel();
    QSignalSpy reset(local, &QAbstractItemModel::modelReset);

    QVERIFY(library.mergeDeviceConfigs(SeededConfig::fromEntries({"Draw:1", "Pen:9", "Krita:4"})));

    QCOMPARE(reset.count(), 1);
    QCOMPARE(SeededConfig::entriesOf(local->configs()), (QStringList{"Pen-01:2", "Ink:3"}));
    QCOMPARE(local->currentRow(), 0);
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"Draw:1", "Pen:9", "Ink:3", "Pen-01:2", "Krita:4"}));
    QCOMPARE(SeededConfig::entriesOf(library.storedConfigs()), SeededConfig::storedEntries());
    // The keypad's list is the window's to fill; the merge leaves it.
    QCOMPARE(library.deviceModel()->rowCount(), 0);

    // Nothing to list: no current row.
    QVERIFY(SeededConfig::storeEntries({}));
    ConfigLibrary empty;
    QVERIFY(empty.mergeDeviceConfigs(SeededConfig::fromEntries({"Krita:4"})));
    QCOMPARE(empty.localModel()->rowCount(), 0);
    QCOMPARE(empty.localModel()->currentRow(), -1);
    QCOMPARE(SeededConfig::storedEntries(), QStringList{"Krita:4"});
}

void TestConfigLibrary::newConfigurationComesFirst()
{
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2"}));
    ConfigLibrary library;
    library.mergeDeviceConfigs({});
    library.localModel()->setCurrentRow(1);

    QVERIFY(library.addConfig(config(QStringLiteral("Fresh:5"))));
    QCOMPARE(library.localModel()->names(), (QStringList{"Fresh", "Pen", "Ink"}));
    QCOMPARE(library.localModel()->currentRow(), 0);
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"Fresh:5", "Pen:1", "Ink:2"}));
}

void TestConfigLibrary::editsKeepTheirPlace_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("row"); // the row the edit began on
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QStringList>("storedAfter");
    QTest::addColumn<QStringList>("listedAfter");

    QTest::newRow("local, renamed in place")
        << true << 0 << "Pen" << QStringList{"Brush:7", "Ink:2"} << QStringList{"Brush", "Ink"};
    QTest::newRow("local, its row moved since the edit began")
        << true << 1 << "Pen" << QStringList{"Brush:7", "Ink:2"} << QStringList{"Brush", "Ink"};
    QTest::newRow("keypad's copy, renamed in place")
        << false << 0 << "Pen" << QStringList{"Brush:7", "Ink:2"} << QStringList{"Pen", "Ink"};
    QTest::newRow("keypad's, without a stored copy: appended")
        << false << 0 << "Krita" << QStringList{"Pen:1", "Ink:2", "Brush:7"} << QStringList{"Pen", "Ink"};
}

void TestConfigLibrary::editsKeepTheirPlace()
{
    QFETCH(bool, local);
    QFETCH(int, row);
    QFETCH(QString, oldName);
    QFETCH(QStringList, storedAfter);
    QFETCH(QStringList, listedAfter);

    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2"}));
    ConfigLibrary library;
    library.mergeDeviceConfigs({});
    TAVO_CONFIG_DATA_NODE old = config(QStringLiteral("Pen:1"));
    old.name = oldName;
    const TAVO_CONFIG_DATA_NODE edited = config(QStringLiteral("Brush:7"));
    if (local)
        QVERIFY(library.editLocalConfig(row, old, edited));
    else
        QVERIFY(library.editStoredConfig(old, edited));

    QCOMPARE(SeededConfig::storedEntries(), storedAfter);
    QCOMPARE(library.localModel()->names(), listedAfter);
}

void TestConfigLibrary::removeSelectsTheRowAbove_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("storedOnly"); // in the store but not listed
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::addColumn<int>("currentAfter"); // -1: no current row
    QTest::addColumn<QStringList>("storedAfter");

    const QStringList five = {"A1", "B2", "C3", "D4", "E5"};
    QTest::newRow("row 0 selects the new row 0")
        << five << QStringList() << 0 << "A1" << QStringList{"B2", "C3", "D4", "E5"} << 0
        << QStringList{"B2", "C3", "D4", "E5"};
    QTest::newRow("row 3 selects row 2") << five << QStringList() << 3 << "D4" << QStringList{"A1", "B2", "C3", "E5"}
                                         << 2 << QStringList{"A1", "B2", "C3", "E5"};
    QTest::newRow("last row selects the one above")
        << five << QStringList() << 4 << "E5" << QStringList{"A1", "B2", "C3", "D4"} << 3
        << QStringList{"A1", "B2", "C3", "D4"};
    QTest::newRow("name on no row still leaves the store, selection one up")
        << five << QStringList{"Ghost"} << 3 << "Ghost" << five << 2 << five;
    QTest::newRow("unknown name with row 0 current keeps row 0")
        << five << QStringList() << 0 << "Nobody" << five << 0 << five;
    QTest::newRow("the only one leaves no current row")
        << QStringList{"Solo"} << QStringList() << 0 << "Solo" << QStringList() << -1 << QStringList();
}

void TestConfigLibrary::removeSelectsTheRowAbove()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, storedOnly);
    QFETCH(int, currentRow);
    QFETCH(QString, removed);
    QFETCH(QStringList, listedAfter);
    QFETCH(int, currentAfter);
    QFETCH(QStringList, storedAfter);

    QStringList entries;
    for (const QString &name : listed + storedOnly)
        entries << name + QStringLiteral(":1");
    QVERIFY(SeededConfig::storeEntries(entries));
    ConfigLibrary library;
    library.appendLocalConfigs(SeededConfig::fromEntries(entries.mid(0, listed.size())));
    library.localModel()->setCurrentRow(currentRow);

    QVERIFY(library.removeConfig(removed));

    QCOMPARE(library.localModel()->names(), listedAfter);
    QCOMPARE(library.localModel()->currentRow(), currentAfter);
    QStringList stored;
    for (const TAVO_CONFIG_DATA_NODE &config : library.storedConfigs())
        stored << config.name;
    QCOMPARE(stored, storedAfter);
    QCOMPARE(SeededConfig::storedEntries().size(), storedAfter.size());
}

void TestConfigLibrary::failedWriteIsTakenBackAndReported_data()
{
    QTest::addColumn<StoreFault::Kind>("fault");
    QTest::addColumn<QString>("operation");
    const QList<QPair<const char *, StoreFault::Kind>> faults{
        {"folder not writable", StoreFault::Kind::FolderNotWritable},
        {"write cut short", StoreFault::Kind::WriteCutShort}};
    for (const auto &fault : faults) {
        for (const char *operation : {"add", "edit local", "edit stored", "remove", "replace", "merge",
                                      "restore presets", "restore presets on the pool", "keep"})
            QTest::addRow("%s, %s", fault.first, operation) << fault.second << QString::fromLatin1(operation);
    }
}

void TestConfigLibrary::failedWriteIsTakenBackAndReported()
{
    QFETCH(StoreFault::Kind, fault);
    QFETCH(QString, operation);
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2", "Dev:3"}));
    const QString path = AppPaths::localConfigPath();
    const QByteArray before = TestFiles::storeBytes();
    ConfigLibrary library;
    library.mergeDeviceConfigs({});
    library.localModel()->setCurrentRow(1);
    const QStringList listed = library.localModel()->names();
    const QList<TAVO_CONFIG_DATA_NODE> stored = library.storedConfigs();
    QSignalSpy failed(&library, &ConfigLibrary::storeWriteFailed);

    bool done = true;
    QString keptCopy;
    {
        WarningCatcher warnings;
        StoreFault broken(fault);
        QVERIFY(broken.isActive());
        if (operation == QLatin1String("add")) {
            done = library.addConfig(config(QStringLiteral("New:4")));
        } else if (operation == QLatin1String("edit local")) {
            done = library.editLocalConfig(1, config(QStringLiteral("Ink:2")), config(QStringLiteral("Ink2:5")));
        } else if (operation == QLatin1String("edit stored")) {
            done = library.editStoredConfig(config(QStringLiteral("Dev:3")), config(QStringLiteral("Dev2:6")));
        } else if (operation == QLatin1String("remove")) {
            done = library.removeConfig(QStringLiteral("Ink"));
        } else if (operation == QLatin1String("replace")) {
            done = library.replaceStore(SeededConfig::fromEntries({"A:7"}));
        } else if (operation == QLatin1String("merge")) {
            done = library.mergeDeviceConfigs(SeededConfig::fromEntries({"Dev:3", "Pen:8", "K:9"}));
        } else if (operation == QLatin1String("restore presets")) {
            QList<TAVO_CONFIG_DATA_NODE> presets;
            DefaultConfigData::defaultConfigs(presets);
            done = restoreAndWait(library, presets, &keptCopy);
            QVERIFY(!library.isMerging());
        } else {
            done = !library.keepConfig(config(QStringLiteral("Pen:10")), {}).isEmpty();
        }
        // The log gets a warning with the path and the system's words.
        const QStringList caught = warnings.warnings();
        QCOMPARE(caught.size(), 1);
        QVERIFY2(caught.first().contains(path), qPrintable(caught.first()));
        QVERIFY2(caught.first().contains(fault == StoreFault::Kind::FolderNotWritable ? "Not a directory"
                                                                                      : "File too large"),
                 qPrintable(caught.first()));
    }

    QVERIFY(!done);
    QVERIFY(keptCopy.isEmpty());
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().first().toString().contains(path));
    QCOMPARE(library.lastError(), failed.first().first().toString());
    // The message says what failed, why, and that nothing was changed.
    const QString message = library.failureMessage(QStringLiteral("What failed."));
    QVERIFY2(message.startsWith(QStringLiteral("What failed.\\n")), qPrintable(message));
    QVERIFY2(message.contains(fault == StoreFault::Kind::FolderNotWritable ? "Not a directory" : "File too large"),
             qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("\\nNothing was changed on this computer.")), qPrintable(message));

    // Nothing changed: the file, the list on view, the memory.
    QCOMPARE(TestFiles::storeBytes(), before);
    QVERIFY(TestFiles::copiesBeside(QStringLiteral("before-reset")).isEmpty());
    // After a merge, what the keypad holds as it is stays off the list; the
    // current configuration stays current.
    QCOMPARE(library.localModel()->names(), operation == QLatin1String("merge") ? (QStringList{"Pen", "Ink"}) : listed);
    QCOMPARE(library.localModel()->currentRow(), 1);
    QCOMPARE(library.storedConfigs().size(), stored.size());
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(Json::isSameConfig(library.storedConfigs().at(i), stored.at(i)));

    // Once the store can be written again, the next change goes through
    // alone.
    QVERIFY(library.addConfig(config(QStringLiteral("Later:11"))));
    QVERIFY(library.lastError().isEmpty());
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"Later:11", "Pen:1", "Ink:2", "Dev:3"}));
}

void TestConfigLibrary::restoringPresetsKeepsACopyFirst()
{
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2"}));
    const QByteArray before = TestFiles::storeBytes();
    ConfigLibrary library;
    library.mergeDeviceConfigs({});
    QCOMPARE(library.localModel()->names(), (QStringList{"Pen", "Ink"}));

    QString kept;
    QVERIFY(restoreAndWait(library, presets, &kept));
    QCOMPARE(TestFiles::copiesBeside(QStringLiteral("before-reset")), QStringList{kept});
    // The list on view is the presets at once, not what the store held
    // until the next read of the keypad.
    QStringList presetNames;
    for (const TAVO_CONFIG_DATA_NODE &preset : qAsConst(presets))
        presetNames << preset.name;
    QCOMPARE(library.localModel()->names(), presetNames);
    QCOMPARE(library.localModel()->currentRow(), 0);
    QCOMPARE(TestFiles::readBytes(kept), before);
    QCOMPARE(library.storedConfigs().size(), 3);
    QCOMPARE(library.storedConfigs().first().name, presets.first().name);

    // A second reset in the same second keeps the first copy as it is.
    QString second;
    QVERIFY(restoreAndWait(library, presets, &second));
    QVERIFY(second != kept);
    QCOMPARE(TestFiles::readBytes(kept), before);
    QCOMPARE(TestFiles::copiesBeside(QStringLiteral("before-reset")).size(), 2);

    // A store without any configuration leaves nothing to keep.
    QVERIFY(library.replaceStore({}));
    QString none = QStringLiteral("stale");
    QVERIFY(restoreAndWait(library, presets, &none));
    QVERIFY(none.isEmpty());
    QCOMPARE(TestFiles::copiesBeside(QStringLiteral("before-reset")).size(), 2);
}

void TestConfigLibrary::restoringOnThePoolOverAChangedStore()
{
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    QStringList presetNames;
    for (const TAVO_CONFIG_DATA_NODE &preset : qAsConst(presets))
        presetNames << preset.name;
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2"}));
    ConfigLibrary library;
    library.mergeDeviceConfigs({});

    PoolRestore restore;
    restore.start(library, presets);
    QVERIFY(library.isMerging());
    // The store changes while the pool keeps the file and writes the
    // presets (a command handed to the window meanwhile, say).
    QVERIFY(library.addConfig(config(QStringLiteral("New:3"))));
    QVERIFY(restore.wait());
    QVERIFY(!library.isMerging());
    // The presets, in the file, the memory and the list, whichever write
    // came first; the old list kept once.
    QStringList stored;
    for (const TAVO_CONFIG_DATA_NODE &config : library.storedConfigs())
        stored << config.name;
    QCOMPARE(stored, presetNames);
    QStringList inFile;
    for (const QString &entry : SeededConfig::storedEntries())
        inFile << entry.section(QLatin1Char(':'), 0, 0);
    QCOMPARE(inFile, presetNames);
    QCOMPARE(library.localModel()->names(), presetNames);
    QCOMPARE(TestFiles::copiesBeside(QStringLiteral("before-reset")), QStringList{restore.kept});
    const QByteArray copy = TestFiles::readBytes(restore.kept);
    QVERIFY(copy.contains("\"Pen\"") && copy.contains("\"Ink\""));
}

void TestConfigLibrary::keptConfigurationAvoidsTakenNames()
{
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Pen-01:2"}));
    ConfigLibrary library;
    library.mergeDeviceConfigs({});
    // Taken in the store, and by the keypad's names.
    QCOMPARE(library.keepConfig(config(QStringLiteral("Pen:3")), {QStringLiteral("Pen-02")}), QStringLiteral("Pen-03"));
    QCOMPARE(library.keepConfig(config(QStringLiteral("Ink:4")), {}), QStringLiteral("Ink"));
    QCOMPARE(library.localModel()->names(), (QStringList{"Ink", "Pen-03", "Pen", "Pen-01"}));
    QCOMPARE(library.localModel()->currentRow(), 0);
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"Ink:4", "Pen-03:3", "Pen:1", "Pen-01:2"}));
}

void TestConfigLibrary::replaceStoreKeepsExactlyThose()
{
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2"}));
    ConfigLibrary library;
    library.mergeDeviceConfigs({});
    QVERIFY(library.replaceStore(SeededConfig::fromEntries({"A:4", "B:5", "C:6"})));
    QCOMPARE(SeededConfig::storedEntries(), (QStringList{"A:4", "B:5", "C:6"}));
    QVERIFY(!library.isNameTaken(QStringLiteral("Pen")));
    QVERIFY(library.isNameTaken(QStringLiteral("B")));
    // The list on view changes with the next read of the keypad.
    QCOMPARE(library.localModel()->names(), (QStringList{"Pen", "Ink"}));
}

QTEST_GUILESS_MAIN(TestConfigLibrary)
#include "tst_configlibrary.moc"
