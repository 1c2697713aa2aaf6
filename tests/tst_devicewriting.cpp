/*
 * Tests writing records, activating slots and reading one slot back through a BlueHidDev linked to
 * the VirtualTavo singleton, checking the exact frames the keypad received, the pauses between
 * them and what the keypad stores afterwards. init resets the keypad, opens a fresh link and then
 * clears the trace and the log, so each test sees only its own traffic. Expected frames are built
 * by frame, frameOf and keyFrameHead and compared with the sent frames taken from the trace.
 * Table-driven tests pass a ConfigChange that edits a fresh record before it is written.
 */
#include "device/bluehiddev.h"
#include "tests/tst_devicesupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#endif

using DeviceTest::frame;
using DeviceTest::logMessages;

namespace {

// A frame built from its 20 leading bytes; the checksum is the sum of bytes
// 1 to 19.
QByteArray frameOf(const QByteArray &head)
{
    // The head is expected to be at most 20 bytes; it is zero-padded to 20 and the checksum
    // becomes byte 20. Byte 0 is not summed: keyFrameHead(0x0001, 0, 0) gives 0x5A + 0x01 = 0x5B.
    QByteArray bytes = head;
    bytes.append(QByteArray(20 - bytes.size(), '\0'));
    bytes.append(static_cast<char>(DeviceTest::checksumOf(bytes)));
    return bytes;
}

// Six bytes: the 54 5A marker, the slot code high byte first (0x0803 gives 08 03), then modifiers
// and key, each cut to its low byte by the char cast.
QByteArray keyFrameHead(quint16 code, int modifiers, int key)
{
    QByteArray head = QByteArray::fromHex("545a");
    head.append(static_cast<char>(code >> 8));
    head.append(static_cast<char>(code & 0xFF));
    head.append(static_cast<char>(modifiers));
    head.append(static_cast<char>(key));
    return head;
}

// The frame of a given record type (and, for key records, slot code).
QByteArray findFrame(const QList<QByteArray> &frames, int type, int action = -1)
{
    // Returns the first match only; byte 2 is read as a signed char, so this finds types below
    // 0x80. With no match the empty array fails the caller's comparison.
    for (const QByteArray &f : frames) {
        if (f.at(2) == type && (action < 0 || f.at(3) == action))
            return f;
    }
    return QByteArray();
}

// Every slot code gets a distinct value: modifiers (i * 5) % 16 stay within 0 to 15, keys run 4,
// 7, 10 and so on, and odd slots carry CJK comments, which take three bytes per character in
// UTF-8.
TAVO_CONFIG_DATA_NODE filledRecord()
{
    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("视频 Edit");
    int i = 0;
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        config.keys[code] = {static_cast<quint16>((i * 5) % 16), static_cast<quint16>(4 + i * 3),
                             i % 2 ? QStringLiteral("功能 %1").arg(i) : QStringLiteral("Function %1").arg(i)};
        ++i;
    }
    // 300 is above 255, so both duration bytes carry data.
    config.duration = 300;
    config.macmode = 1;
    return config;
}

// The gaps a write must leave: 15 ms up to the name frame, 30 ms before
// every key and settings record.
void verifyWriteGaps(const QList<VirtualTavo::TraceEntry> &trace)
{
    // 32 reports: 31 sent frames plus the one reply to the read of row 0. Report 4 is the first
    // key record, which is why the 30 ms floor starts there.
    const QList<VirtualTavo::TraceEntry> reports = DeviceTest::reports(trace);
    QCOMPARE(reports.size(), 32);
    for (int i = 1; i < reports.size(); ++i) {
        const double floor = i >= 4 ? 30.0 : 15.0;
        const double gap = DeviceTest::millisecondsBetween(reports.at(i - 1), reports.at(i));
        QVERIFY2(gap >= floor, qPrintable(QStringLiteral("report %1 after %2 ms").arg(i).arg(gap)));
    }
}

// Atomic because the handler runs on the writer thread while the main thread reads the count.
std::atomic<int> g_signalsTaken{0};

void takeSignal(int)
{
    g_signalsTaken.fetch_add(1);
}

} // namespace

// How a table row changes a fresh record before it is written.
using ConfigChange = std::function<void(TAVO_CONFIG_DATA_NODE &)>;
// Lets QTest data columns carry the std::function.
Q_DECLARE_METATYPE(ConfigChange)

class TestDeviceWriting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshRecordToSlotOneFrameByFrame();
    void frameContents_data();
    void frameContents();
    void writtenRecordReadsBackTheSame();
    void slotReadBackNamesTheRowsTheKeypadLost_data();
    void slotReadBackNamesTheRowsTheKeypadLost();
    void entriesThatAreNoKeyRecordsAreNotSent();
    void activation_data();
    void activation();
    void writeToNoSuchSlotSendsNothing();
    void pausesHoldThroughSignals();
    void pausesLeaveTheThreadsTimerSlack();

private:
    TestEnvironment m_env;
    std::unique_ptr<BlueHidDev> m_link;
};

void TestDeviceWriting::initTestCase()
{
    QVERIFY(m_env.isValid());
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestDeviceWriting::init()
{
    // Reset before the link is created, so the link opens against the factory contents.
    VirtualTavo::instance().reset();
    m_link = std::make_unique<BlueHidDev>();
    m_link->hidDevStart();
    QVERIFY(m_link->isOpen());
    // Cleared after hidDevStart, so frames sent while opening are not counted.
    VirtualTavo::instance().clearTrace();
    m_env.clearLog();
}

void TestDeviceWriting::freshRecordToSlotOneFrameByFrame()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    QSignalSpy spy(m_link.get(), &BlueHidDev::hidDevConnected);

    // An empty record still produces one frame for every slot code, with zero modifiers, zero key
    // and no text.
    QVERIFY(m_link->writeHidDevConfig(1, TAVO_CONFIG_DATA_NODE()));

    QList<QByteArray> expected = {
        frame("545a0c00", 0x66), // read row 0
        frame("545a0901", 0x64), // select slot 1
        frame("545a0a01", 0x65), // name record, no text
    };
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes())
        expected.append(frameOf(keyFrameHead(code, 0, 0)));
    expected.append(frame("545a0b000000", 0x65)); // settings
    const QList<VirtualTavo::TraceEntry> trace = keypad.trace();
    const QList<QByteArray> sent = DeviceTest::sentFrames(trace);
    QCOMPARE(sent.size(), expected.size());
    for (int i = 0; i < sent.size(); ++i)
        QVERIFY2(sent.at(i) == expected.at(i), DeviceTest::hex(sent.at(i)).constData());
    // The first key record, slot code 0x0001: checksum 0x5A + 0x01 = 0x5B.
    QCOMPARE(sent.at(3), frame("545a0001", 0x5B));
    // Index 29 is 3 + 26, the last of the 27 key records: 0x5A + 0x08 + 0x03 = 0x65.
    QCOMPARE(sent.at(29), frame("545a0803", 0x65));

    QCOMPARE(spy.count(), 0);
    QCOMPARE(logMessages(m_env), (QStringList{QStringLiteral("\"\""), QStringLiteral("current effect config: 0"),
                                              QStringLiteral("write Hid config finished")}));
    QCOMPARE(keypad.refusedFrames(), 0);

    // The device is on the written slot, which now holds the empty record.
    QCOMPARE(keypad.activeSlot(), 1);
    const TAVO_CONFIG_DATA_NODE stored = keypad.configuration(1);
    QCOMPARE(stored.cfgIndex, quint16(1));
    QVERIFY(stored.name.isEmpty());
    QCOMPARE(stored.duration, quint16(0));
    for (const TAVO_KEY_DATA_NODE &key : stored.keys)
        QVERIFY(key == TAVO_KEY_DATA_NODE());
    // Slot 0 keeps its factory name; only the written slot changed.
    QCOMPARE(keypad.configuration(0).name, QStringLiteral("Krita"));

    // Key and settings records wait 30 ms, the others 15 ms.
    verifyWriteGaps(trace);
}

void TestDeviceWriting::frameContents_data()
{
    using Change = ConfigChange;
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("expected");

    // Name frame for slot 2: type 0x0A, slot 2, two zero bytes, and the text from byte 6 on, which
    // leaves 14 bytes before the checksum.
    const QByteArray nameHead = QByteArray::fromHex("545a0a020000");

    QTest::newRow("duration 200 and Mac mode 1") << Change([](TAVO_CONFIG_DATA_NODE &c) {
        c.duration = 200;
        c.macmode = 1;
    }) << 0x0B << -1 << frame("545a0b00c801", 0x2E);
    // 0x1234 is sent high byte first as 12 34; the checksum is 0x5A + 0x0B + 0x12 + 0x34 = 0xAB.
    QTest::newRow("duration above 255") << Change([](TAVO_CONFIG_DATA_NODE &c) { c.duration = 0x1234; }) << 0x0B << -1
                                        << frame("545a0b123400", 0xAB);
    QTest::newRow("name with percent signs reaches the device unchanged")
        << Change([](TAVO_CONFIG_DATA_NODE &c) { c.name = QStringLiteral("50%+%1 %s"); }) << 0x0A << -1
        << frameOf(nameHead + "50%+%1 %s");
    QTest::newRow("name of exactly 14 bytes")
        << Change([](TAVO_CONFIG_DATA_NODE &c) { c.name = QStringLiteral("FourteenBytes!"); }) << 0x0A << -1
        << frameOf(nameHead + "FourteenBytes!");
    // Only the first 14 bytes are sent: "A name too lon".
    QTest::newRow("longer name: its first 14 bytes")
        << Change([](TAVO_CONFIG_DATA_NODE &c) { c.name = QStringLiteral("A name too long for it"); }) << 0x0A << -1
        << frameOf(nameHead + "A name too lon");
    QTest::newRow("comment of 20 ASCII characters sent as its first 14")
        << Change([](TAVO_CONFIG_DATA_NODE &c) { c.keys[0x0502].comment = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); })
        << 5 << 2 << frameOf(keyFrameHead(0x0502, 0, 0) + "ABCDEFGHIJKLMN");
    // Four CJK characters take 12 bytes and a fifth would need 15, so the text stops after four
    // rather than sending a partial character.
    QTest::newRow("CJK comment cut before the character that does not fit")
        << Change([](TAVO_CONFIG_DATA_NODE &c) { c.keys[0x0101].comment = QStringLiteral("快捷键说明文字"); }) << 1 << 1
        << frameOf(keyFrameHead(0x0101, 0, 0) + QStringLiteral("快捷键说").toUtf8());
    // 0x0105 goes out as 0x05 and 0x0129 as 0x29.
    QTest::newRow("modifier bits and key code send their low bytes") << Change([](TAVO_CONFIG_DATA_NODE &c) {
        c.keys[0x0803] = {0x0105, 0x0129, QStringLiteral("x")};
    }) << 8 << 3 << frameOf(keyFrameHead(0x0803, 0x05, 0x29) + "x");
}

void TestDeviceWriting::frameContents()
{
    using Change = ConfigChange;
    QFETCH(Change, change);
    QFETCH(int, type);
    QFETCH(int, action);
    QFETCH(QByteArray, expected);

    TAVO_CONFIG_DATA_NODE config;
    change(config);
    QVERIFY(m_link->writeHidDevConfig(2, config));

    VirtualTavo &keypad = VirtualTavo::instance();
    const QList<QByteArray> sent = DeviceTest::sentFrames(keypad.trace());
    // Read row 0, select, name, 27 key records and settings make 31 frames.
    QCOMPARE(sent.size(), 31);
    // Skipping the read-row and select frames leaves only the record frames to search.
    const QByteArray actual = findFrame(sent.mid(2), type, action);
    QVERIFY2(actual == expected, DeviceTest::hex(actual).constData());
    QCOMPARE(keypad.refusedFrames(), 0);
}

void TestDeviceWriting::writtenRecordReadsBackTheSame()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    const TAVO_CONFIG_DATA_NODE written = filledRecord();
    QVERIFY(m_link->writeHidDevConfig(0, written));

    QList<TAVO_CONFIG_DATA_NODE> records;
    QVERIFY(m_link->readHidDevConfig(records));
    QCOMPARE(records.size(), 3);
    // The write made slot 0 active, and the active slot comes first in a read.
    const TAVO_CONFIG_DATA_NODE read = records.first();
    QCOMPARE(read.cfgIndex, quint16(0));
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.duration, written.duration);
    QCOMPARE(read.macmode, written.macmode);
    QCOMPARE(read.keys.size(), 28);
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes())
        QVERIFY2(read.keys.value(code) == written.keys.value(code), qPrintable(QString::number(code)));
    // Duration 300 is 0x012C: the settings row's extra entry.
    QCOMPARE(read.keys.lastKey(), quint16(0x0B01));
    // Settings row bytes 3 to 5 (01 2C 01) come back as code 0x0B00 | 0x01 with modifiers 0x2C and
    // key 1, the Mac mode.
    QCOMPARE(read.keys.last().controlSort, quint16(0x2C));
    QCOMPARE(read.keys.last().keyValue, quint16(1));

    // Writing the record that was read: its extra entry goes out as a
    // settings record with zeros, and the real settings record follows.
    keypad.clearTrace();
    QVERIFY(m_link->writeHidDevConfig(2, read));
    const QList<QByteArray> sent = DeviceTest::sentFrames(keypad.trace());
    // The 28th map entry adds one frame to the usual 31.
    QCOMPARE(sent.size(), 32);
    QCOMPARE(sent.at(sent.size() - 2), frame("545a0b000000", 0x65));
    // 0x5A + 0x0B + 0x01 + 0x2C + 0x01 = 0x93.
    QCOMPARE(sent.last(), frame("545a0b012c01", 0x93));

    const TAVO_CONFIG_DATA_NODE stored = keypad.configuration(2);
    QCOMPARE(stored.name, written.name);
    QCOMPARE(stored.cfgIndex, quint16(2));
    QCOMPARE(stored.duration, quint16(300));
    QCOMPARE(stored.macmode, quint8(1));
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes())
        QVERIFY2(stored.keys.value(code) == written.keys.value(code), qPrintable(QString::number(code)));
    QCOMPARE(keypad.activeSlot(), 2);
}

void TestDeviceWriting::slotReadBackNamesTheRowsTheKeypadLost_data()
{
    QTest::addColumn<ConfigChange>("change");
    QTest::addColumn<int>("droppedRow");
    QTest::addColumn<QList<int>>("rows");
    // Leaves the filled record as it is.
    const ConfigChange asFilled = [](TAVO_CONFIG_DATA_NODE &) {};
    // What the keypad cuts or reads otherwise is no difference.
    const ConfigChange cutByTheKeypad = [](TAVO_CONFIG_DATA_NODE &config) {
        config.name = QStringLiteral("A name far longer than fourteen bytes");
        config.keys[0x102].comment = QStringLiteral("功能功能功能功能");
        config.keys[0x201].controlSort = 0x1F3;
        config.duration = 0;
    };
    // With droppedRow -1 the write and the slot read-back are expected to differ in no row.
    QTest::newRow("nothing lost") << asFilled << -1 << QList<int>{};
    QTest::newRow("nothing lost, texts and codes cut by the keypad") << cutByTheKeypad << -1 << QList<int>{};
    QTest::newRow("the name lost") << asFilled << 0 << QList<int>{0};
    QTest::newRow("a long press lost") << asFilled << 5 << QList<int>{5};
    QTest::newRow("the settings lost") << asFilled << 28 << QList<int>{28};
}

void TestDeviceWriting::slotReadBackNamesTheRowsTheKeypadLost()
{
    QFETCH(ConfigChange, change);
    QFETCH(int, droppedRow);
    QFETCH(QList<int>, rows);
    VirtualTavo &keypad = VirtualTavo::instance();
    TAVO_CONFIG_DATA_NODE written = filledRecord();
    change(written);
    keypad.dropRecordForRow(droppedRow);
    QVERIFY(m_link->writeHidDevConfig(1, written));
    // Moving to slot 2 means readHidDevSlot(1) reads a slot that is not the active one.
    QVERIFY(m_link->setActiveCfg(2));

    TAVO_CONFIG_DATA_NODE read;
    QVERIFY(m_link->readHidDevSlot(1, read));
    QCOMPARE(read.cfgIndex, quint16(1));
    QCOMPARE(BlueHidDev::differingRows(written, read), rows);
    // Read without becoming the active slot.
    QCOMPARE(keypad.activeSlot(), 2);
    TAVO_CONFIG_DATA_NODE none;
    // Slot 3 does not exist, so the read reports failure.
    QVERIFY(!m_link->readHidDevSlot(3, none));
}

void TestDeviceWriting::entriesThatAreNoKeyRecordsAreNotSent()
{
    // A record whose map holds codes of commands (as a damaged row could
    // give): select, name, read-row, factory reset and an unknown type.
    VirtualTavo &keypad = VirtualTavo::instance();
    TAVO_CONFIG_DATA_NODE config;
    config.name = QStringLiteral("Odd");
    // 0x0D00 is 3328 in decimal, the code the log line names.
    for (quint16 code : {0x0900, 0x0A00, 0x0C05, 0x0D00, 0x1001})
        config.keys.insert(code, TAVO_KEY_DATA_NODE());
    QSignalSpy spy(m_link.get(), &BlueHidDev::hidDevConnected);

    QVERIFY(m_link->writeHidDevConfig(1, config));

    const QList<QByteArray> sent = DeviceTest::sentFrames(keypad.trace());
    // Still 31 frames: the odd entries are not sent, and every real slot code goes out with a
    // default key.
    QCOMPARE(sent.size(), 31);
    for (int i = 3; i < sent.size(); ++i) {
        const int type = sent.at(i).at(2);
        // Only key record types (8 and below) and the settings type 0x0B may follow the name
        // frame.
        QVERIFY2(type <= 8 || type == 0x0B, DeviceTest::hex(sent.at(i)).constData());
    }
    QCOMPARE(spy.count(), 0);
    QVERIFY(keypad.isOnBus(VirtualTavo::Link::Bluetooth));
    QCOMPARE(keypad.activeSlot(), 1);
    QCOMPARE(keypad.configuration(1).name, QStringLiteral("Odd"));
    QCOMPARE(keypad.configuration(0).name, QStringLiteral("Krita"));
    QVERIFY(logMessages(m_env).contains(QStringLiteral("not a key record, not sent: 3328")));
}

void TestDeviceWriting::activation_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("expected"); // empty: nothing sent

    QTest::newRow("slot 0") << 0 << true << frame("545a0900", 0x63);
    QTest::newRow("slot 1") << 1 << true << frame("545a0901", 0x64);
    QTest::newRow("slot 2") << 2 << true << frame("545a0902", 0x65);
    QTest::newRow("no slot 3") << 3 << false << QByteArray();
    QTest::newRow("no slot -1") << -1 << false << QByteArray();
}

void TestDeviceWriting::activation()
{
    QFETCH(int, slot);
    QFETCH(bool, result);
    QFETCH(QByteArray, expected);
    VirtualTavo &keypad = VirtualTavo::instance();
    // The keypad starts on a different slot, so a successful activation shows as a change. For -1
    // and 3 it starts on 0.
    keypad.setActiveSlot(slot == 0 ? 1 : 0);
    const int before = keypad.activeSlot();
    QSignalSpy spy(m_link.get(), &BlueHidDev::hidDevConnected);

    QCOMPARE(m_link->setActiveCfg(slot), result);

    const QList<QByteArray> sent = DeviceTest::sentFrames(keypad.trace());
    QCOMPARE(spy.count(), 0);
    if (expected.isEmpty()) {
        QVERIFY(sent.isEmpty());
        QCOMPARE(keypad.activeSlot(), before);
    } else {
        QCOMPARE(sent, QList<QByteArray>{expected});
        QCOMPARE(keypad.activeSlot(), slot);
    }
}

void TestDeviceWriting::writeToNoSuchSlotSendsNothing()
{
    QSignalSpy spy(m_link.get(), &BlueHidDev::hidDevConnected);
    // Slot 3 is refused before any frame is sent.
    QVERIFY(!m_link->writeHidDevConfig(3, TAVO_CONFIG_DATA_NODE()));
    QVERIFY(DeviceTest::sentFrames(VirtualTavo::instance().trace()).isEmpty());
    QCOMPARE(spy.count(), 0);
}

// A signal ends a sleep early. Every pause must still last until its end,
// or the keypad gets reports closer together than it can take.
void TestDeviceWriting::pausesHoldThroughSignals()
{
#ifdef Q_OS_LINUX
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = takeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: interrupted sleeps return EINTR
    QCOMPARE(sigaction(SIGUSR1, &action, &previous), 0);
    g_signalsTaken = 0;

    std::atomic<bool> done{false};
    bool written = false;
    // Runs the write on its own thread, so signals can be aimed at exactly the thread that sleeps.
    std::thread writer([&] {
        written = m_link->writeHidDevConfig(1, TAVO_CONFIG_DATA_NODE());
        done = true;
    });
    const pthread_t writerThread = writer.native_handle();
    // A signal every 2 ms while the write lasts, so most of its pauses are cut short.
    while (!done) {
        pthread_kill(writerThread, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writer.join();
    // Restored only after join: SIGUSR1's default action ends the process, so no signal may arrive
    // after the handler is gone.
    sigaction(SIGUSR1, &previous, nullptr);

    QVERIFY(written);
    verifyWriteGaps(VirtualTavo::instance().trace());
    // The write lasts 900 ms at least: most of its 32 sleeps were cut.
    QVERIFY2(g_signalsTaken > 100, qPrintable(QString::number(g_signalsTaken)));
#else
    QSKIP("signals that cut sleeps short are a Linux matter here");
#endif
}

// Activation runs on the GUI thread: a pause there must not leave that
// thread's timers with another slack than it had.
void TestDeviceWriting::pausesLeaveTheThreadsTimerSlack()
{
#ifdef Q_OS_LINUX
    // PR_GET_TIMERSLACK returns the calling thread's slack in nanoseconds.
    const int original = prctl(PR_GET_TIMERSLACK);
    QVERIFY(original > 0);
    // A value unlikely to be the default, so any change the link makes to the slack shows up.
    const unsigned long chosen = 123456;
    QCOMPARE(prctl(PR_SET_TIMERSLACK, chosen), 0);

    QVERIFY(m_link->setActiveCfg(2));
    QCOMPARE(prctl(PR_GET_TIMERSLACK), int(chosen));
    QVERIFY(m_link->writeHidDevConfig(1, TAVO_CONFIG_DATA_NODE()));
    QCOMPARE(prctl(PR_GET_TIMERSLACK), int(chosen));

    // Puts back the slack the thread had, so later tests run under the usual setting.
    prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(original));
#else
    QSKIP("timer slack is a Linux matter");
#endif
}

QTEST_GUILESS_MAIN(TestDeviceWriting)
#include "tst_devicewriting.moc"
