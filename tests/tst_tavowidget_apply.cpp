// Applying a local configuration to a slot of the keypad, and switching the
// active slot by clicking a row of the device list.

#include "tests/tst_tavowidget_harness.h"

#include "ui/controls/custborderbutton.h"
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

// Frames of one record type the keypad accepted.
int acceptedOfType(int type)
{
    int count = 0;
    for (const QByteArray &frame : VirtualTavo::instance().acceptedFrames())
        count += static_cast<unsigned char>(frame.at(2)) == type ? 1 : 0;
    return count;
}

constexpr int kSelectFrame = 0x09;

} // namespace

class TestTavoWidgetApply : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void applyToAChosenSlot_data();
    void applyToAChosenSlot();
    void cancellingTheSlotChoiceWritesNothing();
    void failingWriteShowsItsToast();
    void failingActivationAfterTheWriteReturnsToTheWelcomeScreen();
    void clickingARowSwitchesTheActiveSlot_data();
    void clickingARowSwitchesTheActiveSlot();
    void failingSwitchReturnsToTheWelcomeScreen();
    void rowWithoutASlotIsNotSent();

private:
    // Starts with Paint (own index 0) and Other stored and shows the local page.
    void startOnTheLocalPage();
    // Clicks "apply" on the current local page; the slot choice answers with
    // the given row (-1: cancel).
    void applyCurrent(int slotRow);

    std::unique_ptr<Fixture> m_fixture;
    TAVO_CONFIG_DATA_NODE m_paint;
};

void TestTavoWidgetApply::init()
{
    m_fixture = std::make_unique<Fixture>();
    m_paint = makeConfig(QStringLiteral("Paint"), 5, 0);
    m_paint.macmode = 1;
}

void TestTavoWidgetApply::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetApply::startOnTheLocalPage()
{
    Fixture &f = *m_fixture;
    seedStore({m_paint, makeConfig(QStringLiteral("Other"), 6)});
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
    QCOMPARE(f.window->localPage()->configList()->names(), (QStringList{"Paint", "Other"}));
    QCOMPARE(f.window->localPage()->currentConfig().name, QStringLiteral("Paint"));
    VirtualTavo::instance().clearTrace();
}

void TestTavoWidgetApply::applyCurrent(int slotRow)
{
    Fixture &f = *m_fixture;
    f.dialogs->expect<SyncDialog>([slotRow](SyncDialog *dialog) {
        if (slotRow < 0) {
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            return;
        }
        QTest::mouseClick(dialog->rows().at(slotRow), Qt::LeftButton);
        QTest::mouseClick(dialog->acceptButton(), Qt::LeftButton);
    });
    QTest::mouseClick(f.window->localPage()->currentConfigPage()->applyButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 5000);
}

void TestTavoWidgetApply::applyToAChosenSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("second slot") << 1;
    QTest::newRow("third slot, the record's own index being 0") << 2;
}

void TestTavoWidgetApply::applyToAChosenSlot()
{
    QFETCH(int, slot);
    Fixture &f = *m_fixture;
    startOnTheLocalPage();
    const QStringList before = slotNames();

    applyCurrent(slot);
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog").size(), 1, 5000);

    // The slot choice offered the keypad's three names.
    const QStringList offered = f.dialogs->textsOf("SyncDialog");
    QCOMPARE(offered.size(), 1);
    for (const QString &name : before)
        QVERIFY2(offered.first().contains(name), qPrintable(offered.first()));
    QCOMPARE(f.dialogs->textsOf("CustLoadingDialog"), QStringList{QStringLiteral("Tavo配置替换中")});
    QCOMPARE(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("配置切换成功")});

    // The keypad stores Paint in that slot, the others untouched, and has
    // made it active.
    VirtualTavo &keypad = VirtualTavo::instance();
    QCOMPARE(keypad.configuration(slot).name, QStringLiteral("Paint"));
    QVERIFY(sameAssignments(keypad.configuration(slot), m_paint));
    QCOMPARE(int(keypad.configuration(slot).macmode), 1);
    for (int other = 0; other < 3; ++other) {
        if (other != slot)
            QCOMPARE(keypad.configuration(other).name, before.at(other));
    }
    QCOMPARE(keypad.activeSlot(), slot);

    // The device page shows it as the current row and page.
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    ConfigListWidget *list = f.window->devicePage()->configList();
    QStringList expected = before;
    expected[slot] = QStringLiteral("Paint");
    QCOMPARE(list->names(), expected);
    QCOMPARE(list->currentRow(), slot);
    QVERIFY(list->label(slot)->isSelected());
    QCOMPARE(f.deviceModel()->currentRow(), slot);
    QCOMPARE(int(f.deviceModel()->config(slot).cfgIndex), slot);
    QVERIFY(sameAssignments(f.deviceModel()->config(slot), m_paint));
    const TAVO_CONFIG_DATA_NODE shown = f.window->devicePage()->currentConfig();
    QCOMPARE(int(shown.cfgIndex), slot);
    QCOMPARE(shown.name, QStringLiteral("Paint"));
    QVERIFY(sameAssignments(shown, m_paint));

    // Rebuilt local page: Paint now equals a keypad configuration and is not
    // listed; the configuration it replaced on the keypad is.
    WAIT_FOR_LISTS(f);
    QCOMPARE(f.window->localPage()->configList()->names(), (QStringList{"Other", before.at(slot)}));
    QCOMPARE(f.window->localPage()->viewSwitch()->currentIndex(), 1);
    QVERIFY(storeNames().contains(QStringLiteral("Paint")));
}

void TestTavoWidgetApply::cancellingTheSlotChoiceWritesNothing()
{
    Fixture &f = *m_fixture;
    startOnTheLocalPage();
    const QStringList store = storeNames();

    applyCurrent(-1);
    // Give a wrongly started write its time.
    QTest::qWait(200);

    QVERIFY(VirtualTavo::instance().acceptedFrames().isEmpty());
    QCOMPARE(f.dialogs->shown().size(), 1);
    QCOMPARE(f.page(), int(TavoWidget::LocalPage));
    QCOMPARE(storeNames(), store);
    QCOMPARE(f.window->localPage()->configList()->names(), (QStringList{"Paint", "Other"}));
}

void TestTavoWidgetApply::failingWriteShowsItsToast()
{
    Fixture &f = *m_fixture;
    startOnTheLocalPage();
    const QStringList names = f.window->devicePage()->configList()->names();

    // The select frame fails: nothing reaches the slot.
    VirtualTavo::instance().failSend(1);
    applyCurrent(1);
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("应用失败")}, 5000);

    // The lost connection brought the welcome screen and polling; the
    // device page is as it was.
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(f.window->connectionPollTimer().isActive());
    QVERIFY(!f.window->welcomePage()->isConnected());
    QCOMPARE(f.window->devicePage()->configList()->names(), names);
    QCOMPARE(f.deviceModel()->config(1).name, names.at(1));
    QVERIFY(storeNames().contains(QStringLiteral("Paint")));

    // Polling finds the keypad again and reads it, unchanged.
    WAIT_FOR_DEVICE_PAGE(f);
    QCOMPARE(f.window->devicePage()->configList()->names(), names);
    QVERIFY(f.window->localPage()->configList()->names().contains(QStringLiteral("Paint")));
}

void TestTavoWidgetApply::failingActivationAfterTheWriteReturnsToTheWelcomeScreen()
{
    Fixture &f = *m_fixture;
    startOnTheLocalPage();

    // The write sends a read request, the select and name frames, one frame
    // per slot and the settings frame; the next send is the activation.
    VirtualTavo::instance().failSend(4 + m_paint.keys.size());
    applyCurrent(1);
    // The local page is rebuilt from the device page's configurations once
    // the activation has failed.
    QTRY_COMPARE_WITH_TIMEOUT(f.window->localPage()->configList()->names(), (QStringList{"Other", "LibreOffice"}),
                              5000);
    QVERIFY(f.window->connectionPollTimer().isActive());
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));

    QCOMPARE(VirtualTavo::instance().configuration(1).name, QStringLiteral("Paint"));
    QVERIFY(f.dialogs->textsOf("CustToastDialog").isEmpty());
    QVERIFY(f.dialogs->textsOf("CustMsgDialog").isEmpty());
    QCOMPARE(f.window->devicePage()->configList()->names().at(1), QStringLiteral("Paint"));
}

void TestTavoWidgetApply::clickingARowSwitchesTheActiveSlot_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("another row") << 1;
    QTest::newRow("the active row again") << 0;
}

void TestTavoWidgetApply::clickingARowSwitchesTheActiveSlot()
{
    QFETCH(int, row);
    Fixture &f = *m_fixture;
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    VirtualTavo::instance().clearTrace();
    VirtualTavo::instance().setActiveSlot(2);

    clickRow(f.window->devicePage()->configList(), row);
    // The slot page follows the click at once; the keypad hears of it
    // from its own thread.
    QCOMPARE(f.window->devicePage()->currentConfig().name, slotNames().at(row));
    QCOMPARE(f.deviceModel()->currentRow(), row);

    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("配置切换成功")}, 3000);
    QCOMPARE(VirtualTavo::instance().activeSlot(), row);
    QCOMPARE(acceptedOfType(kSelectFrame), 1);
    QCOMPARE(f.window->devicePage()->configList()->currentRow(), row);
    QVERIFY(f.window->devicePage()->configList()->label(row)->isSelected());
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
}

void TestTavoWidgetApply::failingSwitchReturnsToTheWelcomeScreen()
{
    Fixture &f = *m_fixture;
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);

    VirtualTavo::instance().failSend(0);
    clickRow(f.window->devicePage()->configList(), 2);

    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs->textsOf("CustToastDialog"), QStringList{QStringLiteral("配置切换失败")}, 3000);
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(f.window->connectionPollTimer().isActive());
    QVERIFY(!f.window->welcomePage()->isConnected());
    QCOMPARE(VirtualTavo::instance().activeSlot(), 0);

    WAIT_FOR_DEVICE_PAGE(f);
    QCOMPARE(f.window->devicePage()->configList()->currentRow(), 0);
}

void TestTavoWidgetApply::rowWithoutASlotIsNotSent()
{
    Fixture &f = *m_fixture;
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    VirtualTavo::instance().clearTrace();

    // The link refuses such a slot without reporting a lost device, so
    // nothing would ever take the welcome screen away again.
    f.window->setActiveCfg(-1);
    f.window->setActiveCfg(3);
    // Time for a request that was wrongly made to reach the keypad.
    QTest::qWait(100);

    QVERIFY(VirtualTavo::instance().trace().isEmpty());
    QVERIFY(f.dialogs->shown().isEmpty());
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    QVERIFY(!f.window->connectionPollTimer().isActive());
}

QTEST_MAIN(TestTavoWidgetApply)
#include "tst_tavowidget_apply.moc"
