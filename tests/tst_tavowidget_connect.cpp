// The main window finding the keypad as a user on Linux meets it: the
// start-up read in every connection mode and path style, a keypad this user
// may not open (explained, then picked up by itself once access works),
// plugging in and unplugging reported by udev, and waking from sleep.

#include "tests/tst_tavowidget_harness.h"

#include "device/hidhotplugmonitor.h"
#include "device/hidselect.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/welcomewidget.h"

using namespace ControllerTest;
using Link = VirtualTavo::Link;

namespace {

// The sysfs path udev reports for a node of the keypad.
QString devpathOf(const QByteArray &node, Link link)
{
    const QString hid =
        link == Link::Bluetooth ? QStringLiteral("0005:1915:1C00.0003") : QStringLiteral("0003:1915:1C01.0004");
    return QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/%1/hidraw/%2")
        .arg(hid, QString::fromLatin1(node).section(QLatin1Char('/'), -1));
}

// Feature reports only, sent and received, failed ones included.
QList<VirtualTavo::TraceEntry> reports()
{
    QList<VirtualTavo::TraceEntry> result;
    for (const VirtualTavo::TraceEntry &entry : VirtualTavo::instance().trace()) {
        if (entry.op == VirtualTavo::Op::Send || entry.op == VirtualTavo::Op::Get)
            result.append(entry);
    }
    return result;
}

// Counts the paint events of the widgets it filters.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TestTavoWidgetConnect : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpReadsTheKeypad_data();
    void startUpReadsTheKeypad();
    void accessDeniedIsExplainedUntilAccessWorks();
    void keypadPluggedInIsReadAtOnce_data();
    void keypadPluggedInIsReadAtOnce();
    void keypadUnpluggedShowsTheWelcomeAtOnce_data();
    void keypadUnpluggedShowsTheWelcomeAtOnce();
    void wakingUpFindsTheKeypadAgain();
    void waitingForTheKeypadLeavesTheWindowAlone();
    void aPageComingIntoViewIsPaintedOnce();

private:
    // The keypad on one link only, in one path style.
    void connectKeypad(Link link, bool linuxPaths);
    // Tells the window what udev would tell it about the link's nodes.
    void report(const QString &action, Link link);

    std::unique_ptr<Fixture> m_fixture;
};

void TestTavoWidgetConnect::init()
{
    m_fixture = std::make_unique<Fixture>();
}

void TestTavoWidgetConnect::cleanup()
{
    END_FIXTURE(m_fixture);
}

void TestTavoWidgetConnect::connectKeypad(Link link, bool linuxPaths)
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(linuxPaths ? VirtualTavo::PathStyle::Linux : VirtualTavo::PathStyle::Windows);
    keypad.setPresent(Link::Bluetooth, link == Link::Bluetooth);
    keypad.setPresent(Link::Receiver, link == Link::Receiver);
}

void TestTavoWidgetConnect::report(const QString &action, Link link)
{
    HidHotplugMonitor *monitor = m_fixture->window->hotplugMonitor();
    QVERIFY(monitor);
    const QList<QByteArray> nodes = link == Link::Bluetooth
                                        ? QList<QByteArray>{"/dev/hidraw1"}
                                        : QList<QByteArray>{"/dev/hidraw2", "/dev/hidraw3", "/dev/hidraw4"};
    for (const QByteArray &node : nodes)
        monitor->handleEvent(action, devpathOf(node, link), QString::fromLatin1(node));
}

void TestTavoWidgetConnect::waitingForTheKeypadLeavesTheWindowAlone()
{
    // Each failed attempt to open the keypad shows the welcome page already
    // on view: nothing of the window is painted again for it.
    Fixture &f = *m_fixture;
    connectKeypad(Link::Bluetooth, true);
    VirtualTavo::instance().setPresent(Link::Bluetooth, false);
    f.startWindow();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const QString failed = QStringLiteral("recive hid signal state value false");
    QTRY_VERIFY_WITH_TIMEOUT(!f.log().filter(failed).isEmpty(), 4000);
    QTest::qWait(100);

    // The title bar stands for the window: the welcome animation paints
    // only its own part of the page.
    PaintCounter counter;
    f.window->titleBar()->installEventFilter(&counter);
    const int attempts = f.log().filter(failed).size();
    QTRY_VERIFY_WITH_TIMEOUT(f.log().filter(failed).size() >= attempts + 2, 6000);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(f.window->welcomePage()->isVisible());

    // A real change of page still shows at once.
    VirtualTavo::instance().setPresent(Link::Bluetooth, true);
    WAIT_FOR_DEVICE_PAGE(f);
    QVERIFY(counter.paints > 0);
    f.window->titleBar()->removeEventFilter(&counter);
}

void TestTavoWidgetConnect::aPageComingIntoViewIsPaintedOnce()
{
    // The window paints a page that comes into view at once, with the
    // change, and not a second time right after it: each widget shown asks
    // to be painted later too, which would paint the whole page again.
    Fixture &f = *m_fixture;
    connectKeypad(Link::Bluetooth, true);
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    QWidget *localPage = f.window->localPage();
    QTRY_VERIFY(!f.window->isBuildingAhead());
    QTest::qWait(100);

    PaintCounter counter;
    localPage->installEventFilter(&counter);
    f.window->controller()->showPage(TavoWidget::LocalPage);
    QCOMPARE(counter.paints, 1);
    QTest::qWait(200);
    QCOMPARE(counter.paints, 1);
    localPage->removeEventFilter(&counter);
}

void TestTavoWidgetConnect::startUpReadsTheKeypad_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("linuxPaths");
    QTest::addColumn<int>("mode");

    QTest::newRow("bluetooth, collection markers") << int(Link::Bluetooth) << false << 1;
    QTest::newRow("receiver, collection markers") << int(Link::Receiver) << false << 2;
    QTest::newRow("bluetooth, hidraw node") << int(Link::Bluetooth) << true << 1;
    QTest::newRow("receiver, hidraw nodes") << int(Link::Receiver) << true << 2;
}

void TestTavoWidgetConnect::startUpReadsTheKeypad()
{
    QFETCH(int, link);
    QFETCH(bool, linuxPaths);
    QFETCH(int, mode);
    Fixture &f = *m_fixture;
    connectKeypad(Link(link), linuxPaths);
    VirtualTavo::instance().setActiveSlot(1);

    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());
    QCOMPARE(f.window->devicePage()->configList()->currentRow(), 1);
    for (int slot = 0; slot < 3; ++slot)
        QVERIFY(sameAssignments(f.deviceModel()->config(slot), VirtualTavo::instance().configuration(slot)));
    QVERIFY(sameAssignments(f.window->devicePage()->currentConfig(), VirtualTavo::instance().configuration(1)));
    QCOMPARE(TavoHid::connectMode(), mode);
    QCOMPARE(VirtualTavo::instance().activeSlot(), 1);
    QVERIFY(f.dialogs->shown().isEmpty());

    const QStringList log = f.log();
    QCOMPARE(log.count(QStringLiteral("Open TAVOL hid device done.")), 1);
    QVERIFY(!log.contains(QStringLiteral("Open TAVOL hid device fail.")));
    const QByteArray node = VirtualTavo::instance().configurationPath(Link(link));
    QCOMPARE(log.filter(QStringLiteral("hidraw node chosen: ") + QString::fromLatin1(node)).size(), linuxPaths ? 1 : 0);
    // Any other node got the request for row 0 and nothing else.
    const QByteArray rowRequest = QByteArray::fromHex("545a0c00") + QByteArray(16, '\0') + char(0x66);
    for (const VirtualTavo::TraceEntry &entry : reports()) {
        if (entry.path != node)
            QVERIFY2(entry.op == VirtualTavo::Op::Send && entry.data == rowRequest, entry.path.constData());
    }
}

void TestTavoWidgetConnect::accessDeniedIsExplainedUntilAccessWorks()
{
    Fixture &f = *m_fixture;
    connectKeypad(Link::Receiver, true);
    VirtualTavo::instance().setOpenDenied(true);

    f.startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(f.window->welcomePage()->isAccessDenied(), 4000);
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(f.window->connectionPollTimer().isActive());
    QVERIFY(f.log().contains(QStringLiteral(
        "no permission to open /dev/hidraw3: Failed to open a device with path '/dev/hidraw3': Permission denied")));

    // Every poll finds the same: the explanation stays up, never flickering
    // back to the prompt in between.
    bool leftDenial = false;
    const int polls = f.log().count(QStringLiteral("timer"));
    QElapsedTimer clock;
    clock.start();
    while (f.log().count(QStringLiteral("timer")) == polls && clock.elapsed() < 4000) {
        leftDenial = leftDenial || !f.window->welcomePage()->isAccessDenied();
        QTest::qWait(5);
    }
    QVERIFY(f.log().count(QStringLiteral("timer")) > polls);
    QVERIFY(!leftDenial);
    QVERIFY(f.window->welcomePage()->isAccessDenied());

    // The rule is installed and applied: udev reports a change of the
    // nodes, and the keypad is read without waiting for the next poll.
    VirtualTavo::instance().setOpenDenied(false);
    const int pollsBefore = f.log().count(QStringLiteral("timer"));
    report(QStringLiteral("change"), Link::Receiver);
    QTRY_COMPARE_WITH_TIMEOUT(f.page(), int(TavoWidget::DevicePage), 2000);
    QCOMPARE(f.log().count(QStringLiteral("timer")), pollsBefore);
    QVERIFY(!f.window->welcomePage()->isAccessDenied());
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());

    // Unplugged later: the plain prompt, no stale explanation.
    VirtualTavo::instance().setPresent(Link::Receiver, false);
    report(QStringLiteral("remove"), Link::Receiver);
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(!f.window->welcomePage()->isAccessDenied());
}

void TestTavoWidgetConnect::keypadPluggedInIsReadAtOnce_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("bluetooth") << int(Link::Bluetooth);
    QTest::newRow("receiver") << int(Link::Receiver);
}

void TestTavoWidgetConnect::keypadPluggedInIsReadAtOnce()
{
    QFETCH(int, link);
    Fixture &f = *m_fixture;
    connectKeypad(Link(link), true);
    VirtualTavo::instance().setPresent(Link(link), false);
    f.startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(f.window->connectionPollTimer().isActive(), 4000);

    // The window waits: a plug-in is opened at once.
    const int polls = f.log().count(QStringLiteral("timer"));
    VirtualTavo::instance().setPresent(Link(link), true);
    QElapsedTimer clock;
    clock.start();
    report(QStringLiteral("add"), Link(link));
    QTRY_COMPARE_WITH_TIMEOUT(f.page(), int(TavoWidget::DevicePage), 2000);
    QVERIFY2(clock.elapsed() < f.window->controller()->timing().pollIntervalMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(f.log().count(QStringLiteral("timer")), polls);
    // One open for the burst of reports, not one per node.
    QCOMPARE(f.log().count(QStringLiteral("Open TAVOL hid device done.")), 1);
    QVERIFY(!f.window->connectionPollTimer().isActive());

    // Further reports while the pages show the keypad open nothing anew.
    report(QStringLiteral("change"), Link(link));
    QTest::qWait(3 * HidHotplugMonitor::kSettleMs);
    QCOMPARE(f.log().count(QStringLiteral("Open TAVOL hid device done.")), 1);
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
}

void TestTavoWidgetConnect::keypadUnpluggedShowsTheWelcomeAtOnce_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("linuxPaths");
    QTest::newRow("bluetooth, hidraw node") << int(Link::Bluetooth) << true;
    QTest::newRow("receiver, hidraw nodes") << int(Link::Receiver) << true;
}

void TestTavoWidgetConnect::keypadUnpluggedShowsTheWelcomeAtOnce()
{
    QFETCH(int, link);
    QFETCH(bool, linuxPaths);
    Fixture &f = *m_fixture;
    connectKeypad(Link(link), linuxPaths);
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    HidHotplugMonitor *monitor = f.window->hotplugMonitor();

    // Another device's node, or another node of the keypad than the one in
    // use, going away changes nothing.
    monitor->handleEvent(QStringLiteral("remove"),
                         QStringLiteral("/devices/pci0000:00/usb1/1-3/1-3:1.0/0003:046D:C52B.0002/hidraw/hidraw7"),
                         QStringLiteral("/dev/hidraw7"));
    monitor->handleEvent(QStringLiteral("remove"), devpathOf("/dev/hidraw9", Link(link)),
                         QStringLiteral("/dev/hidraw9"));
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    QVERIFY(!f.window->connectionPollTimer().isActive());

    // The keypad goes: the welcome screen at once, without a device
    // operation having to fail first.
    VirtualTavo::instance().clearTrace();
    VirtualTavo::instance().setPresent(Link(link), false);
    report(QStringLiteral("remove"), Link(link));
    QCOMPARE(f.page(), int(TavoWidget::WelcomePage));
    QVERIFY(!f.window->welcomePage()->isConnected());
    QVERIFY(f.window->connectionPollTimer().isActive());
    QVERIFY(reports().isEmpty());

    // And back.
    VirtualTavo::instance().setPresent(Link(link), true);
    report(QStringLiteral("add"), Link(link));
    QTRY_COMPARE_WITH_TIMEOUT(f.page(), int(TavoWidget::DevicePage), 2000);
    QCOMPARE(f.window->devicePage()->configList()->names(), slotNames());
}

void TestTavoWidgetConnect::wakingUpFindsTheKeypadAgain()
{
    Fixture &f = *m_fixture;
    connectKeypad(Link::Receiver, true);
    f.startWindow();
    WAIT_FOR_DEVICE_PAGE(f);
    HidHotplugMonitor *monitor = f.window->hotplugMonitor();
    const int reads = f.log().count(QStringLiteral("direct get tavo config"));

    // Woken with the keypad still there: one question, no new read.
    VirtualTavo::instance().clearTrace();
    emit monitor->resumed();
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 2, 1000);
    QTest::qWait(50);
    QCOMPARE(reports().size(), 2);
    QCOMPARE(f.page(), int(TavoWidget::DevicePage));
    QCOMPARE(f.log().count(QStringLiteral("direct get tavo config")), reads);

    // Woken with the keypad gone and nothing reported by udev: noticed.
    VirtualTavo::instance().setPresent(Link::Receiver, false);
    emit monitor->resumed();
    QTRY_COMPARE_WITH_TIMEOUT(f.page(), int(TavoWidget::WelcomePage), 1000);
    QVERIFY(f.window->connectionPollTimer().isActive());

    // Woken while waiting, the keypad back: read without waiting for the poll.
    VirtualTavo::instance().setPresent(Link::Receiver, true);
    const int polls = f.log().count(QStringLiteral("timer"));
    emit monitor->resumed();
    QTRY_COMPARE_WITH_TIMEOUT(f.page(), int(TavoWidget::DevicePage), 2000);
    QCOMPARE(f.log().count(QStringLiteral("timer")), polls);
}

QTEST_MAIN(TestTavoWidgetConnect)
#include "tst_tavowidget_connect.moc"
