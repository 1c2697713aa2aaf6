#include "device/bluehiddev.h"
#include "device/hidselect.h"
#include "tests/support/testrecords.h"
#include "tests/tst_devicesupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using DeviceTest::logMessages;
using Layout = VirtualTavo::Layout;

namespace {

const QString kReplacement = QString(QChar(QChar::ReplacementCharacter));

// The record a read should give for a slot: what the slot stores, plus the
// settings row read as one more key row.
TAVO_CONFIG_DATA_NODE expectedRecord(int slot, bool settingsRowFull)
{
    TAVO_CONFIG_DATA_NODE config = VirtualTavo::instance().configuration(slot);
    const QByteArray settings = VirtualTavo::instance().row(slot, 28);
    TAVO_KEY_DATA_NODE extra;
    extra.controlSort = static_cast<unsigned char>(settings.at(4));
    extra.keyValue = static_cast<unsigned char>(settings.at(5));
    config.keys.insert(static_cast<quint16>(0x0B00 | static_cast<unsigned char>(settings.at(3))), extra);
    if (settingsRowFull && config.duration == 0)
        config.duration = 200;
    return config;
}

QByteArray storedRow(const char *head, const QByteArray &text)
{
    QByteArray row = QByteArray::fromHex(head);
    row.append(text);
    row.append(QByteArray(20 - row.size(), '\0'));
    return row;
}

// The dump the log should show: the first 20 bytes of every reply after the
// first, zero-padded where the reply was short, and the zero after them.
QString expectedDump(const QList<VirtualTavo::TraceEntry> &trace)
{
    QByteArray bytes;
    int replies = 0;
    for (const VirtualTavo::TraceEntry &entry : trace) {
        if (entry.op != VirtualTavo::Op::Get || replies++ == 0)
            continue;
        QByteArray row = entry.data.left(20);
        row.append(QByteArray(20 - row.size(), '\0'));
        bytes.append(row);
    }
    bytes.append('\0');
    QString dump;
    for (char byte : bytes)
        dump += QString::number(static_cast<unsigned char>(byte), 16) + QLatin1Char(',');
    return dump;
}

QList<int> selectedSlots(const QList<VirtualTavo::TraceEntry> &trace)
{
    QList<int> selected;
    for (const QByteArray &frame : DeviceTest::sentFrames(trace)) {
        if (frame.size() > 3 && frame.at(2) == 0x09)
            selected.append(frame.at(3));
    }
    return selected;
}

} // namespace

// One read over Bluetooth with the device on slot 2, whose three slots hold
// the edge cases: slot 0 in the full layout, slot 1 in the short one, slot 2
// mixed row by row and with one reply cut short.
class TestDeviceReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readsActiveSlotFirstAndReturnsToIt();
    void recordsHoldWhatTheSlotsStore_data();
    void recordsHoldWhatTheSlotsStore();
    void textFields_data();
    void textFields();
    void settingsRow_data();
    void settingsRow();
    void logShowsModeDumpAndCount();
    void reportsArePaced();

    void receiverReadTakesLayoutRowByRow();
    void unansweredFirstRequestStillReadsEverySlotOnce();

private:
    void prepareFixture();

    TestEnvironment m_env;
    std::unique_ptr<BlueHidDev> m_link;
    bool m_readResult = false;
    int m_signals = -1;
    QList<TAVO_CONFIG_DATA_NODE> m_records;
    QList<VirtualTavo::TraceEntry> m_trace;
    QStringList m_log;
    QList<TAVO_CONFIG_DATA_NODE> m_expected;
};

void TestDeviceReading::prepareFixture()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.reset();

    // Slot 0, full layout: a name of 14 bytes without a zero, a comment
    // whose fifth CJK character is cut at byte 14, a 14-byte comment,
    // duration 0 and Mac mode on.
    TAVO_CONFIG_DATA_NODE full;
    full.keys[0x0001] = {1, 29, QString()};
    full.keys[0x0803] = {3, 22, QStringLiteral("Exactly14Bytes")};
    full.keys[0x0402] = {8, 80, QStringLiteral("中文注释")};
    full.duration = 0;
    full.macmode = 1;
    keypad.setConfiguration(0, full);
    keypad.setRow(0, 0, storedRow("545a0a000000", "FourteenBytes!"));
    keypad.setRow(0, 1, storedRow("545a00010119", QByteArray("abc") + QString::fromUtf8("中中中中").toUtf8().left(11)));

    // Slot 1, short layout throughout: a 14-byte name, duration 0, Mac mode on.
    TAVO_CONFIG_DATA_NODE shortLayout;
    shortLayout.name = QStringLiteral("ShortLayout14b");
    shortLayout.keys[0x0302] = {5, 30, QStringLiteral("Ctrl+Alt+1")};
    shortLayout.keys[0x0101] = {0, 44, QStringLiteral("Play/pause")};
    shortLayout.duration = 0;
    shortLayout.macmode = 1;
    keypad.setConfiguration(1, shortLayout);
    keypad.setRowLayout(1, -1, Layout::Short);

    // Slot 2, mixed: rows 0, 7 and 28 short, the others full; every slot
    // filled; the reply for row 5 brings only 8 bytes.
    TAVO_CONFIG_DATA_NODE mixed;
    mixed.name = QStringLiteral("Mixed");
    int i = 0;
    for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes()) {
        mixed.keys[code] = {static_cast<quint16>(i % 16), static_cast<quint16>(4 + i), QStringLiteral("key %1").arg(i)};
        ++i;
    }
    mixed.keys[0x0102].comment = QStringLiteral("Truncated here");
    mixed.duration = 0x0123;
    keypad.setConfiguration(2, mixed);
    keypad.setRowLayout(2, 0, Layout::Short);
    keypad.setRowLayout(2, 7, Layout::Short);
    keypad.setRowLayout(2, 28, Layout::Short);
    keypad.setActiveSlot(2);
    // Reply 0 answers the first request for row 0, replies 1 to 29 the rows
    // of slot 2: reply 6 is row 5.
    keypad.shortReply(6, 8);
}

void TestDeviceReading::initTestCase()
{
    QVERIFY(m_env.isValid());
    qInstallMessageHandler(LogHandler::handleMessage);
    TAVO_CONFIG_DATA_NODE::registerMetaTypes();

    prepareFixture();
    VirtualTavo &keypad = VirtualTavo::instance();
    m_expected = {expectedRecord(0, true), expectedRecord(1, false), expectedRecord(2, false)};
    // The cut reply of slot 2, row 5: report ID, marker, slot code, bits,
    // key code and the first two bytes of the comment.
    m_expected[2].keys[0x0102].comment = QStringLiteral("Tr");

    m_link = std::make_unique<BlueHidDev>();
    m_link->hidDevStart();
    QVERIFY(m_link->isOpen());
    QSignalSpy spy(m_link.get(), &BlueHidDev::hidDevConnected);
    keypad.clearTrace();
    m_env.clearLog();

    m_readResult = m_link->readHidDevConfig(m_records);

    m_signals = spy.count();
    m_trace = keypad.trace();
    m_log = logMessages(m_env);
}

void TestDeviceReading::readsActiveSlotFirstAndReturnsToIt()
{
    QVERIFY(m_readResult);
    QCOMPARE(m_signals, 0);
    QCOMPARE(m_records.size(), 3);
    QCOMPARE(m_records.at(0).cfgIndex, quint16(2));
    QCOMPARE(m_records.at(1).cfgIndex, quint16(0));
    QCOMPARE(m_records.at(2).cfgIndex, quint16(1));
    QCOMPARE(selectedSlots(m_trace), (QList<int>{0, 1, 2}));
    QCOMPARE(VirtualTavo::instance().activeSlot(), 2);

    // 88 read-row requests (row 0 first, then 3 x 29) and three selects.
    const QList<QByteArray> frames = DeviceTest::sentFrames(m_trace);
    QCOMPARE(frames.size(), 91);
    QCOMPARE(frames.first(), DeviceTest::frame("545a0c00", 0x66));
    QCOMPARE(frames.at(29), DeviceTest::frame("545a0c1c", 0x82)); // row 28 of the first slot
    QCOMPARE(frames.at(30), DeviceTest::frame("545a0900", 0x63));
    QCOMPARE(frames.last(), DeviceTest::frame("545a0902", 0x65));
    QCOMPARE(VirtualTavo::instance().refusedFrames(), 0);
}

void TestDeviceReading::recordsHoldWhatTheSlotsStore_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("slot");
    QTest::newRow("slot 2, rows in mixed layouts") << 0 << 2;
    QTest::newRow("slot 0, full layout") << 1 << 0;
    QTest::newRow("slot 1, short layout") << 2 << 1;
}

void TestDeviceReading::recordsHoldWhatTheSlotsStore()
{
    QFETCH(int, position);
    QFETCH(int, slot);
    QCOMPARE(m_records.size(), 3);
    TestRecords::compare(m_records.at(position), m_expected.at(slot));
    // 27 slots and the settings row.
    QCOMPARE(m_records.at(position).keys.size(), 28);
}

void TestDeviceReading::textFields_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("slotCode"); // -1: the name
    QTest::addColumn<QString>("text");

    QTest::newRow("name of 14 bytes without zero") << 1 << -1 << QStringLiteral("FourteenBytes!");
    QTest::newRow("comment of 14 bytes without zero") << 1 << 0x0803 << QStringLiteral("Exactly14Bytes");
    QTest::newRow("CJK comment") << 1 << 0x0402 << QStringLiteral("中文注释");
    QTest::newRow("character cut at byte 14") << 1 << 0x0001 << QStringLiteral("abc中中中") + kReplacement;
    QTest::newRow("short layout: name of 14 bytes") << 2 << -1 << QStringLiteral("ShortLayout14b");
    QTest::newRow("short layout: comment") << 2 << 0x0302 << QStringLiteral("Ctrl+Alt+1");
    QTest::newRow("short layout name row in a mixed slot") << 0 << -1 << QStringLiteral("Mixed");
    QTest::newRow("short layout key row in a mixed slot") << 0 << 0x0201 << QStringLiteral("key 6");
    QTest::newRow("reply of 8 bytes: the rest reads as zero") << 0 << 0x0102 << QStringLiteral("Tr");
}

void TestDeviceReading::textFields()
{
    QFETCH(int, position);
    QFETCH(int, slotCode);
    QFETCH(QString, text);
    QCOMPARE(m_records.size(), 3);
    const TAVO_CONFIG_DATA_NODE &record = m_records.at(position);
    if (slotCode < 0) {
        QCOMPARE(record.name, text);
    } else {
        QVERIFY(record.keys.contains(static_cast<quint16>(slotCode)));
        QCOMPARE(record.keys.value(static_cast<quint16>(slotCode)).comment, text);
    }
}

void TestDeviceReading::settingsRow_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("macmode");
    QTest::addColumn<int>("extraCode");
    QTest::addColumn<int>("extraModifiers");
    QTest::addColumn<int>("extraKey");

    QTest::newRow("full layout: duration 0 reads as 200") << 1 << 200 << 1 << 0x0B00 << 0 << 1;
    QTest::newRow("short layout: duration 0 stays, Mac mode from byte 4") << 2 << 0 << 1 << 0x0B00 << 0 << 1;
    QTest::newRow("short settings row in a mixed slot") << 0 << 0x0123 << 0 << 0x0B01 << 0x23 << 0;
}

void TestDeviceReading::settingsRow()
{
    QFETCH(int, position);
    QFETCH(int, duration);
    QFETCH(int, macmode);
    QFETCH(int, extraCode);
    QFETCH(int, extraModifiers);
    QFETCH(int, extraKey);
    QCOMPARE(m_records.size(), 3);
    const TAVO_CONFIG_DATA_NODE &record = m_records.at(position);
    QCOMPARE(int(record.duration), duration);
    QCOMPARE(int(record.macmode), macmode);
    // The settings row is also read as a key row.
    QCOMPARE(int(record.keys.lastKey()), extraCode);
    QCOMPARE(int(record.keys.last().controlSort), extraModifiers);
    QCOMPARE(int(record.keys.last().keyValue), extraKey);
}

void TestDeviceReading::logShowsModeDumpAndCount()
{
    const QStringList expected = {
        QStringLiteral("TAVO_CONNECT_MODEL= 1"),
        QStringLiteral("read afg: \"%1\"").arg(expectedDump(m_trace)),
        QStringLiteral("get hid config count:  3"),
    };
    QCOMPARE(m_log, expected);
    // 1741 bytes, each followed by a comma; lower-case hexadecimal without
    // leading zeros.
    // Slot 2's name row came in the short layout, its first key row in the full one.
    QVERIFY(m_log.at(1).startsWith(QStringLiteral("read afg: \"5a,a,2,0,0,4d,69,78,65,64,0,0,0,0,0,0,0,0,0,")));
    QVERIFY(m_log.at(1).contains(QStringLiteral(",54,5a,0,1,0,4,6b,65,79,20,30,0,")));
    QCOMPARE(m_log.at(1).count(QLatin1Char(',')), 1741);
}

void TestDeviceReading::reportsArePaced()
{
    const QList<VirtualTavo::TraceEntry> reports = DeviceTest::reports(m_trace);
    QCOMPARE(reports.size(), 88 * 2 + 3);
    double shortest = 1e9;
    for (int i = 1; i < reports.size(); ++i) {
        const double gap = DeviceTest::millisecondsBetween(reports.at(i - 1), reports.at(i));
        shortest = std::min(shortest, gap);
        // After a row of a slot has been taken in (every reply but the first,
        // which only names the active slot), the link pauses once more
        // before its next request or select.
        const bool afterSlotRow = reports.at(i - 1).op == VirtualTavo::Op::Get && i - 1 > 1;
        const double floor = afterSlotRow ? 30.0 : 15.0;
        QVERIFY2(gap >= floor, qPrintable(QStringLiteral("report %1 followed after %2 ms").arg(i).arg(gap)));
    }
    QVERIFY(shortest >= 15.0);
}

void TestDeviceReading::receiverReadTakesLayoutRowByRow()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.reset();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);
    keypad.setPresent(VirtualTavo::Link::Receiver, true);
    QList<TAVO_CONFIG_DATA_NODE> stored = VirtualTavo::factoryConfigurations();
    stored[0].duration = 0;
    stored[0].macmode = 1;
    stored[2].duration = 350;
    for (int slot = 0; slot < 3; ++slot)
        keypad.setConfiguration(slot, stored.at(slot));
    keypad.setActiveSlot(1);
    // The receiver answers in the short layout, except the name row of
    // slot 1, which comes in the full one: the row's own layout names the
    // slot the device is on.
    keypad.setRowLayout(1, 0, Layout::Full);

    BlueHidDev link;
    link.hidDevStart();
    QCOMPARE(TavoHid::connectMode(), 2);
    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);
    m_env.clearLog();

    QList<TAVO_CONFIG_DATA_NODE> records;
    QVERIFY(link.readHidDevConfig(records));

    QCOMPARE(spy.count(), 0);
    QCOMPARE(records.size(), 3);
    TestRecords::compare(records.at(0), expectedRecord(1, false));
    TestRecords::compare(records.at(1), expectedRecord(2, false));
    TestRecords::compare(records.at(2), expectedRecord(0, false));
    QCOMPARE(records.at(2).duration, quint16(0));
    QCOMPARE(records.at(2).macmode, quint8(1));
    QCOMPARE(keypad.activeSlot(), 1);
    QCOMPARE(logMessages(m_env).value(0), QStringLiteral("TAVO_CONNECT_MODEL= 2"));
}

void TestDeviceReading::unansweredFirstRequestStillReadsEverySlotOnce()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.reset();
    keypad.setActiveSlot(2);

    BlueHidDev link;
    link.hidDevStart();
    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);
    m_env.clearLog();
    keypad.clearTrace();
    keypad.failGet(0);

    QList<TAVO_CONFIG_DATA_NODE> records;
    QVERIFY(link.readHidDevConfig(records));

    // Only the failed request's own message; the slot the device is on is
    // learnt from the first slot's name row, so no slot is read twice.
    QCOMPARE(spy.count(), 0);
    const QStringList log = logMessages(m_env);
    QCOMPARE(log.value(0), QStringLiteral("Unable to get a feature report "));
    QVERIFY(log.value(1).startsWith(QStringLiteral("read afg:")));
    QCOMPARE(log.size(), 3);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).cfgIndex, quint16(2));
    QCOMPARE(records.at(1).cfgIndex, quint16(0));
    QCOMPARE(records.at(2).cfgIndex, quint16(1));
    QCOMPARE(records.at(1).name, QStringLiteral("Krita"));
    QCOMPARE(selectedSlots(keypad.trace()), (QList<int>{0, 1, 2}));
    QCOMPARE(keypad.activeSlot(), 2);
}

QTEST_GUILESS_MAIN(TestDeviceReading)
#include "tst_devicereading.moc"
