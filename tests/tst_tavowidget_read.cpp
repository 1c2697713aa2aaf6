// The main window waiting for the keypad and reading it: start with the
// keypad present or absent, polling, refreshing, failing reads, closing the
// window while a read runs, and the device page filled from any list.

#include "tests/tst_tavowidget_harness.h"

#include "ui/controls/custclicklabel.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/editor/keyconfigitem.h"
#include "ui/editor/keyconfiglist.h"
#include "ui/pages/keydisplayitem.h"
#include "ui/pages/keydisplaylist.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/welcomewidget.h"

using namespace ControllerTest;

class TestTavoWidgetRead : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startWithKeypadPresentShowsItsSlotsInOrder();
    void startWithoutKeypadPollsUntilItIsPluggedIn();
    void refreshRereadsBehindALoadingDialog();
    void failingRefreshReturnsToTheWelcomeScreenAndRecovers();
    void closingTheWindowDuringAReadWaitsForIt();
    void readKeepsEveryStoredConfiguration();
    void devicePageFilledFromAnyList_data();
    void devicePageFilledFromAnyList();
    void slotPageShowsEachRowAsAPageOfItsOwn();
    void pagesAndEditorAreBuiltOnceAKeypadIsFound();

private:
    std::unique_ptr<Fixture> m_fixture;
};

void TestTavoWidgetRead::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void TestTavoWidgetRead::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetRead::startWithKeypadPresentShowsItsSlotsInOrder()
{
    Fixture &f = *m_fixture;
    // The keypad answers its active slot first: 2, then 0 and 1.
    VirtualTavo::instance().setActiveSlot(2);
    BlueHidDev::setPacingMs(3);
    // A local configuration that collides with the keypad's first one and
    // one that does not.
    TAVO_CONFIG_DATA_NODE collider = makeConfig(QStringLiteral("Krita"), 7);
    seedStore({collider, makeConfig(QStringLiteral("Local1"), 1)});

    f.startWindow();
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(!f.window->connectionPollTimer().isActive());

    // The read runs behind the welcome screen in its synchronising state.
    QTRY_VERIFY_WITH_TIMEOUT(f.window->welcomePage()->isConnected(), 5000);
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(!f.window->connectionPollTimer().isActive());

    WAIT_FOR_DEVICE_PAGE(f);
    ConfigListWidget *list = f.window->devicePage()->configList();
    QCOMPARE(list->names(), slotNames());
    QCOMPARE(list->names(), (QStringList{"Krita", "LibreOffice", "Kdenlive"}));
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(list->label(2)->isSelected());
    QVERIFY(!list->label(0)->isSelected());
    // One row per slot, in slot order, the active one current and on view.
    QCOMPARE(f.deviceModel()->rowCount(), 3);
    QCOMPARE(f.deviceModel()->currentRow(), 2);
    for (int slot = 0; slot < 3; ++slot) {
        const TAVO_CONFIG_DATA_NODE listed = f.deviceModel()->config(slot);
        QCOMPARE(int(listed.cfgIndex), slot);
        QVERIFY(sameAssignments(listed, VirtualTavo::instance().configuration(slot)));
    }
    const TAVO_CONFIG_DATA_NODE shown = f.window->devicePage()->currentConfig();
    QCOMPARE(int(shown.cfgIndex), 2);
    QCOMPARE(shown.name, QStringLiteral("Kdenlive"));
    QVERIFY(sameAssignments(shown, VirtualTavo::instance().configuration(2)));

    // Nothing was asked or announced, and selecting the active row wrote
    // no activation.
    QVERIFY2(f.dialogs->shown().isEmpty(), qPrintable(f.dialogs->textsOf("CustToastDialog").join(',')));
    QCOMPARE(VirtualTavo::instance().activeSlot(), 2);

    // The store now holds the keypad's three under their names (those it
    // lacked appended in the order the keypad answered); the
    // colliding local one moved to a new name at the end.
    QCOMPARE(storeNames(), (QStringList{"Krita", "Local1", "Krita-01", "Kdenlive", "LibreOffice"}));
    QVERIFY(sameAssignments(storeConfigs().at(2), collider));
    ConfigListWidget *localList = f.window->localPage()->configList();
    QCOMPARE(localList->names(), (QStringList{"Krita-01", "Local1"}));
    QCOMPARE(localList->currentRow(), 0);
    QCOMPARE(f.localModel()->names(), (QStringList{"Krita-01", "Local1"}));
    QCOMPARE(f.window->localPage()->currentConfig().name, QStringLiteral("Krita-01"));
    QVERIFY(sameAssignments(f.window->localPage()->currentConfig(), collider));

    const QStringList log = f.log();
    QVERIFY(log.contains(QStringLiteral("direct get tavo config")));
    QVERIFY(log.contains(QStringLiteral("avtiveindex 2")));
    QVERIFY(log.contains(QStringLiteral("recive hid signal state value true")));
}

void TestTavoWidgetRead::startWithoutKeypadPollsUntilItIsPluggedIn()
{
    Fixture &f = *m_fixture;
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    // The window's own pauses, not the tests' short ones.
    QElapsedTimer sinceStart;
    sinceStart.start();
    f.startWindow(TavoController::Timing());

    // The first attempt, 2 s after the start, fails: the prompt, and
    // polling every 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(f.log().contains(QStringLiteral("Open TAVOL hid device fail.")), 4000);
    // A timer this long may fire up to 5 % early (Qt's coarse timers).
    const qint64 firstOpen = sinceStart.elapsed();
    QVERIFY2(firstOpen >= 1900 && firstOpen < 2800, qPrintable(QString::number(firstOpen)));
    QCOMPARE(f.log().count(QStringLiteral("Open TAVOL hid device fail.")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(f.window->connectionPollTimer().isActive(), 1000);
    QCOMPARE(f.window->connectionPollTimer().interval(), 3000);
    QVERIFY(!f.window->welcomePage()->isConnected());
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));

    // Plugged in meanwhile: the poll 3 s after the failure finds it.
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, true);
    QTRY_COMPARE_WITH_TIMEOUT(f.log().count(QStringLiteral("timer")), 1, 4000);
    const qint64 gap = sinceStart.elapsed() - firstOpen;
    QVERIFY2(gap > 2700 && gap < 3600, qPrintable(QString::number(gap)));
    WAIT_FOR_DEVICE_PAGE(f);
    QVERIFY(!f.window->connectionPollTimer().isActive());
    QCOMPARE(f.log().count(QStringLiteral("Open TAVOL hid device fail.")), 1);
    QVERIFY(f.log().contains(QStringLiteral("Open TAVOL hid device done.")));
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());
    QVERIFY(f.dialogs->shown().isEmpty());
}

void TestTavoWidgetRead::refreshRereadsBehindALoadingDialog()
{
    Fixture &f = *m_fixture;
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);

    // The keypad changed behind the program's back.
    VirtualTavo::instance().setConfiguration(1, makeConfig(QStringLiteral("Fresh"), 3, 1));
    QTest::mouseClick(f.window->devicePage()->refreshControl(), Qt::LeftButton);
    WAIT_FOR_LISTS(f);

    // The click returns once the loading dialog and the toast are gone.
    QCOMPARE(f.dialogs->textsOf("CustLoadingDialog"), QStringList{QStringLiteral("正在同步配置")});
    QCOMPARE(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("读取成功")});
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    QCOMPARE(f.window->devicePage()->configList()->names(), (QStringList{"Krita", "Fresh", "Kdenlive"}));
    QVERIFY(sameAssignments(f.deviceModel()->config(1), makeConfig(QStringLiteral("Fresh"), 3)));
    QCOMPARE(f.window->devicePage()->configList()->currentRow(), 0);
    QCOMPARE(f.deviceModel()->rowCount(), 3);
    QCOMPARE(f.window->devicePage()->currentConfig().name, QStringLiteral("Krita"));
    QVERIFY(storeNames().contains(QStringLiteral("Fresh")));
}

void TestTavoWidgetRead::failingRefreshReturnsToTheWelcomeScreenAndRecovers()
{
    Fixture &f = *m_fixture;
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    const QStringList before = storeNames();

    VirtualTavo::instance().failGet(10);
    QTest::mouseClick(f.window->devicePage()->refreshControl(), Qt::LeftButton);

    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(f.window->connectionPollTimer().isActive());
    QVERIFY(!f.window->welcomePage()->isConnected());
    QCOMPARE(f.dialogs->textsOf("CustLoadingDialog").size(), 1);
    QVERIFY(f.dialogs->textsOf("CustToastDialog").isEmpty());
    QVERIFY(f.dialogs->textsOf("CustMsgDialog").isEmpty());
    QCOMPARE(storeNames(), before);

    // The next poll opens the keypad again and reads it.
    WAIT_FOR_DEVICE_PAGE(f);
    QVERIFY(!f.window->connectionPollTimer().isActive());
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());
    QCOMPARE(f.deviceModel()->rowCount(), 3);
}

void TestTavoWidgetRead::closingTheWindowDuringAReadWaitsForIt()
{
    Fixture &f = *m_fixture;
    BlueHidDev::setPacingMs(5);
    f.startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(f.window->welcomePage()->isConnected(), 5000);
    QTest::qWait(100);
    VirtualTavo::instance().clearTrace();

    f.window.reset();

    // The read ran to its end before the link closed the device.
    const QList<VirtualTavo::TraceEntry> trace = VirtualTavo::instance().trace();
    QVERIFY(!trace.isEmpty());
    QCOMPARE(trace.last().op, VirtualTavo::Op::Close);
    int reports = 0;
    for (const VirtualTavo::TraceEntry &entry : trace)
        reports += entry.op == VirtualTavo::Op::Get ? 1 : 0;
    QVERIFY(reports > 10);
    QCOMPARE(VirtualTavo::instance().openHandles(), 0);
}

void TestTavoWidgetRead::readKeepsEveryStoredConfiguration()
{
    Fixture &f = *m_fixture;
    // Two stored configurations that share a name, as an older file or a
    // hand-edited one may hold.
    const TAVO_CONFIG_DATA_NODE first = makeConfig(QStringLiteral("Twin"), 1);
    const TAVO_CONFIG_DATA_NODE second = makeConfig(QStringLiteral("Twin"), 2);
    seedStore({first, second});
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);

    const QList<TAVO_CONFIG_DATA_NODE> stored = storeConfigs();
    QCOMPARE(storeNames(), (QStringList{"Twin", "Twin", "Krita", "LibreOffice", "Kdenlive"}));
    QVERIFY(sameAssignments(stored.at(0), first));
    QVERIFY(sameAssignments(stored.at(1), second));
    QCOMPARE(f.window->localPage()->configList()->names(), (QStringList{"Twin", "Twin"}));
}

void TestTavoWidgetRead::devicePageFilledFromAnyList_data()
{
    QTest::addColumn<QList<TAVO_CONFIG_DATA_NODE>>("configs");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selectedRow");

    const auto config = [](const char *name, quint16 slot) {
        return makeConfig(QString::fromLatin1(name), slot, slot);
    };
    QTest::newRow("active slot first, then the others")
        << QList<TAVO_CONFIG_DATA_NODE>{config("two", 2), config("zero", 0), config("one", 1)}
        << QStringList{"zero", "one", "two"} << 2;
    QTest::newRow("already in slot order")
        << QList<TAVO_CONFIG_DATA_NODE>{config("a", 0), config("b", 1), config("c", 2)} << QStringList{"a", "b", "c"}
        << 0;
    QTest::newRow("equal indices keep their order")
        << QList<TAVO_CONFIG_DATA_NODE>{config("late", 1), config("first", 1), config("zero", 0)}
        << QStringList{"zero", "late", "first"} << 1;
    QTest::newRow("active slot without a row")
        << QList<TAVO_CONFIG_DATA_NODE>{config("far", 7), config("zero", 0)} << QStringList{"zero", "far"} << -1;
    QTest::newRow("empty list") << QList<TAVO_CONFIG_DATA_NODE>{} << QStringList{} << -1;
}

void TestTavoWidgetRead::devicePageFilledFromAnyList()
{
    QFETCH(QList<TAVO_CONFIG_DATA_NODE>, configs);
    QFETCH(QStringList, rows);
    QFETCH(int, selectedRow);

    Fixture &f = *m_fixture;
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    f.startWindow();
    // Whatever was there before is replaced.
    f.window->appendTavoConfig({makeConfig(QStringLiteral("old"), 9, 0)});
    f.window->clearTavoConfig();
    QCOMPARE(f.deviceModel()->rowCount(), 0);
    QCOMPARE(f.window->devicePage()->configList()->count(), 0);

    f.window->appendTavoConfig(configs);

    ConfigListWidget *list = f.window->devicePage()->configList();
    QCOMPARE(list->names(), rows);
    QCOMPARE(f.deviceModel()->names(), rows);
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(f.deviceModel()->config(row).name, rows.at(row));
    if (selectedRow >= 0) {
        QCOMPARE(list->currentRow(), selectedRow);
        QVERIFY(list->label(selectedRow)->isSelected());
        QCOMPARE(f.deviceModel()->currentRow(), selectedRow);
        QCOMPARE(f.window->devicePage()->currentConfig().name, rows.at(selectedRow));
    } else {
        QCOMPARE(f.deviceModel()->currentRow(), -1);
        for (int row = 0; row < rows.size(); ++row)
            QVERIFY(!list->label(row)->isSelected());
    }
    // Filling the page talks to no device.
    QVERIFY(f.dialogs->shown().isEmpty());
}

namespace {
// What a slot page's table shows, row by row: description, its tool tip
// and the shortcut.
QStringList tableTexts(TavoCfgDisplayWidget *page)
{
    QStringList texts;
    for (KeyDisplayItem *item : page->keyDisplayList()->items())
        texts << item->commentLabel()->text() + '|' + item->commentLabel()->toolTip() + '|' +
                     item->shortcutLabel()->text();
    return texts;
}
} // namespace

void TestTavoWidgetRead::slotPageShowsEachRowAsAPageOfItsOwn()
{
    Fixture &f = *m_fixture;
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    f.startWindow();
    TavoCfgDisplayWidget *slotPage = f.window->devicePage()->currentSlotPage();
    QVERIFY(!slotPage->isBuilt());
    slotPage->prepare();
    QVERIFY(slotPage->isBuilt());

    // One record lacks some slots (they show empty), one is in Mac notation.
    TAVO_CONFIG_DATA_NODE partial = makeConfig(QStringLiteral("partial"), 4, 0);
    partial.keys.remove(0x001);
    partial.keys.remove(0x203);
    TAVO_CONFIG_DATA_NODE mac = makeConfig(QStringLiteral("mac"), 5, 1);
    mac.macmode = 1;
    const QList<TAVO_CONFIG_DATA_NODE> configs{mac, partial, makeConfig(QStringLiteral("two"), 6, 2)};
    f.window->appendTavoConfig(configs);
    QCOMPARE(f.window->devicePage()->configList()->currentRow(), 1);

    // Each row, whatever was on view before it, looks as a page made for
    // that record alone. The rows are visited twice, so that every row
    // follows one that filled all the slots it lacks.
    for (int row : {1, 0, 2, 1, 0, 2}) {
        f.deviceModel()->setCurrentRow(row);
        TavoCfgDisplayWidget alone;
        alone.setConfig(f.deviceModel()->config(row));
        QCOMPARE(tableTexts(slotPage), tableTexts(&alone));
    }
    // The slot the partial record lacks shows empty, not the Mac record's.
    f.deviceModel()->setCurrentRow(1);
    QVERIFY(tableTexts(slotPage).at(0) != QStringLiteral("||"));
    f.deviceModel()->setCurrentRow(0);
    QCOMPARE(tableTexts(slotPage).at(0), QStringLiteral("||"));
}

QTEST_MAIN(TestTavoWidgetRead)
void TestTavoWidgetRead::pagesAndEditorAreBuiltOnceAKeypadIsFound()
{
    Fixture &f = *m_fixture;
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    f.startWindow();
    // Without a keypad the window keeps to its welcome page: the other
    // pages and the editor are not built.
    QTRY_VERIFY_WITH_TIMEOUT(f.window->connectionPollTimer().isActive(), 4000);
    QTRY_VERIFY(!f.window->isBuildingAhead());
    QVERIFY(!f.window->isDevicePageBuilt());
    QVERIFY(!f.window->isLocalPageBuilt());
    QVERIFY(!f.window->isEditorBuilt());
    QCOMPARE(f.window->pageStack()->count(), 1);

    // Found: the pages are built while it is read, the editor, polished and
    // laid out where it shows, once the device page is on view; all of it
    // in idle time, nothing on view changed.
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, true);
    QTRY_VERIFY_WITH_TIMEOUT(f.window->welcomePage()->isConnected(), 5000);
    WAIT_FOR_DEVICE_PAGE(f);
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->isBuildingAhead(), 5000);
    QVERIFY(f.window->isDevicePageBuilt());
    QVERIFY(f.window->isLocalPageBuilt());
    QVERIFY(f.window->isEditorBuilt());
    QVERIFY(f.window->devicePage()->currentSlotPage()->isBuilt());
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    KeyCfgWidget *editor = f.window->editor();
    QVERIFY(editor->isHidden());
    QVERIFY(editor->testAttribute(Qt::WA_WState_Polished));
    QCOMPARE(editor->slotTable()->items().size(), 21);
    for (const KeyConfigItem *row : editor->slotTable()->items())
        QVERIFY(row->testAttribute(Qt::WA_WState_Polished));
    QCOMPARE(editor->size(), f.window->pageStack()->size());
    QVERIFY(f.dialogs->shown().isEmpty());
}

#include "tst_tavowidget_read.moc"
