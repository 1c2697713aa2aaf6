/*
 * Runs BlueHidDev against the VirtualTavo simulated keypad with one fault armed per case: no open
 * device, a send or receive failing after a given count, or the keypad vanishing after a given
 * number of reports. init resets the shared VirtualTavo instance and the log. failingStep clears
 * the trace and log again after opening, so only the operation under test is measured.
 * failedWriteKeepsWhatWasSent checks which records a write leaves behind when it stops midway. The
 * last test runs a read on a QtConcurrent thread to see the signal arrive on the test's thread.
 */
#include "device/bluehiddev.h"
#include "tests/tst_devicesupport.h"

#include <QSignalSpy>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

using DeviceTest::logMessages;

namespace {

// Operation selects the branch of runOperation; Fault selects which VirtualTavo fault failingStep
// arms.
enum Operation : int { Read, Write, Activate, Reset };
enum Fault : int { NoDevice, FailSend, FailGet, Unplug };

// The literal %1%2 shows whether the name is logged as given, as the settings-record row expects
// "strName(Cut%1%2)".
const QString kName = QStringLiteral("Cut%1%2");

// A record whose slots all differ from the factory contents.
TAVO_CONFIG_DATA_NODE recordToWrite()
{
    // Slot i gets modifiers 1 + i % 8 and key 58 + i % 12, so the tenth slot, i = 9, gets 2 and
    // 67.
    TAVO_CONFIG_DATA_NODE config;
    config.name = kName;
    int i = 0;
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        config.keys[code] = {static_cast<quint16>(1 + i % 8), static_cast<quint16>(58 + i % 12),
                             QStringLiteral("written %1").arg(i)};
        ++i;
    }
    config.duration = 250;
    return config;
}

// Returns true when the operation succeeds; a read also counts as a success if it returned any
// record despite reporting failure, so the failing rows demand both false and an empty list.
bool runOperation(BlueHidDev &link, int operation)
{
    switch (operation) {
    case Read: {
        QList<TAVO_CONFIG_DATA_NODE> records;
        const bool ok = link.readHidDevConfig(records);
        return ok || !records.isEmpty();
    }
    case Write:
        return link.writeHidDevConfig(1, recordToWrite());
    case Activate:
        return link.setActiveCfg(2);
    case Reset:
        return link.setFactoryReSet();
    }
    // An unknown operation returns true, which makes failingStep's QVERIFY fail.
    return true;
}

const QString kMode = QStringLiteral("TAVO_CONNECT_MODEL= 1");
const QString kSendFailed = QStringLiteral("Unable to send a feature report 1");
const QString kGetFailed = QStringLiteral("Unable to get a feature report ");
// The three lines that every failing read row expects after the fault's own message.
const QStringList kReadTail = {QStringLiteral("get single button fail"), QStringLiteral("get button feature all fail"),
                               QStringLiteral("tavo_hid_get_three_feature fail")};
const QString kQuotedName = QStringLiteral("\"Cut%1%2\"");
// Logged by writes whose fault comes at the select frame or later.
const QString kCurrent = QStringLiteral("current effect config: 0");

} // namespace

// Every step of reading, writing, activation and factory reset failing:
// false, the logged texts, exactly one hidDevConnected(false), no crash.
class TestDeviceFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void failingStep_data();
    void failingStep();
    void failedWriteKeepsWhatWasSent();
    void failureOnWorkerThreadReachesGuiThread();

private:
    TestEnvironment m_env;
};

void TestDeviceFailures::initTestCase()
{
    QVERIFY(m_env.isValid());
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestDeviceFailures::init()
{
    VirtualTavo::instance().reset();
    m_env.clearLog();
}

void TestDeviceFailures::failingStep_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("after"); // successful reports (or sends, or receives) before the fault
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("activeSlot"); // where the device is left; -1: not checked

    // Reading, device on slot 0: reply 0 names the active slot, replies 1
    // to 29 are slot 0, 30 to 58 slot 1; in reports, slot 2's row 5 request
    // is the 131st (2 + 58 + 1 + 58 + 1 + 10 before it).
    QTest::newRow("read: no device open") << int(Read) << int(NoDevice) << 0 << QStringList() << 0;
    QTest::newRow("read: request for the first slot's first row")
        << int(Read) << int(FailSend) << 1 << (QStringList{kMode, kSendFailed} + kReadTail) << 0;
    // after = 35 lets replies 0 to 34 through; reply 35 is slot 1's sixth reply, row 5, since 35 −
    // 30 = 5, and the keypad is left on slot 1.
    QTest::newRow("read: reply for the second slot's row 5")
        << int(Read) << int(FailGet) << 35 << (QStringList{kMode, kGetFailed} + kReadTail) << 1;
    QTest::newRow("read: keypad unplugged in the third slot")
        << int(Read) << int(Unplug) << 130 << (QStringList{kMode, kSendFailed} + kReadTail) << 2;

    // Writing to slot 1: send 0 is the read-row request, 1 the select, 2 the
    // name, 3 to 29 the keys, 30 the settings record.
    QTest::newRow("write: no device open") << int(Write) << int(NoDevice) << 0 << QStringList{kQuotedName} << 0;
    // The first send already fails, before any select frame, so the keypad stays on slot 0.
    QTest::newRow("write: request for row 0")
        << int(Write) << int(FailSend) << 0
        << QStringList{kQuotedName, kSendFailed, QStringLiteral("hid get button feature single fail")} << 0;
    QTest::newRow("write: reply for row 0")
        << int(Write) << int(FailGet) << 0
        << QStringList{kQuotedName, kGetFailed, QStringLiteral("hid get button feature single fail")} << 0;
    QTest::newRow("write: select frame") << int(Write) << int(FailSend) << 1
                                         << QStringList{kQuotedName, kCurrent,
                                                        QStringLiteral("tavo_hid_set_act_cfg_feature failed")}
                                         << 0;
    // The select frame (send 1) went through, so from this row on the keypad is left on slot 1.
    QTest::newRow("write: name record") << int(Write) << int(FailSend) << 2
                                        << QStringList{kQuotedName, kCurrent,
                                                       QStringLiteral("tavo_hid_set_act_feature_desc failed")}
                                        << 1;
    QTest::newRow("write: first key record")
        << int(Write) << int(FailSend) << 3
        << QStringList{kQuotedName, kCurrent, QStringLiteral("\"set cmd feature fail.\"")} << 1;
    // 16 − 3 + 1 = 14: send 16 carries the fourteenth key record.
    QTest::newRow("write: fourteenth key record")
        << int(Write) << int(FailSend) << 16
        << QStringList{kQuotedName, kCurrent, QStringLiteral("\"set cmd feature fail.\"")} << 1;
    QTest::newRow("write: settings record, name with placeholders")
        << int(Write) << int(FailSend) << 30
        << QStringList{kQuotedName, kCurrent, QStringLiteral("\"strName(Cut%1%2)key(2816)\"")} << 1;
    QTest::newRow("write: keypad unplugged among the keys")
        << int(Write) << int(Unplug) << 12
        << QStringList{kQuotedName, kCurrent, QStringLiteral("\"set cmd feature fail.\"")} << 1;

    QTest::newRow("activate: no device open")
        << int(Activate) << int(NoDevice) << 0 << QStringList{QStringLiteral("set act cfg feature failed")} << 0;
    QTest::newRow("activate: select frame")
        << int(Activate) << int(FailSend) << 0 << QStringList{QStringLiteral("set act cfg feature failed")} << 0;
    QTest::newRow("activate: keypad gone")
        << int(Activate) << int(Unplug) << 0 << QStringList{QStringLiteral("set act cfg feature failed")} << 0;

    // A reset gets no slot check: activeSlot -1 skips it.
    QTest::newRow("reset: no device open")
        << int(Reset) << int(NoDevice) << 0
        << QStringList{QStringLiteral("factory reset"), QStringLiteral("set cmd feature failed")} << -1;
    QTest::newRow("reset: reset frame") << int(Reset) << int(FailSend) << 0
                                        << QStringList{QStringLiteral("factory reset"),
                                                       QStringLiteral("set cmd feature failed")}
                                        << -1;
    QTest::newRow("reset: keypad gone") << int(Reset) << int(Unplug) << 0
                                        << QStringList{QStringLiteral("factory reset"),
                                                       QStringLiteral("set cmd feature failed")}
                                        << -1;
}

void TestDeviceFailures::failingStep()
{
    QFETCH(int, operation);
    QFETCH(int, fault);
    QFETCH(int, after);
    QFETCH(QStringList, log);
    QFETCH(int, activeSlot);

    VirtualTavo &keypad = VirtualTavo::instance();
    // Something on the device that a reset would replace.
    TAVO_CONFIG_DATA_NODE mine;
    mine.name = QStringLiteral("Mine");
    keypad.setConfiguration(0, mine);

    BlueHidDev link;
    // NoDevice rows never open the link, so the operation must fail without touching the keypad.
    if (fault != NoDevice) {
        link.hidDevStart();
        QVERIFY(link.isOpen());
    }
    // Cleared after opening, so the traffic and log lines of hidDevStart don't count toward the
    // expected log or the frame check.
    keypad.clearTrace();
    m_env.clearLog();
    switch (fault) {
    case FailSend:
        keypad.failSend(after);
        break;
    case FailGet:
        keypad.failGet(after);
        break;
    case Unplug:
        keypad.unplugAfterReports(after);
        break;
    default:
        break;
    }
    // Created after hidDevStart, so only signals emitted by the operation itself are counted.
    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);

    QVERIFY(!runOperation(link, operation));

    // Exactly one disconnection signal, even when a read gives up after several logged failures.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    QCOMPARE(logMessages(m_env), log);
    if (activeSlot >= 0)
        QCOMPARE(keypad.activeSlot(), activeSlot);
    // A failed operation keeps the handle; the next hidDevStart replaces it.
    QCOMPARE(link.isOpen(), fault != NoDevice);
    if (fault == NoDevice)
        QVERIFY(DeviceTest::sentFrames(keypad.trace()).isEmpty());
    // Nothing was reset.
    QCOMPARE(keypad.configuration(0).name, QStringLiteral("Mine"));
    // The keypad refused none of the frames sent before the fault.
    QCOMPARE(keypad.refusedFrames(), 0);
}

// Slot 1 is snapshotted first, so the slots that the failed write never reached can be compared
// with their old contents.
void TestDeviceFailures::failedWriteKeepsWhatWasSent()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    const TAVO_CONFIG_DATA_NODE before = keypad.configuration(1);
    const TAVO_CONFIG_DATA_NODE written = recordToWrite();
    BlueHidDev link;
    link.hidDevStart();
    // Sends 3 to 15 carry the first 13 key records; the 14th fails.
    keypad.failSend(16);

    QVERIFY(!link.writeHidDevConfig(1, written));

    const TAVO_CONFIG_DATA_NODE stored = keypad.configuration(1);
    QCOMPARE(stored.name, kName);
    const QList<quint16> codes = TAVO_CONFIG_DATA_NODE::slotCodes();
    // Key records go out in slotCodes() order, so the first 13 codes hold the written values and
    // the rest hold the old ones.
    for (int i = 0; i < codes.size(); ++i) {
        const TAVO_KEY_DATA_NODE expected = i < 13 ? written.keys.value(codes.at(i)) : before.keys.value(codes.at(i));
        QVERIFY2(stored.keys.value(codes.at(i)) == expected, qPrintable(QString::number(codes.at(i))));
    }
    // The settings record, send 30, is never reached, so the duration stays at its old value
    // instead of 250.
    QCOMPARE(stored.duration, before.duration);
}

void TestDeviceFailures::failureOnWorkerThreadReachesGuiThread()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    BlueHidDev link;
    link.hidDevStart();
    // Arms a receive failure so the read fails partway.
    keypad.failGet(3);

    QList<QThread *> receivedOn;
    QList<bool> values;
    // The receiver context is this, on the test thread, so an emission from the worker thread is
    // queued and runs here when events are processed.
    connect(&link, &BlueHidDev::hidDevConnected, this, [&](bool connected) {
        receivedOn.append(QThread::currentThread());
        values.append(connected);
    });

    QFuture<bool> future = QtConcurrent::run([&link] {
        QList<TAVO_CONFIG_DATA_NODE> records;
        return link.readHidDevConfig(records);
    });
    // QTRY_ macros process events while they wait, which delivers the queued signal.
    QTRY_VERIFY(future.isFinished());
    QVERIFY(!future.result());
    QTRY_COMPARE(values.size(), 1);
    QCOMPARE(values.first(), false);
    QCOMPARE(receivedOn.first(), QThread::currentThread());
    // Everything the worker emitted was posted before it finished: once.
    QCoreApplication::processEvents();
    QCOMPARE(values.size(), 1);
}

QTEST_GUILESS_MAIN(TestDeviceFailures)
#include "tst_devicefailures.moc"
