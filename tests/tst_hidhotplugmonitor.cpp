// What the hot-plug monitor makes of udev's reports and of the clocks:
// which nodes are the keypad's, what is reported at once and what once a
// plug-in has settled, and when the system counts as having slept.

#include "app/loghandler.h"
#include "device/hidhotplugmonitor.h"
#include "tests/support/testenvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Device paths as sysfs has them.
const QString kReceiverNode =
    QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:1915:1C01.0004/hidraw/hidraw4");
// The two keypad nodes the tests reuse differ in their HID device directory: the receiver's names
// 1915:1C01 and the Bluetooth one 1915:1C00, each followed by hidraw/hidrawN.
const QString kBluetoothNode =
    QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-7/1-7:1.0/bluetooth/hci0/hci0:256/0005:1915:1C00.0006/"
                   "hidraw/hidraw5");

} // namespace

// Each slot checks one rule of HidHotplugMonitor; a slot ending in _data supplies rows to the slot
// of the same name, which QtTest runs once per row.
class TestHidHotplugMonitor : public QObject
{
    Q_OBJECT

private slots:
    void keypadNodesAreRecognised_data();
    void keypadNodesAreRecognised();
    void removalIsToldAtOnceAndAPlugInOnceSettled();
    void otherReportsAreIgnored_data();
    void otherReportsAreIgnored();
    void sleepIsTheBootClockRunningAhead_data();
    void sleepIsTheBootClockRunningAhead();
    void startsWithOrWithoutUdev();
    void wakeUpsAreWatchedWithoutATimer();
};

// Taken together, the rows require a match only on the directory just above hidraw/hidrawN, with
// vendor 1915 and product 1C00 or 1C01, in either case of hexadecimal digits.
void TestHidHotplugMonitor::keypadNodesAreRecognised_data()
{
    QTest::addColumn<QString>("devpath");
    QTest::addColumn<bool>("keypad");

    QTest::newRow("receiver") << kReceiverNode << true;
    QTest::newRow("bluetooth") << kBluetoothNode << true;
    QTest::newRow("bluetooth low energy (uhid)")
        << QStringLiteral("/devices/virtual/misc/uhid/0005:1915:1C00.0007/hidraw/hidraw6") << true;
    QTest::newRow("lower-case hexadecimal")
        << QStringLiteral("/devices/virtual/misc/uhid/0005:1915:1c01.000a/hidraw/hidraw6") << true;
    QTest::newRow("same vendor, other product")
        << QStringLiteral("/devices/pci0000:00/usb1/1-2/1-2:1.0/0003:1915:1C02.0001/hidraw/hidraw0") << false;
    QTest::newRow("other vendor, same product")
        << QStringLiteral("/devices/pci0000:00/usb1/1-2/1-2:1.0/0003:2E8A:1C00.0001/hidraw/hidraw0") << false;
    // The bare HID device directory has the right IDs but no hidraw/hidrawN below it, so it must
    // not count as a node.
    QTest::newRow("the HID device itself, not its node")
        << QStringLiteral("/devices/pci0000:00/usb1/1-2/1-2:1.2/0003:1915:1C01.0004") << false;
    // Here 1915:1C01 sits in an ancestor directory while the node's own HID directory names
    // 046D:C52B, so IDs elsewhere in the path must not match.
    QTest::newRow("ids only in the interface name")
        << QStringLiteral("/devices/pci0000:00/usb1/1-2/1915:1C01/0003:046D:C52B.0002/hidraw/hidraw1") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestHidHotplugMonitor::keypadNodesAreRecognised()
{
    QFETCH(QString, devpath);
    QFETCH(bool, keypad);
    QCOMPARE(HidHotplugMonitor::isKeypadDevpath(devpath), keypad);
}

// Adds are gathered into one delayed keypadNodesChanged, while each removal emits
// keypadNodeRemoved inside handleEvent and also leads to one delayed keypadNodesChanged.
void TestHidHotplugMonitor::removalIsToldAtOnceAndAPlugInOnceSettled()
{
    HidHotplugMonitor monitor;
    QSignalSpy changed(&monitor, &HidHotplugMonitor::keypadNodesChanged);
    QSignalSpy removed(&monitor, &HidHotplugMonitor::keypadNodeRemoved);

    // The receiver's three nodes come one after the other.
    monitor.handleEvent(QStringLiteral("add"), kReceiverNode.section('/', 0, -3) + "/hidraw/hidraw2",
                        QStringLiteral("/dev/hidraw2"));
    // section('/', 0, -3) drops the last two components, "hidraw/hidraw4", so hidraw2 and hidraw3
    // become sibling nodes under the receiver's own HID device directory.
    monitor.handleEvent(QStringLiteral("add"), kReceiverNode.section('/', 0, -3) + "/hidraw/hidraw3",
                        QStringLiteral("/dev/hidraw3"));
    monitor.handleEvent(QStringLiteral("add"), kReceiverNode, QStringLiteral("/dev/hidraw4"));
    // Nothing is emitted during handleEvent for an add; the signal waits for the settle period.
    QCOMPARE(changed.count(), 0);
    QVERIFY(changed.wait(2000));
    // Waiting two more settle periods after the first signal shows that the three adds produced
    // exactly one emission, with no late second one.
    QTest::qWait(2 * HidHotplugMonitor::kSettleMs);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(removed.count(), 0);

    // Unplugged: each node is told at once, then once more all together.
    changed.clear();
    monitor.handleEvent(QStringLiteral("remove"), kReceiverNode, QStringLiteral("/dev/hidraw4"));
    QCOMPARE(removed.count(), 1);
    // The removal signal carries the /dev node, not the sysfs path, as its first argument.
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("/dev/hidraw4"));
    monitor.handleEvent(QStringLiteral("remove"), kBluetoothNode, QStringLiteral("/dev/hidraw5"));
    QCOMPARE(removed.count(), 2);
    // Two removals have been reported individually, but the combined change is still pending until
    // the settle period ends.
    QCOMPARE(changed.count(), 0);
    QVERIFY(changed.wait(2000));
    QTest::qWait(2 * HidHotplugMonitor::kSettleMs);
    QCOMPARE(changed.count(), 1);

    // A change (udevadm trigger after installing the rule) counts too.
    changed.clear();
    // The change action is handled like an add, so it also ends in a delayed keypadNodesChanged.
    monitor.handleEvent(QStringLiteral("change"), kBluetoothNode, QStringLiteral("/dev/hidraw5"));
    QVERIFY(changed.wait(2000));
}

// Non-keypad devices are ignored for add and remove, and the keypad's own node is ignored for any
// action other than add, remove or change, including an empty one.
void TestHidHotplugMonitor::otherReportsAreIgnored_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("devpath");

    QTest::newRow("another device added")
        << QStringLiteral("add")
        << QStringLiteral("/devices/pci0000:00/usb1/1-3/1-3:1.0/0003:046D:C52B.0002/hidraw/hidraw1");
    QTest::newRow("another device removed")
        << QStringLiteral("remove")
        << QStringLiteral("/devices/pci0000:00/usb1/1-3/1-3:1.0/0003:046D:C52B.0002/hidraw/hidraw1");
    QTest::newRow("bind of the keypad") << QStringLiteral("bind") << kReceiverNode;
    QTest::newRow("no action") << QString() << kReceiverNode;
}

void TestHidHotplugMonitor::otherReportsAreIgnored()
{
    QFETCH(QString, action);
    QFETCH(QString, devpath);
    HidHotplugMonitor monitor;
    QSignalSpy changed(&monitor, &HidHotplugMonitor::keypadNodesChanged);
    QSignalSpy removed(&monitor, &HidHotplugMonitor::keypadNodeRemoved);
    monitor.handleEvent(action, devpath, QStringLiteral("/dev/hidraw1"));
    // Three settle periods is longer than any delayed emission, so a late keypadNodesChanged would
    // still be caught here.
    QVERIFY(!changed.wait(3 * HidHotplugMonitor::kSettleMs));
    QCOMPARE(removed.count(), 0);
}

// The rows require sleptBetween to be true only when boot exceeds monotonic by more than
// kSleepThresholdMs. A gap equal to the threshold gives false, and 62000 against 2000 (a gap of
// 60000) gives true.
void TestHidHotplugMonitor::sleepIsTheBootClockRunningAhead_data()
{
    QTest::addColumn<qint64>("boot");
    QTest::addColumn<qint64>("monotonic");
    QTest::addColumn<bool>("slept");

    QTest::newRow("awake") << qint64(2000) << qint64(2000) << false;
    // A late timer moves both clocks forward by the same amount, so only their difference counts;
    // 9000 against 9000 is not a sleep.
    QTest::newRow("a late timer is no sleep") << qint64(9000) << qint64(9000) << false;
    QTest::newRow("clocks a little apart") << qint64(2100) << qint64(2000) << false;
    QTest::newRow("just at the threshold")
        << qint64(2000 + HidHotplugMonitor::kSleepThresholdMs) << qint64(2000) << false;
    QTest::newRow("slept a minute") << qint64(62000) << qint64(2000) << true;
    QTest::newRow("slept a night") << qint64(8 * 3600 * 1000) << qint64(1500) << true;
}

void TestHidHotplugMonitor::sleepIsTheBootClockRunningAhead()
{
    QFETCH(qint64, boot);
    QFETCH(qint64, monotonic);
    QFETCH(bool, slept);
    QCOMPARE(HidHotplugMonitor::sleptBetween(boot, monotonic), slept);
}

// start() must succeed and listen exactly when udev's control socket exists. A second start() must
// return the same result, and the first logged line must carry the "hot-plug: " prefix.
void TestHidHotplugMonitor::startsWithOrWithoutUdev()
{
    TestEnvironment env;
    qInstallMessageHandler(LogHandler::handleMessage);
    HidHotplugMonitor monitor;
    const bool udevRunning = QFile::exists(QStringLiteral("/run/udev/control"));
    QCOMPARE(monitor.start(), udevRunning);
    QCOMPARE(monitor.isListening(), udevRunning);
    // Started twice, still one listener.
    QCOMPARE(monitor.start(), udevRunning);
    // The log is read while LogHandler is still installed, and the default handler is restored
    // before the checks run.
    const QStringList log = env.logMessages();
    qInstallMessageHandler(nullptr);
    QVERIFY2(!log.isEmpty() && log.first().startsWith(QStringLiteral("hot-plug: ")), qPrintable(log.join('\n')));
}

// After start() on Linux, wake-ups must be detected through the kernel's notice, with no active
// QTimer among the monitor's children, and a second start() must leave that unchanged.
void TestHidHotplugMonitor::wakeUpsAreWatchedWithoutATimer()
{
#ifndef Q_OS_LINUX
    QSKIP("the kernel's wall-clock timer is Linux's");
#else
    TestEnvironment env;
    HidHotplugMonitor monitor;
    monitor.start();
    // The kernel tells of a resume: nothing of the monitor runs meanwhile.
    QVERIFY(monitor.watchesWakeUpsWithoutPolling());
    // Each timer's objectName is used as the failure message, so a running timer can be
    // identified.
    const QList<QTimer *> timers = monitor.findChildren<QTimer *>();
    for (const QTimer *timer : timers)
        QVERIFY2(!timer->isActive(), qPrintable(timer->objectName()));
    // Started again, the same watch.
    monitor.start();
    QVERIFY(monitor.watchesWakeUpsWithoutPolling());
    for (const QTimer *timer : timers)
        QVERIFY(!timer->isActive());
#endif
}

// QTEST_GUILESS_MAIN creates a QCoreApplication; its event loop is what QSignalSpy::wait and
// QTest::qWait run while waiting for the delayed signals.
QTEST_GUILESS_MAIN(TestHidHotplugMonitor)
#include "tst_hidhotplugmonitor.moc"
