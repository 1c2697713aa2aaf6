// The main window's rules that need no window: the order of the device
// page and the name check of the editor against the store.

#include "controller/cfgnamecheck.h"
#include "controller/configlibrary.h"
#include "controller/configorder.h"
#include "store/json.h"
#include "tests/support/testenvironment.h"

#include <QtTest>

// Lets a Qt Test data column hold CfgNameCheck::Verdict values.
Q_DECLARE_METATYPE(CfgNameCheck::Verdict)

namespace {

// Sets only the name and slot index; every other field keeps its default, which is all the
// ordering and name checks read.
TAVO_CONFIG_DATA_NODE record(const QString &name, quint16 cfgIndex)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    config.cfgIndex = cfgIndex;
    return config;
}

// Names in list order, so an ordering can be compared as one string list.
QStringList namesOf(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    QStringList names;
    for (const TAVO_CONFIG_DATA_NODE &config : configs)
        names.append(config.name);
    return names;
}

} // namespace

class TestTavoWidgetLogic : public QObject
{
    Q_OBJECT

private slots:
    void sortBySlot_data();
    void sortBySlot();
    void nameCheck_data();
    void nameCheck();
};

// In every row the expected active slot is the first record's cfgIndex, and -1 for an empty list;
// the sort is by cfgIndex and keeps records with equal indices in their given order, as the x, y,
// z row shows.
void TestTavoWidgetLogic::sortBySlot_data()
{
    QTest::addColumn<QList<TAVO_CONFIG_DATA_NODE>>("configs");
    QTest::addColumn<int>("activeSlot");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("active slot 2 first") << QList<TAVO_CONFIG_DATA_NODE>{record("c", 2), record("a", 0), record("b", 1)}
                                         << 2 << QStringList{"a", "b", "c"};
    QTest::newRow("active slot 1 first") << QList<TAVO_CONFIG_DATA_NODE>{record("b", 1), record("a", 0), record("c", 2)}
                                         << 1 << QStringList{"a", "b", "c"};
    QTest::newRow("reverse order") << QList<TAVO_CONFIG_DATA_NODE>{record("c", 2), record("b", 1), record("a", 0)} << 2
                                   << QStringList{"a", "b", "c"};
    QTest::newRow("equal indices keep their order")
        << QList<TAVO_CONFIG_DATA_NODE>{record("x", 1), record("y", 1), record("a", 0), record("z", 1)} << 1
        << QStringList{"a", "x", "y", "z"};
    QTest::newRow("one record") << QList<TAVO_CONFIG_DATA_NODE>{record("only", 5)} << 5 << QStringList{"only"};
    QTest::newRow("empty list") << QList<TAVO_CONFIG_DATA_NODE>{} << -1 << QStringList{};
}

void TestTavoWidgetLogic::sortBySlot()
{
    QFETCH(QList<TAVO_CONFIG_DATA_NODE>, configs);
    QFETCH(int, activeSlot);
    QFETCH(QStringList, sorted);

    // The active slot is read before sorting, since sortBySlot reorders configs in place.
    QCOMPARE(ConfigOrder::activeSlot(configs), activeSlot);
    ConfigOrder::sortBySlot(configs);
    QCOMPARE(namesOf(configs), sorted);
}

// Empty gives Empty; a name equal to the previous one is Accepted even though it is stored;
// another stored name is Taken; names compare exactly, so case and a trailing space make a
// different name.
void TestTavoWidgetLogic::nameCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("previousName");
    QTest::addColumn<CfgNameCheck::Verdict>("verdict");

    // The store holds Pen and Draw.
    QTest::newRow("empty") << QString() << QStringLiteral("Pen") << CfgNameCheck::Verdict::Empty;
    QTest::newRow("empty, no previous name") << QString() << QString() << CfgNameCheck::Verdict::Empty;
    QTest::newRow("unchanged stored name")
        << QStringLiteral("Pen") << QStringLiteral("Pen") << CfgNameCheck::Verdict::Accepted;
    QTest::newRow("another stored name") << QStringLiteral("Draw") << QStringLiteral("Pen")
                                         << CfgNameCheck::Verdict::Taken;
    QTest::newRow("stored name for a device configuration named otherwise")
        << QStringLiteral("Pen") << QStringLiteral("Krita") << CfgNameCheck::Verdict::Taken;
    QTest::newRow("new name") << QStringLiteral("Ink") << QStringLiteral("Pen") << CfgNameCheck::Verdict::Accepted;
    QTest::newRow("other case is another name")
        << QStringLiteral("draw") << QStringLiteral("Pen") << CfgNameCheck::Verdict::Accepted;
    QTest::newRow("trailing space is another name")
        << QStringLiteral("Draw ") << QStringLiteral("Pen") << CfgNameCheck::Verdict::Accepted;
    QTest::newRow("chinese name") << QStringLiteral("画笔") << QStringLiteral("Pen") << CfgNameCheck::Verdict::Accepted;
}

void TestTavoWidgetLogic::nameCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, previousName);
    QFETCH(CfgNameCheck::Verdict, verdict);

    TestEnvironment env;
    // Pen and Draw are stored before the library is made, so the library sees both.
    QVERIFY(Json::appendLocalConfig(record(QStringLiteral("Pen"), 0)));
    QVERIFY(Json::appendLocalConfig(record(QStringLiteral("Draw"), 0)));
    const ConfigLibrary library;
    // Adapts the library to the predicate CfgNameCheck::check takes.
    const auto isStored = [&library](const QString &candidate) { return library.isNameTaken(candidate); };
    QCOMPARE(CfgNameCheck::check(name, previousName, isStored), verdict);
}

// No widgets are needed, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestTavoWidgetLogic)
#include "tst_tavowidget_logic.moc"
