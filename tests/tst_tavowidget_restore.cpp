// Restoring the factory settings: the confirmation, the reset behind the
// mask, the store replaced by the presets only once the keypad was reset
// (its previous content kept beside it and named to the user), the
// reconnection and fresh read, and a failing reset that leaves the local
// list alone.

#include "tests/tst_tavowidget_harness.h"

#include "store/defaultconfigdata.h"
#include "tests/support/testfiles.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custiconbutton.h"
#include "ui/dialogs/custconfirmdialog.h"
#include "ui/dialogs/custmaskdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/pages/tavoinfocolumn.h"
#include "ui/welcome/welcomewidget.h"

#include <QFileInfo>

#include <algorithm>

using namespace ControllerTest;

namespace {

QStringList presetNames()
{
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    QStringList names;
    for (const TAVO_CONFIG_DATA_NODE &preset : presets)
        names.append(preset.name);
    return names;
}

int acceptedResets()
{
    int count = 0;
    for (const QByteArray &frame : VirtualTavo::instance().acceptedFrames())
        count += static_cast<unsigned char>(frame.at(2)) == 0x0D ? 1 : 0;
    return count;
}

const QString kConfirmText = QStringLiteral("您确定要将Tavo恢复为出厂设置吗？这将抹掉您所有的自定义设置数据。");
const QString kFailureText = QStringLiteral("恢复出厂设置失败，请先检查连接是否正常，并确保Tavo未休眠，然后重试！");

enum class Trigger { SlotPage, LocalPage, EmptyState };

bool maskOnView()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return qobject_cast<const CustMaskDialog *>(window) && window->isVisible();
    });
}

// Watches the welcome page from the moment the veil has gone: whether it
// was painted, and whether the event loop has turned since (a timer
// started at that painting has fired).
class WelcomeWatch : public QObject
{
public:
    explicit WelcomeWatch(QWidget *welcomePage)
    {
        m_turn.setSingleShot(true);
        m_turn.setInterval(0);
        connect(&m_turn, &QTimer::timeout, this, [this] { turned = true; });
        welcomePage->installEventFilter(this);
    }

    bool painted = false;
    bool turned = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted && !maskOnView()) {
            painted = true;
            m_turn.start();
        }
        return false;
    }

private:
    QTimer m_turn;
};

} // namespace

Q_DECLARE_METATYPE(Trigger)

class TestTavoWidgetRestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acceptedResetRestoresPresetsAndRereads_data();
    void acceptedResetRestoresPresetsAndRereads();
    void resetEndsWithTheWindowPaintedBeforeTheListIsReplaced();
    void declinedResetChangesNothing();
    void failedResetKeepsTheLocalListAndRecovers();
    void keypadFoundWhileTheFailureIsShownKeepsItsPages();

private:
    void start(const QList<TAVO_CONFIG_DATA_NODE> &stored);
    void pressReset(Trigger trigger);

    std::unique_ptr<Fixture> m_fixture;
    TAVO_CONFIG_DATA_NODE m_custom;
};

void TestTavoWidgetRestore::init()
{
    m_fixture = std::make_unique<Fixture>(1, 300);
    m_custom = makeConfig(QStringLiteral("Custom"), 4, 1);
    VirtualTavo::instance().setConfiguration(1, m_custom);
}

void TestTavoWidgetRestore::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetRestore::start(const QList<TAVO_CONFIG_DATA_NODE> &stored)
{
    Fixture &f = *m_fixture;
    seedStore(stored);
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    VirtualTavo::instance().clearTrace();
}

void TestTavoWidgetRestore::pressReset(Trigger trigger)
{
    Fixture &f = *m_fixture;
    switch (trigger) {
    case Trigger::SlotPage:
        QTest::mouseClick(f.window->devicePage()->currentSlotPage()->resetButton(), Qt::LeftButton);
        break;
    case Trigger::LocalPage:
        QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
        QTest::mouseClick(f.window->localPage()->currentConfigPage()->resetButton(), Qt::LeftButton);
        break;
    case Trigger::EmptyState:
        QTest::mouseClick(f.window->devicePage()->moreButton(), Qt::LeftButton);
        QCOMPARE(f.window->localPage()->viewSwitch()->currentIndex(), 0);
        QTest::mouseClick(f.window->localPage()->emptyInfoColumn()->resetButton(), Qt::LeftButton);
        break;
    }
}

void TestTavoWidgetRestore::acceptedResetRestoresPresetsAndRereads_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("a device slot page's reset") << Trigger::SlotPage;
    QTest::newRow("a local configuration page's reset") << Trigger::LocalPage;
    QTest::newRow("the empty local page's reset") << Trigger::EmptyState;
}

void TestTavoWidgetRestore::acceptedResetRestoresPresetsAndRereads()
{
    QFETCH(Trigger, trigger);
    Fixture &f = *m_fixture;
    start(trigger == Trigger::EmptyState ? QList<TAVO_CONFIG_DATA_NODE>{}
                                         : QList<TAVO_CONFIG_DATA_NODE>{makeConfig(QStringLiteral("Mine"), 1)});
    const QByteArray before = TestFiles::storeBytes();
    QVERIFY(!before.isEmpty());

    QByteArray storeWhileResetting;
    QList<TAVO_CONFIG_DATA_NODE> recordsAfterReset;
    f.dialogs->expect<CustConfirmDialog>(
        [](CustConfirmDialog *dialog) { clickButton(dialog, "CustConfirmDialog", "confirm"); });
    f.dialogs->expect<CustMaskDialog>([&](CustMaskDialog *) { storeWhileResetting = TestFiles::storeBytes(); });
    // The success names the copy in a message the user closes.
    f.dialogs->expect<CustMsgDialog>([&](CustMsgDialog *dialog) {
        recordsAfterReset = storeConfigs();
        clickButton(dialog, "CustMsgDialog", "ok");
    });
    pressReset(trigger);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 5000);

    // The store was left alone while the keypad was reset, then held
    // exactly the presets, whole.
    QCOMPARE(storeWhileResetting, before);
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    // (The keypad is being read again meanwhile: its configurations may
    // follow the presets already.)
    QVERIFY(recordsAfterReset.size() >= presets.size());
    for (int i = 0; i < presets.size(); ++i) {
        QVERIFY2(Json::isSameConfig(recordsAfterReset.at(i), presets.at(i)), qPrintable(presets.at(i).name));
        QCOMPARE(recordsAfterReset.at(i).duration, presets.at(i).duration);
    }
    // What it held before is beside it, byte for byte, under the name shown.
    const QStringList copies = TestFiles::copiesBeside(QStringLiteral("before-reset"));
    QCOMPARE(copies.size(), 1);
    QCOMPARE(TestFiles::readBytes(copies.first()), before);
    QVERIFY2(QFileInfo(copies.first())
                 .fileName()
                 .contains(QRegularExpression(QStringLiteral("^tavoLocalConfig\\.before-reset-\\d{8}-\\d{6}\\.json$"))),
             qPrintable(copies.first()));
    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"),
             QStringList{QStringLiteral("恢复完成，原有的本地列表另存为|tavoLocalConfig.|") +
                         QFileInfo(copies.first()).fileName().mid(16)});
    QCOMPARE(f.dialogs->textsOf("CustConfirmDialog"), QStringList{kConfirmText});
    QCOMPARE(f.dialogs->textsOf("CustMaskDialog"), QStringList{QStringLiteral("恢复出厂设置中···")});
    QCOMPARE(acceptedResets(), 1);

    // Reopened and read afresh: the keypad's factory contents on the device
    // page, the presets on the local page.
    WAIT_FOR_DEVICE_PAGE(f);
    QCOMPARE(f.window->devicePage()->configList()->names(), (QStringList{"Krita", "LibreOffice", "Kdenlive"}));
    QCOMPARE(f.window->devicePage()->configList()->currentRow(), 0);
    QCOMPARE(f.window->localPage()->configList()->names(), presetNames());
    QCOMPARE(storeNames(), (presetNames() + QStringList{"Krita", "LibreOffice", "Kdenlive"}));
    QVERIFY(f.dialogs->textsOf("CustToastDialog").isEmpty());
}

void TestTavoWidgetRestore::resetEndsWithTheWindowPaintedBeforeTheListIsReplaced()
{
    // Replacing the local list writes two files and makes the list anew:
    // it waits until the veil has gone and the welcome page has been
    // painted, with a turn of the event loop between, where the window can
    // paint and take input. Whoever hears that the reset is over (the
    // command line) hears it once the store holds the presets.
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Mine"), 1)});
    WelcomeWatch watch(f.window->welcomePage());

    struct AtReplacement
    {
        bool seen = false;
        bool maskOnView = true;
        int page = -1;
        bool painted = false;
        bool turned = false;
    } atReplacement;
    QStringList storeWhenTold;
    // Ends the connections with this function.
    QObject scope;
    ConfigListModel *local = f.window->controller()->library()->localModel();
    connect(local, &QAbstractItemModel::modelReset, &scope, [&] {
        if (atReplacement.seen)
            return;
        atReplacement = {true, maskOnView(), f.page(), watch.painted, watch.turned};
    });
    connect(f.window->controller(), &TavoController::restoreFinished, &scope, [&](bool reset) {
        QVERIFY(reset);
        storeWhenTold = storeNames();
    });

    f.dialogs->expect<CustConfirmDialog>(
        [](CustConfirmDialog *dialog) { clickButton(dialog, "CustConfirmDialog", "confirm"); });
    f.dialogs->expect<CustMaskDialog>([](CustMaskDialog *) {});
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    pressReset(Trigger::SlotPage);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 5000);

    QVERIFY(atReplacement.seen);
    QVERIFY(!atReplacement.maskOnView);
    QCOMPARE(atReplacement.page, int(TavoWidget::WelcomePage));
    QVERIFY(atReplacement.painted);
    QVERIFY(atReplacement.turned);
    QCOMPARE(storeWhenTold, presetNames());
    WAIT_FOR_DEVICE_PAGE(f);
}

void TestTavoWidgetRestore::declinedResetChangesNothing()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Mine"), 1)});
    const QStringList store = storeNames();

    f.dialogs->expect<CustConfirmDialog>(
        [](CustConfirmDialog *dialog) { clickButton(dialog, "CustConfirmDialog", "cancel"); });
    pressReset(Trigger::SlotPage);
    QTRY_VERIFY(f.dialogs->allHandled());
    QTest::qWait(100);

    QCOMPARE(f.dialogs->shown().size(), 1);
    QCOMPARE(storeNames(), store);
    QVERIFY(VirtualTavo::instance().acceptedFrames().isEmpty());
    QCOMPARE(VirtualTavo::instance().configuration(1).name, QStringLiteral("Custom"));
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
}

void TestTavoWidgetRestore::failedResetKeepsTheLocalListAndRecovers()
{
    Fixture &f = *m_fixture;
    start({makeConfig(QStringLiteral("Mine"), 1)});
    const QByteArray before = TestFiles::storeBytes();

    VirtualTavo::instance().failSend(0);
    f.dialogs->expect<CustConfirmDialog>(
        [](CustConfirmDialog *dialog) { clickButton(dialog, "CustConfirmDialog", "confirm"); });
    f.dialogs->expect<CustMsgDialog>([](CustMsgDialog *dialog) { clickButton(dialog, "CustMsgDialog", "ok"); });
    pressReset(Trigger::SlotPage);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 5000);

    QCOMPARE(f.dialogs->textsOf("CustMsgDialog"), QStringList{kFailureText});
    QVERIFY(f.dialogs->textsOf("CustToastDialog").isEmpty());
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(f.window->connectionPollTimer().isActive());
    // Nothing of the user's was touched: not the file, not the local page.
    QCOMPARE(TestFiles::storeBytes(), before);
    QVERIFY(TestFiles::copiesBeside(QStringLiteral("before-reset")).isEmpty());
    QCOMPARE(f.window->localPage()->configList()->names(), QStringList{"Mine"});
    QCOMPARE(VirtualTavo::instance().configuration(1).name, QStringLiteral("Custom"));

    // Polling finds the keypad, unchanged; the local list is still there.
    WAIT_FOR_DEVICE_PAGE(f);
    QCOMPARE(f.window->devicePage()->configList()->names(), (QStringList{"Krita", "Custom", "Kdenlive"}));
    QCOMPARE(f.window->localPage()->configList()->names(), QStringList{"Mine"});
    QCOMPARE(TestFiles::storeBytes(), before);
}

void TestTavoWidgetRestore::keypadFoundWhileTheFailureIsShownKeepsItsPages()
{
    Fixture &f = *m_fixture;
    start({});

    VirtualTavo::instance().failSend(0);
    f.dialogs->expect<CustConfirmDialog>(
        [](CustConfirmDialog *dialog) { clickButton(dialog, "CustConfirmDialog", "confirm"); });
    // The user reads the message for a while; meanwhile polling reopens the
    // keypad and reads it.
    f.dialogs->expect<CustMsgDialog>([&f](CustMsgDialog *dialog) {
        QTRY_COMPARE_WITH_TIMEOUT(f.page(), int(TavoWidget::DevicePage), 8000);
        clickButton(dialog, "CustMsgDialog", "ok");
    });
    pressReset(Trigger::SlotPage);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialogs->allHandled(), 10000);
    QTest::qWait(100);

    // Closing the message does not hide the pages behind a welcome screen
    // that nothing would take away again.
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    QVERIFY(!f.window->connectionPollTimer().isActive());
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());
}

QTEST_MAIN(TestTavoWidgetRestore)
#include "tst_tavowidget_restore.moc"
