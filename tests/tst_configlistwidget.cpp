/*
 * Exercises ConfigListWidget through its own calls, mouse and keyboard input, and through a
 * ConfigListBinding that feeds it from a ConfigListModel. Each test slot builds its own widget, so
 * no list state passes between slots; only m_env is shared, and initTestCase checks it before any
 * slot runs. Data-driven slots read their rows from the matching _data function with QFETCH.
 * checkRowsInView is the common check for the lazily built rows: it lets pending events run, then
 * compares each label with the row's rectangle, name and mark. bindingFillsInSteps lets the event
 * loop run until the binding reports it is complete.
 */
#include "model/configlistmodel.h"
#include "tests/support/testenvironment.h"
#include "ui/controls/configlabel.h"
#include "ui/pages/configlistbinding.h"
#include "ui/pages/configlistwidget.h"

#include <functional>

using ModelChange = std::function<void(ConfigListModel &)>;
// Lets QTest::addColumn<ModelChange> and QFETCH hold a lambda in a QVariant; it must come before
// bindingFillsInSteps_data uses that column.
Q_DECLARE_METATYPE(ModelChange)

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

// The list of configuration names: every operation of its table, clicks,
// and the position the editor's name row is placed at.
class TestConfigListWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void appendInsertAndNames();
    void setName();
    void removeName_data();
    void removeName();
    void clearNames();
    void selectRow_data();
    void selectRow();
    void clickingRowSelectsAndReports();
    void currentRowPos();
    void scrollToCurrent();
    void rowsGetTheirWidgetsAsTheyComeIntoView_data();
    void rowsGetTheirWidgetsAsTheyComeIntoView();
    void bindingFillsInSteps_data();
    void bindingFillsInSteps();

private:
    // One mark per row, read through label(row) for rows 0 to count()-1, so every row must already
    // have its label; it is used only on three-row lists.
    static QList<bool> selectionMarks(const ConfigListWidget &list);
    // Every row in view has its widget, where its row is, with its name and
    // mark; returns how many rows have one.
    static int checkRowsInView(ConfigListWidget &list, int marked);
    // Built with the test object and shared by all slots; a failed check in initTestCase stops
    // every later slot from running.
    TestEnvironment m_env;
};

void TestConfigListWidget::initTestCase()
{
    QVERIFY(m_env.isValid());
}

QList<bool> TestConfigListWidget::selectionMarks(const ConfigListWidget &list)
{
    QList<bool> marks;
    for (int row = 0; row < list.count(); ++row)
        marks << list.label(row)->isSelected();
    return marks;
}

void TestConfigListWidget::appendInsertAndNames()
{
    ConfigListWidget list;
    QCOMPARE(list.names(), QStringList());
    list.appendName(QStringLiteral("SAI"));
    list.appendName(QStringLiteral("ZBrush"));
    // insertName puts the name at the top, so it comes before the two names appended earlier.
    list.insertName(QStringLiteral("Procreate"));
    QCOMPARE(list.names(), (QStringList{QStringLiteral("Procreate"), QStringLiteral("SAI"), QStringLiteral("ZBrush")}));
    QCOMPARE(list.count(), 3);
    for (int row = 0; row < 3; ++row) {
        ConfigLabel *label = list.label(row);
        QVERIFY(label);
        // Each item's size hint equals its label's size, so the view sets aside exactly the room
        // the label takes.
        QCOMPARE(list.item(row)->sizeHint(), label->size());
        QVERIFY(!label->isSelected());
        QVERIFY(!label->isEditable());
    }
}

void TestConfigListWidget::setName()
{
    ConfigListWidget list;
    list.appendName(QStringLiteral("one"));
    list.appendName(QStringLiteral("two"));
    // Row 1 is the last valid index. Index 2 (equal to count()) and -1 are ignored, so only "two"
    // changes.
    list.setName(1, QStringLiteral("zwei"));
    list.setName(2, QStringLiteral("beyond the end"));
    list.setName(-1, QStringLiteral("before the start"));
    QCOMPARE(list.names(), (QStringList{QStringLiteral("one"), QStringLiteral("zwei")}));
}

void TestConfigListWidget::removeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("left");

    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    // With A, B, C, B, the name matches twice; only the first match (row 1) goes, which leaves A,
    // C, B.
    QTest::newRow("first of two equal names") << b << QStringList{a, c, b};
    QTest::newRow("top row") << a << QStringList{b, c, b};
    QTest::newRow("unknown name changes nothing") << QStringLiteral("D") << QStringList{a, b, c, b};
    // A null QString matches no name, so the four rows stay.
    QTest::newRow("empty name changes nothing") << QString() << QStringList{a, b, c, b};
    // Matching is case-sensitive, so "a" does not remove "A".
    QTest::newRow("case matters") << QStringLiteral("a") << QStringList{a, b, c, b};
}

void TestConfigListWidget::removeName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, left);

    ConfigListWidget list;
    for (const QString &entry : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")})
        list.appendName(entry);
    // Selects the last row so that removing a row above it has to move the selection with it.
    list.selectRow(3);
    list.removeName(name);
    QCOMPARE(list.names(), left);
    QCOMPARE(list.count(), left.size());
    // The selected row keeps its mark.
    QVERIFY(list.label(list.count() - 1)->isSelected());
}

void TestConfigListWidget::clearNames()
{
    ConfigListWidget list;
    for (int i = 0; i < 5; ++i)
        list.appendName(QString::number(i));
    list.selectRow(2);
    // QPointer becomes null once the label is destroyed. QTRY_VERIFY runs the event loop until
    // that happens, so deletion can also be deferred.
    QPointer<ConfigLabel> label = list.label(2);
    list.clearNames();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.names(), QStringList());
    // With no rows, the position falls back to the origin.
    QCOMPARE(list.currentRowPos(), QPoint(0, 0));
    QTRY_VERIFY(label.isNull());
    // The list can be used again after it is cleared.
    list.appendName(QStringLiteral("again"));
    QCOMPARE(list.names(), QStringList{QStringLiteral("again")});
}

void TestConfigListWidget::selectRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("current");

    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    // The starting current row is 1, set before selectRow(row). Out-of-range rows leave it at 1.
    QTest::newRow("-1 changes nothing") << -1 << 1;
    QTest::newRow("one beyond the end changes nothing") << 3 << 1;
    QTest::newRow("far beyond the end changes nothing") << 100 << 1;
}

void TestConfigListWidget::selectRow()
{
    QFETCH(int, row);
    QFETCH(int, current);

    ConfigListWidget list;
    for (const QString &entry : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        list.appendName(entry);
    list.selectRow(1);
    // The spy is made after the first selectRow, so it only hears the call under test.
    QSignalSpy reported(&list, &ConfigListWidget::selectedRows);
    list.selectRow(row);
    QCOMPARE(list.currentRow(), current);
    QList<bool> expected{false, false, false};
    expected[current] = true;
    QCOMPARE(selectionMarks(list), expected);
    QCOMPARE(list.label(current)->size(), QSize(176, 40));
    // Selecting from the program is not a click.
    QVERIFY(reported.isEmpty());
}

void TestConfigListWidget::clickingRowSelectsAndReports()
{
    ConfigListWidget list;
    list.resize(194, 300);
    for (const QString &entry : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        list.appendName(entry);
    // Row 0 is made current before the spy exists, so the starting selection is never counted as a
    // report.
    list.selectRow(0);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy reported(&list, &ConfigListWidget::selectedRows);

    // The click lands on the row's label, which leaves it to the list.
    ConfigLabel *label = list.label(2);
    // (30, 20) is in the label's own coordinates, not the list's.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    // QTRY_COMPARE keeps the event loop running until the report arrives, so it may come later
    // than the click.
    QTRY_COMPARE(reported.count(), 1);
    // The signal's first argument is the clicked row's index.
    QCOMPARE(reported.at(0).at(0).toInt(), 2);
    QCOMPARE(list.currentRow(), 2);
    QCOMPARE(selectionMarks(list), (QList<bool>{false, false, true}));
}

void TestConfigListWidget::currentRowPos()
{
    ConfigListWidget list;
    list.resize(194, 400);
    QCOMPARE(list.currentRowPos(), QPoint(0, 0));
    for (const QString &entry : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        list.appendName(entry);
    // No row is selected yet, so the position stays at the origin even though there are rows.
    QCOMPARE(list.currentRowPos(), QPoint(0, 0));

    // Rows stand one grid cell apart, already before the list is shown.
    list.selectRow(2);
    // Row 2 at 52 pixels per cell gives y = 104.
    QCOMPARE(list.currentRowPos(), QPoint(0, 2 * 52));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.currentRowPos(), QPoint(0, 2 * 52));
    // After the list is shown, the label itself sits at that point, not just the computed
    // position.
    QCOMPARE(list.label(2)->mapTo(&list, QPoint(0, 0)), QPoint(0, 2 * 52));

    // Rows added or taken away above move the current one at once, before
    // the list has had a turn of the event loop.
    list.insertName(QStringLiteral("new"));
    // A name inserted at the top pushes the current row from 2 to 3, so y = 156.
    QCOMPARE(list.currentRow(), 3);
    QCOMPARE(list.currentRowPos(), QPoint(0, 3 * 52));
    list.removeName(QStringLiteral("new"));
    // Removing "new" puts the current row back to 2. Removing "A" (row 0) moves it to 1, so y =
    // 52.
    list.removeName(QStringLiteral("A"));
    QCOMPARE(list.currentRow(), 1);
    QCOMPARE(list.currentRowPos(), QPoint(0, 52));
    // Runs pending events so the label is moved to where currentRowPos already said it would be.
    QCoreApplication::processEvents();
    QCOMPARE(list.label(1)->mapTo(&list, QPoint(0, 0)), QPoint(0, 52));
}

void TestConfigListWidget::scrollToCurrent()
{
    ConfigListWidget list;
    // 156 pixels equal three 52-pixel cells, so twelve rows cannot all fit and the list has to
    // scroll.
    list.setFixedHeight(156);
    for (int i = 0; i < 12; ++i)
        list.appendName(QStringLiteral("config %1").arg(i));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(list.verticalScrollBar()->value(), 0);

    list.selectRow(10);
    list.scrollToCurrent();
    QTRY_VERIFY(list.verticalScrollBar()->value() > 0);
    // The whole of row 10's rectangle, not just part of it, must lie inside the viewport.
    QVERIFY(list.viewport()->rect().contains(list.visualItemRect(list.item(10))));
    const QPoint pos = list.currentRowPos();
    // currentRowPos follows the scroll, so the row's y falls inside the widget's 156-pixel height.
    QVERIFY(pos.y() >= 0 && pos.y() < 156);

    list.selectRow(0);
    list.scrollToCurrent();
    QTRY_COMPARE(list.verticalScrollBar()->value(), 0);
}

int TestConfigListWidget::checkRowsInView(ConfigListWidget &list, int marked)
{
    // Runs pending events first, so that deferred building and placing of labels has happened
    // before the checks.
    QApplication::processEvents();
    int made = 0;
    for (int row = 0; row < list.count(); ++row) {
        const QRect rect = list.visualItemRect(list.item(row));
        // A row without a label is allowed only outside the viewport. A row in view without one
        // fails with -1.
        if (!list.hasLabel(row)) {
            if (!rect.intersects(list.viewport()->rect()))
                continue;
            qWarning("row %d in view without its widget", row);
            return -1;
        }
        // Rows with a label are counted whether or not they are in view, so made includes built
        // rows next to the view.
        ++made;
        if (!rect.intersects(list.viewport()->rect()))
            continue;
        ConfigLabel *label = list.label(row);
        // The rectangle is in viewport coordinates, so pos() matches it only when the label sits
        // in the viewport at its row.
        if (label->pos() != rect.topLeft() || !label->isVisible())
            qWarning("row %d: widget at (%d, %d), the row at (%d, %d)", row, label->x(), label->y(), rect.x(),
                     rect.y());
        // The shown name must be the row's current name, and only the row numbered marked may show
        // the selection mark.
        if (label->text() != list.names().at(row) || label->isSelected() != (row == marked))
            qWarning("row %d: widget shows %s", row, qPrintable(label->text()));
        // The warnings above print first, naming the row; this test then turns any one mismatch
        // into -1.
        if (label->pos() != rect.topLeft() || !label->isVisible() || label->text() != list.names().at(row) ||
            label->isSelected() != (row == marked))
            return -1;
    }
    return made;
}

void TestConfigListWidget::rowsGetTheirWidgetsAsTheyComeIntoView_data()
{
    QTest::addColumn<bool>("shownFirst");

    QTest::newRow("rows made while the list is on view") << true;
    QTest::newRow("rows made before the list is shown") << false;
}

void TestConfigListWidget::rowsGetTheirWidgetsAsTheyComeIntoView()
{
    QFETCH(bool, shownFirst);
    // Five rows and a half in view, of a hundred.
    ConfigListWidget list;
    list.setFixedHeight(286);
    // The two data rows differ only in whether the list is on screen while its 100 rows are
    // appended.
    if (shownFirst) {
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }
    for (int i = 0; i < 100; ++i)
        list.appendName(QStringLiteral("config %1").arg(i));
    list.selectRow(2);
    if (!shownFirst) {
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }

    // Every row is named, for the page and for screen readers; only the
    // rows in view and those next to them are built.
    QCOMPARE(list.names().size(), 100);
    QCOMPARE(list.names().at(70), QStringLiteral("config 70"));
    // Row 70 is far below the view, and made <= 8 below shows it has no label, yet its accessible
    // name must already be there.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(view);
    QStringList spoken;
    for (int i = 0; i < view->childCount(); ++i)
        spoken << view->child(i)->text(QAccessible::Name);
    QVERIFY2(spoken.contains(QStringLiteral("config 70")), qPrintable(spoken.join(QLatin1Char(','))));
    int made = checkRowsInView(list, 2);
    // 286 pixels show six rows at least partly. Up to two more built rows are allowed for rows
    // next to the view.
    QVERIFY(made >= 6);
    QVERIFY2(made <= 8, qPrintable(QString::number(made)));

    // Scrolling brings rows into view with their widgets, in place.
    for (int value : {list.verticalScrollBar()->maximum() / 2, list.verticalScrollBar()->maximum(), 7}) {
        list.verticalScrollBar()->setValue(value);
        QVERIFY2(checkRowsInView(list, 2) > 0, qPrintable(QString::number(value)));
    }

    // A row made current far from the view gets its widget, marked, and
    // the arrows and End walk to rows not built before.
    list.selectRow(60);
    // selectRow builds the label at once: this is checked before any event is processed.
    QVERIFY(list.hasLabel(60));
    QVERIFY(list.label(60)->isSelected());
    // Row 2 keeps its label but loses its mark.
    QVERIFY(!list.label(2)->isSelected());
    list.scrollToCurrent();
    QVERIFY(checkRowsInView(list, 60) > 0);
    list.setFocus();
    // End needs focus on the list, and it moves to row 99, which was never built before.
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(list.currentRow(), 99);
    QVERIFY(checkRowsInView(list, 99) > 0);
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(list.currentRow(), 98);
    QVERIFY(checkRowsInView(list, 98) > 0);

    // Rows taken out above the view move the others into it.
    list.scrollToTop();
    // Removing the first ten rows shifts each later row up by ten, so the current row 98 becomes
    // 88.
    for (int i = 0; i < 10; ++i)
        list.removeNameAt(0);
    QCOMPARE(list.names().first(), QStringLiteral("config 10"));
    QVERIFY(checkRowsInView(list, 88) > 0);
    QVERIFY(list.label(88)->isSelected());
}

QTEST_MAIN(TestConfigListWidget)
#include "tst_configlistwidget.moc"

namespace {

// Names are prefix plus index, e.g. ("Cfg", 3) gives Cfg0, Cfg1, Cfg2. All other fields keep their
// default values. A count of 0 or less gives an empty list.
QList<TAVO_CONFIG_DATA_NODE> namedConfigs(const QString &prefix, int count)
{
    QList<TAVO_CONFIG_DATA_NODE> configs;
    for (int i = 0; i < count; ++i) {
        TAVO_CONFIG_DATA_NODE config;
        config.name = prefix + QString::number(i);
        configs.append(config);
    }
    return configs;
}

} // namespace

// A reset to many rows shows the first rows at once and the rest in later
// turns of the event loop; whatever the model does while the list is still
// filling, the list ends up with the model's names and current row.
void TestConfigListWidget::bindingFillsInSteps_data()
{
    using Change = ModelChange;
    // Each row holds a change that is run on the model while the binding is still filling the
    // list.
    QTest::addColumn<Change>("meanwhile");
    QTest::newRow("nothing") << Change([](ConfigListModel &) {});
    QTest::newRow("a row not made yet becomes current")
        << Change([](ConfigListModel &model) { model.setCurrentRow(90); });
    QTest::newRow("a row not made yet renamed") << Change([](ConfigListModel &model) {
        TAVO_CONFIG_DATA_NODE config = model.config(70);
        config.name = QStringLiteral("Renamed");
        model.setConfig(70, config);
    });
    QTest::newRow("rows inserted at the top and beyond the made ones") << Change([](ConfigListModel &model) {
        model.insertConfig(0, namedConfigs(QStringLiteral("Top"), 1).first());
        model.insertConfig(60, namedConfigs(QStringLiteral("Mid"), 1).first());
    });
    QTest::newRow("rows removed before and after the made ones") << Change([](ConfigListModel &model) {
        // Row 80 is removed first, so it is counted among the original 100. Removing row 1 first
        // would have shifted that index to 79.
        model.removeConfig(80);
        model.removeConfig(1);
    });
    QTest::newRow("reset again to fewer rows")
        << Change([](ConfigListModel &model) { model.setConfigs(namedConfigs(QStringLiteral("Few"), 5), 4); });
    // With no rows left, the final checks compare empty names and the model's current row.
    QTest::newRow("reset to none") << Change([](ConfigListModel &model) { model.clear(); });
}

void TestConfigListWidget::bindingFillsInSteps()
{
    QFETCH(ModelChange, meanwhile);
    ConfigListWidget list;
    ConfigListModel model;
    // Three rows, Old0 to Old2, with row 0 current. The binding below fills the list from them at
    // once.
    model.setConfigs(namedConfigs(QStringLiteral("Old"), 3), 0);
    ConfigListBinding binding(&list, &model);
    QCOMPARE(list.names(), model.names());
    // Heard when the steps have made the list whole (the window then gives
    // back the memory that making the rows freed).
    QList<bool> completeWhenHeard;
    // The list is the context object, so the connection ends with the list. Each emission records
    // whether the list then had every model row.
    connect(&binding, &ConfigListBinding::completed, &list,
            [&] { completeWhenHeard << (list.count() == model.rowCount()); });

    // The reset to 100 rows makes only the first step synchronously; the rest waits for the event
    // loop.
    model.setConfigs(namedConfigs(QStringLiteral("Cfg"), 100), 0);
    // The first rows at once, renamed where rows were there already.
    QVERIFY(list.count() >= ConfigListBinding::kRowsAtOnce);
    QVERIFY(list.count() < 100);
    QVERIFY(!binding.isComplete());
    QCOMPARE(list.names().first(), QStringLiteral("Cfg0"));
    QCOMPARE(list.currentRow(), 0);
    QVERIFY(list.label(0)->isSelected());

    // The change runs before any later step has had an event-loop turn.
    meanwhile(model);
    // QTRY_VERIFY lets the event loop run the remaining steps.
    QTRY_VERIFY(binding.isComplete());
    QTRY_VERIFY(!completeWhenHeard.isEmpty());
    // completed must never have been emitted while the list was short of rows.
    QVERIFY(!completeWhenHeard.contains(false));
    QCOMPARE(list.names(), model.names());
    QCOMPARE(list.currentRow(), model.currentRow());
    // Only the model's current row may carry the selection mark.
    for (int row = 0; row < list.count(); ++row)
        QCOMPARE(list.label(row)->isSelected(), row == model.currentRow());
}
