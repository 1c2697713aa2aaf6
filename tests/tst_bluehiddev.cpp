/*
 * Tests BlueHidDev against VirtualTavo, a simulated keypad whose presence on each link and whose
 * failures a test sets before opening. The simulator records every operation in a trace and counts
 * open handles; the tests check these together with the hidDevConnected signal and the log
 * messages. Before each test, init() resets the simulator and empties the log. Without further
 * settings, the tests treat the keypad as present over Bluetooth. The static pauses changed in one
 * test are put back before it checks anything, since they hold for every BlueHidDev.
 */
#include "device/bluehiddev.h"
#include "device/hidselect.h"
#include "tests/tst_devicesupport.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

using DeviceTest::logMessages;

namespace {

// Which links offer the keypad in a data row. InitFails also marks Bluetooth present, so the
// failure comes from the library's start alone.
enum Presence : int { BluetoothOnly, ReceiverOnly, Nothing, InitFails };

// Counts the trace entries of one operation: with two Open and one Close entries, Op::Open gives
// 2.
int count(const QList<VirtualTavo::TraceEntry> &trace, VirtualTavo::Op op)
{
    int n = 0;
    for (const VirtualTavo::TraceEntry &entry : trace)
        n += entry.op == op ? 1 : 0;
    return n;
}

} // namespace

// Opening the keypad, the connection signal and the handle's life.
class TestBlueHidDev : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startSignalsTheOutcome_data();
    void startSignalsTheOutcome();
    void startReopensEveryTime();
    void failedStartDropsTheOldHandle();
    void destructorClosesTheHandle();
    void deviceAppearingWhileWaitingIsOpened();
    void startAfterFailedOperationReopens();
    void signalsNoSlots();
    void refusalIsToldBeforeTheFailedOpen_data();
    void refusalIsToldBeforeTheFailedOpen();
    void openNodeAndCheckAfterWakeUp();
    void pausesCanBeShortenedForOtherTests();

private:
    TestEnvironment m_env;
};

void TestBlueHidDev::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Sends qDebug output into the program's log file, which logMessages() reads back.
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestBlueHidDev::init()
{
    // The simulator is a singleton, so its presence flags and trace would otherwise carry over
    // from one test to the next.
    VirtualTavo::instance().reset();
    m_env.clearLog();
}

void TestBlueHidDev::startSignalsTheOutcome_data()
{
    QTest::addColumn<int>("presence");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("keypad over bluetooth") << int(BluetoothOnly) << true << 1
                                           << QStringList{QStringLiteral("bluetooth connected  1 - \"1c00&1915\""),
                                                          QStringLiteral("Open TAVOL hid device done.")};
    QTest::newRow("keypad through the receiver") << int(ReceiverOnly) << true << 2
                                                 << QStringList{QStringLiteral("2.4g connected  2 - \"1c01&1915\""),
                                                                QStringLiteral("Open TAVOL hid device done.")};
    // With no keypad the receiver is the last link tried, so the mode ends at 2 and the log shows
    // that attempt before the failure.
    QTest::newRow("no keypad") << int(Nothing) << false << 2
                               << QStringList{QStringLiteral("2.4g connected  2 - \"1c01&1915\""),
                                              QStringLiteral("handle==NULL"),
                                              QStringLiteral("Open TAVOL hid device fail.")};
    // The mode stays 0 because the library fails before any link is tried.
    QTest::newRow("hidapi cannot start") << int(InitFails) << false << 0
                                         << QStringList{QStringLiteral("hid init false.")};
}

void TestBlueHidDev::startSignalsTheOutcome()
{
    QFETCH(int, presence);
    QFETCH(bool, connected);
    QFETCH(int, mode);
    QFETCH(QStringList, log);

    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, presence == BluetoothOnly || presence == InitFails);
    keypad.setPresent(VirtualTavo::Link::Receiver, presence == ReceiverOnly);
    keypad.setInitFails(presence == InitFails);
    // The mode is cleared first, so the value compared below comes from this start only.
    TavoHid::setConnectMode(0);

    BlueHidDev link;
    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);
    link.hidDevStart();

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), connected);
    QCOMPARE(link.isOpen(), connected);
    QCOMPARE(TavoHid::connectMode(), mode);
    QCOMPARE(logMessages(m_env), log);
    // A failed start must leave no handle open in the simulator.
    QCOMPARE(keypad.openHandles(), connected ? 1 : 0);
    // No Enumerate entry shows that a failed library start stops before any device lookup.
    if (presence == InitFails)
        QCOMPARE(count(keypad.trace(), VirtualTavo::Op::Enumerate), 0);
}

void TestBlueHidDev::startReopensEveryTime()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    BlueHidDev link;
    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);
    link.hidDevStart();
    // The second start closes the first handle and opens a new one: two Open entries, one Close,
    // one handle left.
    link.hidDevStart();

    QCOMPARE(spy.count(), 2);
    QVERIFY(spy.at(0).first().toBool());
    QVERIFY(spy.at(1).first().toBool());
    const QList<VirtualTavo::TraceEntry> trace = keypad.trace();
    QCOMPARE(count(trace, VirtualTavo::Op::Open), 2);
    QCOMPARE(count(trace, VirtualTavo::Op::Close), 1);
    QCOMPARE(keypad.openHandles(), 1);
    // The new handle works.
    QVERIFY(link.setActiveCfg(1));
    QCOMPARE(keypad.activeSlot(), 1);
}

void TestBlueHidDev::failedStartDropsTheOldHandle()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    BlueHidDev link;
    link.hidDevStart();
    QVERIFY(link.isOpen());
    // Bluetooth goes away while the handle is still held, so the next start drops that handle and
    // then fails.
    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);

    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);
    link.hidDevStart();

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    QVERIFY(!link.isOpen());
    // When reopening fails, the old handle is closed, not kept.
    QCOMPARE(keypad.openHandles(), 0);
}

void TestBlueHidDev::destructorClosesTheHandle()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    {
        BlueHidDev link;
        link.hidDevStart();
        QCOMPARE(keypad.openHandles(), 1);
    }
    // Leaving the scope runs the destructor, which closes the handle exactly once.
    QCOMPARE(keypad.openHandles(), 0);
    QCOMPARE(count(keypad.trace(), VirtualTavo::Op::Close), 1);

    // Without a handle there is nothing to close.
    keypad.clearTrace();
    {
        BlueHidDev unopened;
    }
    QCOMPARE(count(keypad.trace(), VirtualTavo::Op::Close), 0);
}

void TestBlueHidDev::deviceAppearingWhileWaitingIsOpened()
{
    // The controller calls hidDevStart every 3 seconds while the keypad is
    // absent; here the receiver turns up after 200 ms.
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);
    // The receiver comes up 200 ms later; Bluetooth stays off throughout.
    keypad.plugInAfter(VirtualTavo::Link::Receiver, 200);

    BlueHidDev link;
    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);
    link.hidDevStart();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().first().toBool(), false);

    // Each QTRY retry calls hidDevStart again until a start opens the device, within 3 s; the
    // comma expression yields isOpen().
    QTRY_VERIFY_WITH_TIMEOUT((link.hidDevStart(), link.isOpen()), 3000);
    QCOMPARE(spy.last().first().toBool(), true);
    // Mode 2 marks the receiver link, as in the data rows of startSignalsTheOutcome.
    QCOMPARE(TavoHid::connectMode(), 2);
    QCOMPARE(logMessages(m_env).last(), QStringLiteral("Open TAVOL hid device done."));
    QCOMPARE(keypad.openHandles(), 1);
}

void TestBlueHidDev::startAfterFailedOperationReopens()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    BlueHidDev link;
    link.hidDevStart();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);

    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);
    QList<TAVO_CONFIG_DATA_NODE> records;
    // A read on a handle whose device is gone fails, emits hidDevConnected once and leaves the
    // list empty.
    QVERIFY(!link.readHidDevConfig(records));
    QVERIFY(records.isEmpty());
    QCOMPARE(spy.count(), 1);
    // After the failed read the link still reports itself open; only hidDevStart replaces the
    // handle.
    QVERIFY(link.isOpen());

    keypad.setPresent(VirtualTavo::Link::Bluetooth, true);
    link.hidDevStart();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().first().toBool(), true);
    QCOMPARE(keypad.openHandles(), 1);
    QVERIFY(link.setActiveCfg(2));
    QCOMPARE(keypad.activeSlot(), 2);
}

void TestBlueHidDev::signalsNoSlots()
{
    // The connection signal, and the refusal that a user on Linux meets
    // before the udev rule gives access.
    const QMetaObject &meta = BlueHidDev::staticMetaObject;
    QCOMPARE(meta.className(), "BlueHidDev");
    // Exactly two methods of its own, both signals: any added slot or signal changes this count
    // and fails the test.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 2);
    const QList<QByteArray> expected{"hidDevConnected(bool)", "hidDevAccessDenied(QString,QString)"};
    for (int i = 0; i < 2; ++i) {
        const QMetaMethod signal = meta.method(meta.methodOffset() + i);
        QCOMPARE(signal.methodType(), QMetaMethod::Signal);
        QCOMPARE(signal.methodSignature(), expected.at(i));
    }
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 0);
}

void TestBlueHidDev::refusalIsToldBeforeTheFailedOpen_data()
{
    QTest::addColumn<bool>("denied");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QStringList>("signalsSent");

    // On a refusal the denial signal comes first, carrying the node and the error text, and only
    // then connected false.
    QTest::newRow("refused") << true << true
                             << QStringList{"denied /dev/hidraw1 Failed to open a device with path '/dev/hidraw1': "
                                            "Permission denied",
                                            "connected false"};
    QTest::newRow("absent") << false << false << QStringList{"connected false"};
    // The denial is told only when a device is found, so an absent keypad gives no denial signal
    // even with the refusal set.
    QTest::newRow("refused, but absent") << true << false << QStringList{"connected false"};
    QTest::newRow("opened") << false << true << QStringList{"connected true"};
}

void TestBlueHidDev::refusalIsToldBeforeTheFailedOpen()
{
    QFETCH(bool, denied);
    QFETCH(bool, present);
    QFETCH(QStringList, signalsSent);
    VirtualTavo &keypad = VirtualTavo::instance();
    // Linux-style paths give the /dev/hidraw node names compared below.
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    keypad.setPresent(VirtualTavo::Link::Bluetooth, present);
    keypad.setOpenDenied(denied);

    BlueHidDev link;
    QStringList sent;
    connect(&link, &BlueHidDev::hidDevConnected, this,
            [&sent](bool connected) { sent.append(connected ? "connected true" : "connected false"); });
    connect(&link, &BlueHidDev::hidDevAccessDenied, this, [&sent](const QString &node, const QString &error) {
        sent.append(QStringLiteral("denied %1 %2").arg(node, error));
    });
    // Both lambdas append to one list, so its order is the order in which the signals arrived.
    link.hidDevStart();
    QCOMPARE(sent, signalsSent);
    QCOMPARE(link.isOpen(), signalsSent.last() == QLatin1String("connected true"));
    // openNode() is the path of the open device and is empty when nothing is open.
    QCOMPARE(link.openNode(), link.isOpen() ? QStringLiteral("/dev/hidraw1") : QString());
    // The library's log lines stay as they were.
    QCOMPARE(logMessages(m_env).last(), link.isOpen() ? QStringLiteral("Open TAVOL hid device done.")
                                                      : QStringLiteral("Open TAVOL hid device fail."));
}

void TestBlueHidDev::openNodeAndCheckAfterWakeUp()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);
    keypad.setPresent(VirtualTavo::Link::Receiver, true);
    BlueHidDev link;
    QSignalSpy connected(&link, &BlueHidDev::hidDevConnected);

    // Nothing open: the check fails and says so.
    QVERIFY(!link.verifyHidDev());
    // takeFirst() removes this signal, so the count further down starts from zero.
    QCOMPARE(connected.takeFirst().at(0).toBool(), false);

    link.hidDevStart();
    QCOMPARE(link.openNode(), QStringLiteral("/dev/hidraw4"));
    connected.clear();
    keypad.clearTrace();
    QVERIFY(link.verifyHidDev());
    // A passing check emits nothing.
    QVERIFY(connected.isEmpty());
    // One question: the request for row 0 and its reply.
    QCOMPARE(DeviceTest::reports(keypad.trace()).size(), 2);
    // Only the request for row 0 is sent.
    QCOMPARE(DeviceTest::sentFrames(keypad.trace()), QList<QByteArray>{DeviceTest::frame("545a0c00", 0x66)});

    // Gone while the computer slept.
    keypad.setPresent(VirtualTavo::Link::Receiver, false);
    // Once the device is gone, the check fails and emits hidDevConnected(false) once.
    QVERIFY(!link.verifyHidDev());
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.at(0).at(0).toBool(), false);
    // Reopening finds nothing and forgets the node.
    link.hidDevStart();
    // A failed reopen also clears the node path.
    QVERIFY(link.openNode().isEmpty());
}

void TestBlueHidDev::pausesCanBeShortenedForOtherTests()
{
    // The layers above test against the keypad without waiting for it; the
    // defaults are what the device needs.
    QCOMPARE(BlueHidDev::pacingMs(), 15);
    // The defaults: 15 ms between frames and 10 s of waiting after a reset.
    QCOMPARE(BlueHidDev::resetWaitMs(), 10000);

    VirtualTavo &keypad = VirtualTavo::instance();
    // The simulated keypad comes back at once after its reset, so only the 50 ms reset wait set
    // below remains.
    keypad.setResetOfflineMs(0);
    BlueHidDev link;
    link.hidDevStart();
    // Set after hidDevStart, so only the read and the reset below run with the short pauses.
    BlueHidDev::setPacingMs(0);
    BlueHidDev::setResetWaitMs(50);
    QElapsedTimer timer;
    timer.start();
    QList<TAVO_CONFIG_DATA_NODE> records;
    const bool read = link.readHidDevConfig(records);
    const bool reset = link.setFactoryReSet();
    const qint64 elapsed = timer.elapsed();
    // Restored before any check, because a failing check returns early and the changed static
    // values would then reach later tests.
    BlueHidDev::setPacingMs(BlueHidDev::kPacingMs);
    BlueHidDev::setResetWaitMs(BlueHidDev::kResetWaitMs);

    QVERIFY(read);
    QCOMPARE(records.size(), 3);
    QVERIFY(reset);
    // The time covers at least the 50 ms reset wait and stays far below the real 10 s.
    QVERIFY2(elapsed >= 50 && elapsed < 2000, qPrintable(QString::number(elapsed)));
}

// GUI-less main: the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestBlueHidDev)
#include "tst_bluehiddev.moc"
