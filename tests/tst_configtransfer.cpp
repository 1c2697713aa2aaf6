// Configurations out to a file and back into the local list: every field
// comes back, names that are taken get the store's derived names, what is
// kept already is not added twice, the list never grows past 100, a file
// refused as a whole changes nothing, and an export with an unknown name
// writes nothing.

#include "controller/configlibrary.h"
#include "controller/configtransfer.h"
#include "model/apppaths.h"
#include "store/json.h"
#include "tests/support/seededconfig.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testfiles.h"
#include "tests/support/testrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using Outcome = ConfigTransfer::ImportEntry::Outcome;

namespace {

// "name outcome storedAs" for each entry, for the tables.
QStringList outcomes(const ConfigTransfer::ImportReport &report)
{
    // Outcome words for the table strings. Invalid entries have an empty storedAs, so they read
    // like "1:Broken invalid " with a trailing space. An outcome missing from the map gives an
    // empty word.
    static const QMap<Outcome, QString> words{{Outcome::Added, "added"},
                                              {Outcome::Renamed, "renamed"},
                                              {Outcome::AlreadyKept, "kept"},
                                              {Outcome::ListFull, "full"},
                                              {Outcome::Invalid, "invalid"}};
    QStringList lines;
    // entry.entry is the entry's position in the file, counted from 1 as the tables show.
    for (const ConfigTransfer::ImportEntry &entry : report.entries)
        lines << QStringLiteral("%1:%2 %3 %4")
                     .arg(entry.entry)
                     .arg(entry.name, words.value(entry.outcome), entry.storedAs);
    return lines;
}

QByteArray fileOf(const QList<QJsonValue> &entries)
{
    QJsonArray list;
    for (const QJsonValue &entry : entries)
        list.append(entry);
    // The files are version 1. refusedFileChangesNothing writes version 2 instead to get a file
    // refused as a whole.
    return QJsonDocument(QJsonObject{{"format", ConfigFile::format()}, {"version", 1}, {"configurations", list}})
        .toJson();
}

QJsonValue entryOf(const QString &seeded)
{
    // Turns one "Name:seed" string, as used in the tables, into the JSON object the store would
    // write for that seeded configuration.
    return QJsonObject::fromVariantMap(Json::configToVariant(SeededConfig::fromEntries({seeded}).first()));
}

} // namespace

class TestConfigTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportThenImportKeepsEveryField();
    void importOutcomes_data();
    void importOutcomes();
    void listNeverGrowsPastItsCapacity();
    void refusedFileChangesNothing();
    void unsavedImportIsReportedAndTakenBack();
    void exportErrors_data();
    void exportErrors();
    void reportLines();

private:
    // Import and export files go in the environment's documents folder, under the given name.
    QString filePath(const QString &name) const { return m_env->documentsFolder() + QLatin1Char('/') + name; }
    // A new environment is made in init for each test and dropped in cleanup, so each test starts
    // from a freshly made one.
    std::unique_ptr<TestEnvironment> m_env;
};

void TestConfigTransfer::init()
{
    m_env = std::make_unique<TestEnvironment>();
    QVERIFY(m_env->isValid());
}

void TestConfigTransfer::cleanup()
{
    m_env.reset();
}

void TestConfigTransfer::exportThenImportKeepsEveryField()
{
    // One computer: three configurations, one in Mac mode with multi-byte
    // descriptions.
    TAVO_CONFIG_DATA_NODE mac = SeededConfig::make(QStringLiteral("画笔工具Ab"), 7);
    // Mac mode, a comment holding characters outside the basic multilingual plane, and 255 in both
    // byte fields check that values at their extremes survive the round trip.
    mac.macmode = 1;
    mac.keys[2051].comment = QString::fromUtf8("😀 橡皮");
    mac.keys[2051].controlSort = 255;
    mac.keys[2051].keyValue = 255;
    const QList<TAVO_CONFIG_DATA_NODE> mine{SeededConfig::make(QStringLiteral("Pen"), 1), mac,
                                            SeededConfig::make(QStringLiteral("Ink"), 3)};
    QVERIFY(SeededConfig::store(mine));
    const QString shared = filePath(QStringLiteral("shared.json"));
    {
        ConfigLibrary library;
        ConfigFile::Message error;
        // "Ink" is asked for twice but written once, so the count is 2 and the file holds Ink,
        // then the Mac configuration.
        QCOMPARE(ConfigTransfer::exportConfigs(&library, {QStringLiteral("Ink"), mac.name, QStringLiteral("Ink")},
                                               false, shared, &error),
                 2);
    }

    // Another computer, with an empty list.
    TestEnvironment other;
    ConfigLibrary library;
    const ConfigTransfer::ImportReport report = ConfigTransfer::importFile(&library, shared);
    QVERIFY(report.isComplete());
    QCOMPARE(outcomes(report), (QStringList{"1:Ink added Ink", "2:画笔工具Ab added 画笔工具Ab"}));
    const QList<TAVO_CONFIG_DATA_NODE> stored = library.storedConfigs();
    QCOMPARE(stored.size(), 2);
    // Imported rows keep the file's order: Ink (mine.at(2)) first.
    TestRecords::compare(stored.at(0), mine.at(2));
    TestRecords::compare(stored.at(1), mac);
    // On disk too, and listed, the first imported one current.
    TestRecords::compare(ConfigLibrary().storedConfigs().at(1), mac);
    QCOMPARE(library.localModel()->names(), (QStringList{"Ink", "画笔工具Ab"}));
    QCOMPARE(library.localModel()->currentRow(), 0);
}

void TestConfigTransfer::importOutcomes_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("file"); // "Name:seed", or "bad" for an invalid entry
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("storedAfter");

    QTest::newRow("new names are added at the end")
        << QStringList{"Pen:1"} << QStringList{"Ink:2", "Brush:3"}
        << QStringList{"1:Ink added Ink", "2:Brush added Brush"} << QStringList{"Pen:1", "Ink:2", "Brush:3"};
    QTest::newRow("a taken name gets the store's derived name")
        << QStringList{"Pen:1", "Pen-01:5"} << QStringList{"Pen:2"} << QStringList{"1:Pen renamed Pen-02"}
        << QStringList{"Pen:1", "Pen-01:5", "Pen-02:2"};
    QTest::newRow("a long taken name is shortened as on the merge")
        << QStringList{"ABCDEFGHIJKL:1"} << QStringList{"ABCDEFGHIJKL:2"}
        << QStringList{"1:ABCDEFGHIJKL renamed ABCDEFGHI..-01"} << QStringList{"ABCDEFGHIJKL:1", "ABCDEFGHI..-01:2"};
    QTest::newRow("kept exactly: not added twice")
        << QStringList{"Pen:1"} << QStringList{"Pen:1"} << QStringList{"1:Pen kept Pen"} << QStringList{"Pen:1"};
    QTest::newRow("the same name twice in the file")
        << QStringList{} << QStringList{"Ink:2", "Ink:3"} << QStringList{"1:Ink added Ink", "2:Ink renamed Ink-01"}
        << QStringList{"Ink:2", "Ink-01:3"};
    QTest::newRow("the same configuration twice in the file")
        << QStringList{} << QStringList{"Ink:2", "Ink:2"} << QStringList{"1:Ink added Ink", "2:Ink kept Ink"}
        << QStringList{"Ink:2"};
    QTest::newRow("invalid entries are left out in their place")
        << QStringList{"Pen:1"} << QStringList{"bad", "Ink:2", "bad"}
        << QStringList{"1:Broken invalid ", "2:Ink added Ink", "3:Broken invalid "} << QStringList{"Pen:1", "Ink:2"};
}

void TestConfigTransfer::importOutcomes()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, file);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, storedAfter);

    QVERIFY(SeededConfig::storeEntries(stored));
    QList<QJsonValue> entries;
    for (const QString &entry : file) {
        if (entry == QLatin1String("bad")) {
            QJsonObject broken = entryOf(QStringLiteral("Broken:9")).toObject();
            // A negative duration makes the entry invalid.
            broken.insert(QStringLiteral("duration"), -5);
            entries.append(broken);
        } else {
            entries.append(entryOf(entry));
        }
    }
    const QString path = filePath(QStringLiteral("in.json"));
    QVERIFY(TestFiles::writeBytes(path, fileOf(entries)));

    ConfigLibrary library;
    const ConfigTransfer::ImportReport report = ConfigTransfer::importFile(&library, path);
    QVERIFY(report.error.isEmpty());
    // The QStringList named outcomes from QFETCH hides the helper, so the helper needs the global
    // scope qualifier.
    QCOMPARE(::outcomes(report), outcomes);
    QCOMPARE(SeededConfig::entriesOf(library.storedConfigs()), storedAfter);
    // Checks the store on disk as well as the library's in-memory list.
    QCOMPARE(SeededConfig::storedEntries(), storedAfter);
    // The report is complete only when no entry in the file was invalid.
    QCOMPARE(report.isComplete(), !file.contains(QStringLiteral("bad")));
}

void TestConfigTransfer::listNeverGrowsPastItsCapacity()
{
    QStringList stored;
    // The store starts with kCapacity - 2 entries, C0 to C97 when the capacity is 100, each seeded
    // with its own index.
    for (int i = 0; i < Json::kCapacity - 2; ++i)
        stored << QStringLiteral("C%1:%1").arg(i);
    QVERIFY(SeededConfig::storeEntries(stored));
    const QString path = filePath(QStringLiteral("in.json"));
    // One kept already (it takes no room), then four new ones.
    QVERIFY(TestFiles::writeBytes(
        path, fileOf({entryOf("C5:5"), entryOf("A:1"), entryOf("B:2"), entryOf("C:3"), entryOf("D:4")})));

    ConfigLibrary library;
    const ConfigTransfer::ImportReport report = ConfigTransfer::importFile(&library, path);
    // C5:5 matches stored C5 exactly and takes no room. A and B fill the last two places, then C
    // and D are refused.
    QCOMPARE(outcomes(report), (QStringList{"1:C5 kept C5", "2:A added A", "3:B added B", "4:C full ", "5:D full "}));
    QCOMPARE(library.storedCount(), Json::kCapacity);
    QVERIFY(!report.isComplete());
    // describe gives one line per entry, so index 3 is entry 4.
    QCOMPARE(ConfigTransfer::describe(report, false).at(3),
             QStringLiteral("entry 4 (C): left out: the local list is full (100 configurations)"));
    // Kept entries do not count as left out: only C and D do.
    QCOMPARE(ConfigTransfer::summary(report, false), QStringLiteral("2 of 5 configurations left out"));
}

void TestConfigTransfer::refusedFileChangesNothing()
{
    QVERIFY(SeededConfig::storeEntries({"Pen:1", "Ink:2"}));
    const QByteArray before = TestFiles::storeBytes();
    const QString path = filePath(QStringLiteral("in.json"));
    // The same format with version 2 is refused before any entry is read.
    QJsonObject newer{{"format", ConfigFile::format()}, {"version", 2}, {"configurations", QJsonArray{entryOf("A:1")}}};
    QVERIFY(TestFiles::writeBytes(path, QJsonDocument(newer).toJson()));

    ConfigLibrary library;
    const QStringList listed = library.localModel()->names();
    const ConfigTransfer::ImportReport report = ConfigTransfer::importFile(&library, path);
    QVERIFY(!report.error.isEmpty());
    QVERIFY(report.entries.isEmpty());
    QVERIFY(!report.isComplete());
    // The store file is byte-for-byte unchanged, not just the same list of names.
    QCOMPARE(TestFiles::storeBytes(), before);
    QCOMPARE(library.storedCount(), 2);
    QCOMPARE(library.localModel()->names(), listed);
    QVERIFY(ConfigTransfer::summary(report, false).startsWith("the file was made by a newer Tavokit"));
}

void TestConfigTransfer::unsavedImportIsReportedAndTakenBack()
{
    QVERIFY(SeededConfig::storeEntries({"Pen:1"}));
    const QString path = filePath(QStringLiteral("in.json"));
    QVERIFY(TestFiles::writeBytes(path, fileOf({entryOf("Ink:2")})));
    // The library is made before the file is replaced, so it has already read Pen.
    ConfigLibrary library;
    // The store's path is taken by a folder: nothing can be written there.
    QVERIFY(QFile::remove(AppPaths::localConfigPath()));
    QVERIFY(QDir().mkpath(AppPaths::localConfigPath()));
    const ConfigTransfer::ImportReport report = ConfigTransfer::importFile(&library, path);
    QVERIFY(!report.writeError.isEmpty());
    QVERIFY(!report.isComplete());
    // The entry is still reported as added, even though the save failed afterwards.
    QCOMPARE(outcomes(report), QStringList{"1:Ink added Ink"});
    // Nothing was added: the list shows what the file holds (the file to
    // import is still there to be imported again).
    QCOMPARE(SeededConfig::entriesOf(library.storedConfigs()), QStringList{"Pen:1"});
    QVERIFY(!library.localModel()->names().contains(QStringLiteral("Ink")));
    QVERIFY(QFileInfo(AppPaths::localConfigPath()).isDir());
    QVERIFY(ConfigTransfer::summary(report, false).startsWith("the local configurations could not be saved: "));
    // The save error is both the summary and the last describe line.
    QCOMPARE(ConfigTransfer::describe(report, false).last(), ConfigTransfer::summary(report, false));
}

void TestConfigTransfer::exportErrors_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("error");

    QTest::newRow("an unknown name") << QStringList{"Pen:1"} << QStringList{"Pen", "Inc"} << false
                                     << "there is no local configuration called Inc";
    QTest::newRow("names are exact") << QStringList{"Pen:1"} << QStringList{"pen"} << false
                                     << "there is no local configuration called pen";
    QTest::newRow("all of none") << QStringList{} << QStringList{} << true
                                 << "there is no local configuration to export";
}

void TestConfigTransfer::exportErrors()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, names);
    QFETCH(bool, all);
    QFETCH(QString, error);

    QVERIFY(SeededConfig::storeEntries(stored));
    ConfigLibrary library;
    const QString path = filePath(QStringLiteral("out.json"));
    ConfigFile::Message why;
    // -1 signals failure, with the reason in why.
    QCOMPARE(ConfigTransfer::exportConfigs(&library, names, all, path, &why), -1);
    QCOMPARE(why.english(), error);
    // Failures are found before any file is written.
    QVERIFY(!QFile::exists(path));
}

void TestConfigTransfer::reportLines()
{
    QVERIFY(SeededConfig::storeEntries({"Pen:1"}));
    const QString path = filePath(QStringLiteral("in.json"));
    QJsonObject broken = entryOf(QStringLiteral("Broken:9")).toObject();
    // macmode given as the number 1 instead of a boolean makes the fourth entry invalid.
    broken.insert(QStringLiteral("macmode"), 1);
    QVERIFY(TestFiles::writeBytes(path, fileOf({entryOf("Pen:1"), entryOf("Pen:2"), entryOf("Ink:3"), broken})));
    ConfigLibrary library;
    const ConfigTransfer::ImportReport report = ConfigTransfer::importFile(&library, path);
    // The lines are, in order: kept exactly, renamed because Pen was taken, added, and invalid
    // with its entry number and name.
    QCOMPARE(ConfigTransfer::describe(report, false),
             (QStringList{"Pen is kept already, exactly as it is", "Pen imported as Pen-01 (the name was taken)",
                          "Ink imported", "entry 4 (Broken): \"macmode\" is missing or not true or false"}));
    // Only the invalid entry counts as left out: kept and renamed ones do not.
    QCOMPARE(ConfigTransfer::summary(report, false), QStringLiteral("1 of 4 configurations left out"));

    // In the window's language: every line through the catalog.
    QVERIFY(m_env->installCatalog());
    const QStringList translated = ConfigTransfer::describe(report, true);
    QCOMPARE(translated.size(), 4);
    for (int i = 0; i < translated.size(); ++i)
        QVERIFY2(translated.at(i) != ConfigTransfer::describe(report, false).at(i), qPrintable(translated.at(i)));
}

// The transfer tests use no widgets, so a non-GUI application is enough.
QTEST_GUILESS_MAIN(TestConfigTransfer)
#include "tst_configtransfer.moc"
