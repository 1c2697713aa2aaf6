// The keypad unplugged in the middle of a read, a write and a factory
// reset: the welcome screen and polling come back, nothing of the local
// store is lost, and plugging the keypad in again recovers cleanly.

#include "tests/tst_tavowidget_harness.h"

#include "tests/support/testfiles.h"

#include "ui/controls/custborderbutton.h"
#include "ui/controls/custiconbutton.h"
#include "ui/dialogs/custconfirmdialog.h"
#include "ui/dialogs/custmaskdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/namelineedit.h"
#include "ui/dialogs/syncdialog.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/welcomewidget.h"

#include <QPushButton>

using namespace ControllerTest;

namespace {

bool storeHoldsAssignmentsOf(const TAVO_CONFIG_DATA_NODE &config)
{
    for (const TAVO_CONFIG_DATA_NODE &stored : storeConfigs()) {
        if (sameAssignments(stored, config))
            return true;
    }
    return false;
}

} // namespace

class TestTavoWidgetUnplug : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unplugDuringTheFirstRead();
    void unplugDuringAWrite();
    void unplugDuringAFactoryReset();
    void keypadLostBeforeThePagesComeIntoView();

private:
    // The welcome screen waiting, polling running, kept still stored.
    void verifyWaiting(const TAVO_CONFIG_DATA_NODE &kept);
    void plugBackIn(const TAVO_CONFIG_DATA_NODE &kept);

    std::unique_ptr<Fixture> m_fixture;
    TAVO_CONFIG_DATA_NODE m_mine;
};

void TestTavoWidgetUnplug::init()
{
    m_fixture = std::make_unique<Fixture>(1, 300);
    m_mine = makeConfig(QStringLiteral("Mine"), 11);
    seedStore({m_mine});
}

void TestTavoWidgetUnplug::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetUnplug::verifyWaiting(const TAVO_CONFIG_DATA_NODE &kept)
{
    Fixture &f = *m_fixture;
    QTRY_COMPARE_WITH_TIMEOUT(f.page(), int(TavoWidget::WelcomePage), 5000);
    QVERIFY(f.window->connectionPollTimer().isActive());
    QVERIFY(!f.window->welcomePage()->isConnected());
    QVERIFY(!VirtualTavo::instance().isOnBus(VirtualTavo::Link::Bluetooth));
    // Polling goes on while the keypad stays away.
    const int polls = f.log().count(QStringLiteral("timer"));
    QTRY_VERIFY_WITH_TIMEOUT(f.log().count(QStringLiteral("timer")) > polls, 4000);
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(storeHoldsAssignmentsOf(kept));
}

void TestTavoWidgetUnplug::plugBackIn(const TAVO_CONFIG_DATA_NODE &kept)
{
    Fixture &f = *m_fixture;
    VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, true);
    WAIT_FOR_DEVICE_PAGE(f);
    QVERIFY(!f.window->connectionPollTimer().isActive());
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());
    QCOMPARE(f.deviceModel()->rowCount(), 3);
    QVERIFY(sameAssignments(f.window->devicePage()->currentConfig(),
                            VirtualTavo::instance().configuration(VirtualTavo::instance().activeSlot())));
    QVERIFY(storeHoldsAssignmentsOf(kept));
}

void TestTavoWidgetUnplug::unplugDuringTheFirstRead()
{
    Fixture &f = *m_fixture;
    VirtualTavo::instance().unplugAfterReports(40);
    f.startWindow();

    QTRY_VERIFY_WITH_TIMEOUT(f.window->connectionPollTimer().isActive(), 6000);
    verifyWaiting(m_mine);
    QVERIFY(f.dialogs->shown().isEmpty());
    // Nothing was merged from a half read.
    QCOMPARE(storeNames(), QStringList{"Mine"});

    plugBackIn(m_mine);
    QCOMPARE(f.window->localPage()->configList()->names(), QStringList{"Mine"});
    QCOMPARE(storeNames(), (QStringList{"Mine", "Krita", "LibreOffice", "Kdenlive"}));
}

void TestTavoWidgetUnplug::keypadLostBeforeThePagesComeIntoView()
{
    Fixture &f = *m_fixture;
    // The read's result fills the pages, and they come into view at the
    // next turn. The keypad is reported lost in between: while the local
    // page is being filled, which comes after the device page.
    bool lost = false;
    f.startWindow();
    connect(f.window->localPage()->configList()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
        if (lost)
            return;
        lost = true;
        VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
        f.window->onDeviceConnected(false);
    });
    QTRY_VERIFY_WITH_TIMEOUT(lost, 6000);
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());

    // The welcome screen stays, waiting; the pages do not come into view.
    QTest::qWait(50);
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    verifyWaiting(m_mine);
    QVERIFY(f.dialogs->shown().isEmpty());

    plugBackIn(m_mine);
    QCOMPARE(f.window->localPage()->configList()->names(), QStringList{"Mine"});
}

void TestTavoWidgetUnplug::unplugDuringAWrite()
{
    Fixture &f = *m_fixture;
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);

    f.dialogs->expect<SyncDialog>([](SyncDialog *dialog) {
        QTest::mouseClick(dialog->rows().at(1), Qt::LeftButton);
        // Gone after the select, the name and two slots.
        VirtualTavo::instance().unplugAfterReports(6);
        QTest::mouseClick(dialog->acceptButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.window->localPage()->currentConfigPage()->applyButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("应用失败")}, 5000);
    verifyWaiting(m_mine);

    // The keypad kept a half-written slot 1 under the name Mine; the local
    // configuration stays in the store, under a new name where it collides.
    plugBackIn(m_mine);
    QCOMPARE(VirtualTavo::instance().configuration(1).name, QStringLiteral("Mine"));
    QCOMPARE(f.window->localPage()->configList()->names(), (QStringList{"Mine-01", "LibreOffice"}));
}

void TestTavoWidgetUnplug::unplugDuringAFactoryReset()
{
    Fixture &f = *m_fixture;
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    VirtualTavo::instance().clearTrace();

    f.dialogs->expect<CustConfirmDialog>(
        [](CustConfirmDialog *dialog) { clickButton(dialog, "CustConfirmDialog", "confirm"); });
    // The keypad takes the reset, then leaves while it restarts.
    f.dialogs->expect<CustMaskDialog>([](CustMaskDialog *) {
        QTRY_COMPARE_WITH_TIMEOUT(VirtualTavo::instance().acceptedFrames().size(), 1, 2000);
        VirtualTavo::instance().setPresent(VirtualTavo::Link::Bluetooth, false);
    });
    // Done: the message names the copy of the previous local list.
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    QTest::mouseClick(f.window->devicePage()->currentSlotPage()->resetButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 5000);
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog").size(), 1);
    QVERIFY(f.dialogs->textsOf("CustMsgDialog").first().startsWith(QStringLiteral("恢复完成，原有的本地列表另存为|")));
    QCOMPARE(TestFiles::copiesBeside(QStringLiteral("before-reset")).size(), 1);

    // Reopening fails: waiting again, with the presets stored.
    QTRY_VERIFY_WITH_TIMEOUT(f.window->connectionPollTimer().isActive(), 3000);
    const TAVO_CONFIG_DATA_NODE preset = storeConfigs().first();
    verifyWaiting(preset);
    QCOMPARE(storeNames().size(), 3);

    plugBackIn(preset);
    QCOMPARE(f.window->devicePage()->configList()->names(), (QStringList{"Krita", "LibreOffice", "Kdenlive"}));
    QCOMPARE(f.window->localPage()->configList()->names(), storeNames().mid(0, 3));
}

QTEST_MAIN(TestTavoWidgetUnplug)
#include "tst_tavowidget_unplug.moc"
