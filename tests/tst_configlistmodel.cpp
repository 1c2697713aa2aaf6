// The list model of configurations: its rows and roles, and its current
// row, which stays on its record while rows come and go around it.

#include "model/configlistmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a record with only its name and slot set, so each test states just the fields it checks
// and leaves the rest at their defaults.
TAVO_CONFIG_DATA_NODE named(const QString &name, quint16 slot = 0)
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    config.cfgIndex = slot;
    return config;
}

// List overload: every record gets slot 0, so rows differ by name alone.
QList<TAVO_CONFIG_DATA_NODE> named(const QStringList &names)
{
    QList<TAVO_CONFIG_DATA_NODE> list;
    for (const QString &name : names)
        list << named(name);
    return list;
}

} // namespace

class TestConfigListModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndRoles();
    void currentRowStaysOnItsRecord_data();
    void currentRowStaysOnItsRecord();
    void currentRowTakesOnlyRowsThatExist();
    void resetBringsItsOwnCurrentRow_data();
    void resetBringsItsOwnCurrentRow();
    void changesOfMissingRowsAreIgnored();
};

void TestConfigListModel::rowsAndRoles()
{
    ConfigListModel model;
    // The tester watches every change below and fails the test if the model's signals and row
    // counts disagree, so each insert, remove and reset here is also checked for consistent
    // notifications.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TAVO_CONFIG_DATA_NODE pen = named(QStringLiteral("Pen"), 2);
    // A key comment is set so the ConfigRole read below shows the whole record comes back through
    // the model, not just its name and slot.
    pen.keys[0x001].comment = QStringLiteral("undo");
    model.setConfigs({named(QStringLiteral("Ink"), 1), pen});

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.names(), (QStringList{"Ink", "Pen"}));
    const QModelIndex second = model.index(1);
    QCOMPARE(second.data().toString(), QStringLiteral("Pen"));
    QCOMPARE(second.data(ConfigListModel::SlotRole).toInt(), 2);
    const auto record = second.data(ConfigListModel::ConfigRole).value<TAVO_CONFIG_DATA_NODE>();
    QCOMPARE(record.keys.value(0x001).comment, QStringLiteral("undo"));
    QCOMPARE(model.indexOfName(QStringLiteral("Pen")), 1);
    // Name lookup is case-sensitive: "pen" does not match "Pen".
    QCOMPARE(model.indexOfName(QStringLiteral("pen")), -1);
    QCOMPARE(model.roleNames().value(ConfigListModel::ConfigRole), QByteArray("config"));
    // A row that does not exist reads as an empty record.
    QVERIFY(model.config(5).name.isEmpty());
    QVERIFY(!model.index(5).data().isValid());

    model.appendConfigs(named(QStringList{"Nib", "Quill"}));
    model.insertConfig(0, named(QStringLiteral("Top")));
    // A row past the end (99 with five rows) is taken as an append, so "Last" ends up last.
    model.insertConfig(99, named(QStringLiteral("Last")));
    QCOMPARE(model.names(), (QStringList{"Top", "Ink", "Pen", "Nib", "Quill", "Last"}));
    // Row 2 is "Pen" here, because "Top" was inserted above it.
    model.removeConfig(2);
    QCOMPARE(model.names(), (QStringList{"Top", "Ink", "Nib", "Quill", "Last"}));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// Each row applies one change to A B C D with C (row 2) current. Inserting at 0 or at 2 puts the
// new row above C, so C moves to row 3 and one signal is sent; inserting at 3 leaves C at 2 with
// no signal; removing row 2 removes C itself and leaves no current row.
void TestConfigListModel::currentRowStaysOnItsRecord_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<int>("announced"); // currentRowChanged emissions

    // Four rows A B C D, C current.
    QTest::newRow("inserted above") << "insert" << 0 << 3 << 1;
    QTest::newRow("inserted at the current row") << "insert" << 2 << 3 << 1;
    QTest::newRow("inserted below") << "insert" << 3 << 2 << 0;
    QTest::newRow("removed above") << "remove" << 0 << 1 << 1;
    QTest::newRow("removed the current one") << "remove" << 2 << -1 << 1;
    QTest::newRow("removed below") << "remove" << 3 << 2 << 0;
    QTest::newRow("appended") << "append" << 0 << 2 << 0;
    QTest::newRow("renamed") << "set" << 2 << 2 << 0;
}

void TestConfigListModel::currentRowStaysOnItsRecord()
{
    QFETCH(QString, change);
    QFETCH(int, row);
    QFETCH(int, currentAfter);
    QFETCH(int, announced);

    ConfigListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setConfigs(named(QStringList{"A", "B", "C", "D"}), 2);
    QSignalSpy current(&model, &ConfigListModel::currentRowChanged);
    // The current record's name is kept so the check below can show the current row still points
    // at the same record after rows move.
    const QString before = model.currentConfig().name;

    if (change == QLatin1String("insert"))
        model.insertConfig(row, named(QStringLiteral("New")));
    else if (change == QLatin1String("remove"))
        model.removeConfig(row);
    else if (change == QLatin1String("append"))
        model.appendConfigs({named(QStringLiteral("New"))});
    else
        model.setConfig(row, named(QStringLiteral("Renamed")));

    QCOMPARE(model.currentRow(), currentAfter);
    QCOMPARE(current.count(), announced);
    if (announced)
        QCOMPARE(current.last().at(0).toInt(), currentAfter);
    // Skipped for "set", which renames the current record on purpose, and when nothing is current.
    if (currentAfter >= 0 && change != QLatin1String("set"))
        QCOMPARE(model.currentConfig().name, before);
}

void TestConfigListModel::currentRowTakesOnlyRowsThatExist()
{
    ConfigListModel model;
    model.setConfigs(named(QStringList{"A", "B"}), 0);
    QSignalSpy current(&model, &ConfigListModel::currentRowChanged);

    // Rows 2 and -2 do not exist and are refused; 0 is already current, so none of the three calls
    // sends currentRowChanged.
    model.setCurrentRow(2);
    model.setCurrentRow(-2);
    model.setCurrentRow(0);
    QCOMPARE(current.count(), 0);
    QCOMPARE(model.currentRow(), 0);

    model.setCurrentRow(1);
    QCOMPARE(model.currentConfig().name, QStringLiteral("B"));
    // -1 is accepted as "no current row" and is the second announced change; the current record
    // then reads as empty.
    model.setCurrentRow(-1);
    QCOMPARE(current.count(), 2);
    QCOMPARE(model.currentRow(), -1);
    QVERIFY(model.currentConfig().name.isEmpty());
}

void TestConfigListModel::resetBringsItsOwnCurrentRow_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("expected");

    QTest::newRow("a row of the list") << QStringList{"A", "B", "C"} << 2 << 2;
    // A requested row past the end, or any row in an empty list, leaves no current row (-1).
    QTest::newRow("a row beyond the list") << QStringList{"A", "B"} << 7 << -1;
    QTest::newRow("none asked for") << QStringList{"A"} << -1 << -1;
    QTest::newRow("an empty list") << QStringList() << 0 << -1;
}

void TestConfigListModel::resetBringsItsOwnCurrentRow()
{
    QFETCH(QStringList, names);
    QFETCH(int, currentRow);
    QFETCH(int, expected);

    ConfigListModel model;
    model.setConfigs(named(QStringList{"X", "Y"}), 1);
    // Views read the current row when they see the reset.
    int seenAtReset = -2;
    // Reading the current row inside the modelReset handler shows it is already set when views are
    // told of the reset.
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { seenAtReset = model.currentRow(); });
    QSignalSpy current(&model, &ConfigListModel::currentRowChanged);

    model.setConfigs(named(names), currentRow);
    QCOMPARE(model.currentRow(), expected);
    QCOMPARE(seenAtReset, expected);
    // A reset carries its own current row and sends no currentRowChanged, even when the row moves
    // from 1 to another value.
    QCOMPARE(current.count(), 0);
}

void TestConfigListModel::changesOfMissingRowsAreIgnored()
{
    ConfigListModel model;
    model.setConfigs(named(QStringList{"A"}), 0);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // Rows 1, -1 and 3 are all outside a one-row model; these calls must change nothing and send
    // no signal.
    model.setConfig(1, named(QStringLiteral("Z")));
    model.setConfig(-1, named(QStringLiteral("Z")));
    model.removeConfig(3);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(model.names(), QStringList{"A"});

    model.setConfig(0, named(QStringLiteral("Z")));
    QCOMPARE(changed.count(), 1);
    // The first argument of dataChanged is the top-left index of the change, here row 0.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
}

QTEST_GUILESS_MAIN(TestConfigListModel)
#include "tst_configlistmodel.moc"
