/*
 * Exercises the VirtualTavo singleton that answers this process's hidapi calls: enumeration,
 * opening by path, feature reports, error texts and hid_init. The tests drive it through the raw
 * ::hid functions with the small helpers below, then inspect its rows, active slot, trace and
 * counters. init resets it before every test, so presence, faults, layouts and path style set by
 * one test do not carry into the next. Frames are 21 bytes built by DeviceTest::frame, and a row
 * read is one sent request followed by one get, which makes two reports.
 */
#include "model/hexcodeconvert.h"
#include "tests/tst_devicesupport.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <memory>

using DeviceTest::frame;
using Link = VirtualTavo::Link;
using Layout = VirtualTavo::Layout;

namespace {

// Returns hidapi's result unchanged. In these tests that is 21 for an accepted frame and −1 for a
// refused or failed one.
int send(hid_device *device, const QByteArray &bytes)
{
    return ::hid_send_feature_report(device, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                     static_cast<size_t>(bytes.size()));
}

// Requests a row and returns the reply as delivered (empty on failure).
QByteArray readRow(hid_device *device, int row, int *result = nullptr)
{
    // The request is built with a zero checksum. Byte 3 is then set to the row, and byte 20 is
    // recomputed afterwards, because the checksum covers the changed byte.
    QByteArray request = frame("545a0c", 0);
    request[3] = static_cast<char>(row);
    request[20] = static_cast<char>(DeviceTest::checksumOf(request));
    if (send(device, request) != 21)
        return QByteArray();
    // Byte 0 holds the report ID 0x54, which hidapi's get call expects first in the buffer; the
    // other bytes start at zero.
    unsigned char buffer[21] = {0x54};
    const int got = ::hid_get_feature_report(device, buffer, sizeof buffer);
    if (result)
        *result = got;
    // A negative result gives an empty array. Otherwise only the bytes actually returned are kept,
    // so a cut reply comes back shorter than 21.
    return got < 0 ? QByteArray() : QByteArray(reinterpret_cast<const char *>(buffer), got);
}

hid_device *openConfigurationInterface()
{
    // Product ID 0 lists every product of the vendor. The first entry whose serial is TAVOL is
    // opened, and entries without a serial are skipped.
    hid_device_info *devices = ::hid_enumerate(0x1915, 0);
    hid_device *device = nullptr;
    for (hid_device_info *info = devices; info; info = info->next) {
        if (info->serial_number && QString::fromWCharArray(info->serial_number) == QLatin1String("TAVOL")) {
            device = ::hid_open_path(info->path);
            break;
        }
    }
    ::hid_free_enumeration(devices);
    // Null when no entry matches or the open fails, so callers check it, usually through Handle.
    return device;
}

// Holds its own copies of the fields the tests read, so the list stays valid after
// hid_free_enumeration.
struct Entry
{
    QByteArray path;
    unsigned short productId;
    QString serial;
};

QList<Entry> enumerate(unsigned short vendorId, unsigned short productId)
{
    QList<Entry> entries;
    hid_device_info *devices = ::hid_enumerate(vendorId, productId);
    for (hid_device_info *info = devices; info; info = info->next)
        entries.append({QByteArray(info->path), info->product_id, QString::fromWCharArray(info->serial_number)});
    ::hid_free_enumeration(devices);
    return entries;
}

// Deleter that makes Handle close the device when it goes out of scope, including the early return
// of a failed check.
struct HandleCloser
{
    void operator()(hid_device *device) const { ::hid_close(device); }
};
using Handle = std::unique_ptr<hid_device, HandleCloser>;

} // namespace

// The virtual keypad itself: what it accepts, where it stores, how it
// answers, and the faults it plays on demand.
class TestVirtualTavo : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void refusesMalformedFrames_data();
    void refusesMalformedFrames();
    void storesRecordsInTheirRows_data();
    void storesRecordsInTheirRows();
    void dropsTheChosenRecordOnce_data();
    void dropsTheChosenRecordOnce();
    void repliesInBothLayouts();
    void faultsFireWhenAskedFor();
    void unplugAfterReports();
    void factoryResetRestoresAndDropsOffTheBus();
    void stateFileKeepsTheKeypadForTheNextProcess();
    void enumeration_data();
    void enumeration();
    void linuxNodes_data();
    void linuxNodes();
    void linuxNodesRefuseWhatTheyDoNotKnow();
    void errorTextsAsTheLibraryGivesThem();
    void configureFromText_data();
    void configureFromText();
    void factoryContentsArePlausible();
    void libraryOpenAndError();
    void concurrentCallersAreSerialised();
};

void TestVirtualTavo::init()
{
    // Every test starts from a reset keypad with its default presence and factory contents.
    VirtualTavo::instance().reset();
}

void TestVirtualTavo::refusesMalformedFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    // good is the baseline, and each refused row below changes exactly one thing about it.
    const QByteArray good = frame("545a0902", 0x65);
    QTest::newRow("well-formed select") << good << true;
    QTest::newRow("20 bytes") << good.left(20) << false;
    // Only 21 bytes are accepted; one byte less and one byte more are both refused.
    QTest::newRow("22 bytes") << good + '\0' << false;
    QByteArray id = good;
    id[0] = 0x55;
    QTest::newRow("other report ID") << id << false;
    QByteArray marker = good;
    marker[1] = 0x5B;
    // Raising byte 1 by one also raises the checksum by one, 0x65 to 0x66, so only the marker is
    // wrong.
    marker[20] = 0x66;
    QTest::newRow("second byte not 0x5A, checksum right") << marker << false;
    QTest::newRow("checksum off by one") << frame("545a0902", 0x66) << false;
    // 0xB9 is 0x65 plus the report ID 0x54, a checksum that wrongly counts byte 0.
    QTest::newRow("checksum including byte 0") << frame("545a0902", 0xB9) << false;
}

void TestVirtualTavo::refusesMalformedFrames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    VirtualTavo &keypad = VirtualTavo::instance();
    Handle device(openConfigurationInterface());
    QVERIFY(device);

    // A refused frame fails the send, counts once in refusedFrames, is not listed as accepted, and
    // leaves the active slot at 0. The accepted select makes slot 2 active.
    QCOMPARE(send(device.get(), bytes), accepted ? 21 : -1);
    QCOMPARE(keypad.refusedFrames(), accepted ? 0 : 1);
    QCOMPARE(keypad.activeSlot(), accepted ? 2 : 0);
    QCOMPARE(keypad.acceptedFrames().size(), accepted ? 1 : 0);
}

void TestVirtualTavo::storesRecordsInTheirRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("slot"); // where it lands, -1: nowhere
    QTest::addColumn<int>("row");

    // Each row gives where a frame lands in slot 0 when no select has been sent. The last two rows
    // change no row at all.
    QTest::newRow("A click to row 1") << frame("545a0001010461", 0xC1) << 0 << 1;
    QTest::newRow("E long press to row 14") << frame("545a04020214", 0x76) << 0 << 14;
    QTest::newRow("S with S to row 27") << frame("545a0803", 0x65) << 0 << 27;
    QTest::newRow("name to row 0") << frame("545a0a0000004b", 0xAF) << 0 << 0;
    QTest::newRow("settings to row 28") << frame("545a0b00c801", 0x2E) << 0 << 28;
    QTest::newRow("action 0 is ignored") << frame("545a0100", 0x5B) << -1 << 0;
    QTest::newRow("action 4 is ignored") << frame("545a0104", 0x5F) << -1 << 0;
}

void TestVirtualTavo::storesRecordsInTheirRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, slot);
    QFETCH(int, row);
    VirtualTavo &keypad = VirtualTavo::instance();
    Handle device(openConfigurationInterface());
    QVERIFY(device);

    // All 3 × 29 rows are recorded first, so the loop below proves that exactly one row changed,
    // or none.
    QList<QByteArray> before;
    for (int s = 0; s < 3; ++s) {
        for (int r = 0; r < 29; ++r)
            before.append(keypad.row(s, r));
    }
    QCOMPARE(send(device.get(), bytes), 21);
    for (int s = 0; s < 3; ++s) {
        for (int r = 0; r < 29; ++r) {
            // A stored row is the frame's first 20 bytes, without the checksum byte. The snapshot
            // index is s * 29 + r, so for example slot 1, row 14 is entry 43.
            const QByteArray expected = s == slot && r == row ? bytes.left(20) : before.at(s * 29 + r);
            QVERIFY2(keypad.row(s, r) == expected, qPrintable(QStringLiteral("slot %1 row %2").arg(s).arg(r)));
        }
    }

    // After a select the same frame goes to the selected slot.
    if (slot >= 0) {
        // After the select frame, the same record lands in slot 2 instead of slot 0.
        QCOMPARE(send(device.get(), frame("545a0902", 0x65)), 21);
        QCOMPARE(send(device.get(), bytes), 21);
        QCOMPARE(keypad.row(2, row), bytes.left(20));
    }
}

void TestVirtualTavo::dropsTheChosenRecordOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("fromText"); // asked for as TAVOKIT_SIM gives it
    QTest::newRow("a long press record") << frame("545a04020214", 0x76) << 14 << false;
    QTest::newRow("the name record, from text") << frame("545a0a0000004b", 0xAF) << 0 << true;
    QTest::newRow("the settings record") << frame("545a0b00c801", 0x2E) << 28 << false;
}

void TestVirtualTavo::dropsTheChosenRecordOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(bool, fromText);
    VirtualTavo &keypad = VirtualTavo::instance();
    Handle device(openConfigurationInterface());
    QVERIFY(device);
    // configure returns the words it did not take. drop-row=29 comes back because rows run only
    // from 0 to 28.
    if (fromText) {
        QCOMPARE(keypad.configure(QStringLiteral("drop-row=%1").arg(row)), QStringList());
        QCOMPARE(keypad.configure(QStringLiteral("drop-row=29")), QStringList{"drop-row=29"});
    } else {
        keypad.dropRecordForRow(row);
    }
    const QByteArray before = keypad.row(0, row);
    // The frame must differ from what the row holds, or the not-stored check below would prove
    // nothing.
    QVERIFY(before != bytes.left(20));

    // A record for another row is stored.
    const QByteArray other = frame("545a0001010461", 0xC1);
    // The drop belongs to one row: a record for row 1 is still stored.
    QCOMPARE(send(device.get(), other), 21);
    QCOMPARE(keypad.row(0, 1), other.left(20));
    // Taken and answered like any frame, and not stored; once.
    QCOMPARE(send(device.get(), bytes), 21);
    // The dropped frame is still accepted with 21 bytes and is not counted as refused.
    QCOMPARE(keypad.row(0, row), before);
    QCOMPARE(keypad.refusedFrames(), 0);
    // Sent a second time, the same frame is stored, so the drop fires only once.
    QCOMPARE(send(device.get(), bytes), 21);
    QCOMPARE(keypad.row(0, row), bytes.left(20));
}

void TestVirtualTavo::repliesInBothLayouts()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    // Bluetooth is already on the bus after reset; the receiver is added here.
    keypad.setPresent(Link::Receiver, true);
    keypad.setRow(1, 4, QByteArray::fromHex("545a0101030a") + "Paste");
    keypad.setActiveSlot(1);

    // Index 4 is the fifth of the five entries each link lists, and the one that answers row
    // reads.
    Handle bluetooth(::hid_open_path(enumerate(0x1915, 0x1C00).at(4).path));
    Handle receiver(::hid_open_path(enumerate(0x1915, 0x1C01).at(4).path));
    QVERIFY(bluetooth && receiver);

    // Full: the row as stored, then the checksum of bytes 1 to 19.
    QByteArray full = QByteArray::fromHex("545a0101030a") + "Paste";
    // The row is padded with zeros to 20 bytes, and its checksum becomes byte 20 of the 21-byte
    // full reply.
    full.append(QByteArray(20 - full.size(), '\0'));
    full.append(static_cast<char>(DeviceTest::checksumOf(full)));
    QCOMPARE(readRow(bluetooth.get(), 4), full);

    // Short: everything one byte earlier.
    QByteArray shortened = full.mid(1, 19);
    // The short reply's checksum is the low byte of the plain sum of those 19 bytes, and a zero
    // byte then makes up 21.
    int sum = 0;
    for (char c : shortened)
        sum += static_cast<unsigned char>(c);
    shortened.append(static_cast<char>(sum & 0xFF));
    shortened.append('\0');
    QCOMPARE(readRow(receiver.get(), 4), shortened);

    // A row of a slot can be made to answer otherwise.
    keypad.setRowLayout(1, 4, Layout::Full);
    QCOMPARE(readRow(receiver.get(), 4), full);
    // Row −1 sets the whole slot to short, so row 3 now begins with 0x5A, the full reply's second
    // byte. Row 4 keeps its own full setting.
    keypad.setRowLayout(1, -1, Layout::Short);
    QCOMPARE(readRow(bluetooth.get(), 3).at(0), char(0x5A));
    QCOMPARE(readRow(bluetooth.get(), 4), full);

    // A cut reply: only the first bytes count; the rest is junk.
    keypad.shortReply(0, 8);
    unsigned char buffer[21] = {0x54};
    QVERIFY(send(bluetooth.get(), frame("545a0c04", 0x6A)) == 21);
    QCOMPARE(::hid_get_feature_report(bluetooth.get(), buffer, sizeof buffer), 8);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), 8), full.left(8));
    for (int i = 8; i < 21; ++i)
        QCOMPARE(int(buffer[i]), 0xEE);
    // The cut applies once, and the following read is whole again.
    QCOMPARE(readRow(bluetooth.get(), 4), full);
}

void TestVirtualTavo::faultsFireWhenAskedFor()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    Handle device(openConfigurationInterface());
    const QByteArray select = frame("545a0901", 0x64);

    // failSend(2) lets two sends through and fails the third. The fourth send works again.
    keypad.failSend(2);
    QCOMPARE(send(device.get(), select), 21);
    QCOMPARE(send(device.get(), select), 21);
    QCOMPARE(send(device.get(), select), -1);
    QCOMPARE(send(device.get(), select), 21);

    // With the second argument true, the failure after one good send keeps going until
    // failSend(-1) turns it off.
    keypad.failSend(1, true);
    QCOMPARE(send(device.get(), select), 21);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(send(device.get(), select), -1);
    keypad.failSend(-1);
    QCOMPARE(send(device.get(), select), 21);

    // failGet(0) fails the very next get, and readRow passes that −1 out through its result
    // parameter.
    keypad.failGet(0);
    int result = 0;
    readRow(device.get(), 0, &result);
    QCOMPARE(result, -1);
    readRow(device.get(), 0, &result);
    QCOMPARE(result, 21);

    const QList<VirtualTavo::TraceEntry> trace = keypad.trace();
    QStringList notes;
    for (const VirtualTavo::TraceEntry &entry : trace) {
        if (!entry.note.isEmpty())
            notes.append(entry.note);
    }
    // Four failed sends, one from the first fault and three from the lasting one, each leave a
    // trace note; the failed get leaves one more.
    QCOMPARE(notes.count(QStringLiteral("fault: send")), 4);
    QCOMPARE(notes.count(QStringLiteral("fault: receive")), 1);
    // Trace times never go backwards.
    for (int i = 1; i < trace.size(); ++i)
        QVERIFY(trace.at(i).time >= trace.at(i - 1).time);

    // While set, ::hid_init returns −1; once cleared it returns 0 again.
    keypad.setInitFails(true);
    QCOMPARE(::hid_init(), -1);
    keypad.setInitFails(false);
    QCOMPARE(::hid_init(), 0);
}

void TestVirtualTavo::unplugAfterReports()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    Handle device(openConfigurationInterface());
    // The keypad leaves after three reports. The read's send and get are two, the first select is
    // the third, and the next send fails with −1.
    keypad.unplugAfterReports(3);

    QVERIFY(!readRow(device.get(), 1).isEmpty()); // two reports
    QCOMPARE(send(device.get(), frame("545a0901", 0x64)), 21);
    QCOMPARE(send(device.get(), frame("545a0902", 0x65)), -1);
    QCOMPARE(keypad.trace().last().note, QStringLiteral("device gone"));
    QVERIFY(!keypad.isOnBus(Link::Bluetooth));
    QVERIFY(enumerate(0x1915, 0x1C00).isEmpty());
    // The third report still took effect: slot 1 was selected before the keypad left.
    QCOMPARE(keypad.activeSlot(), 1);

    // Plugged in again: a new handle works, the old one stays dead.
    keypad.setPresent(Link::Bluetooth, true);
    Handle fresh(openConfigurationInterface());
    QVERIFY(fresh);
    QCOMPARE(send(fresh.get(), frame("545a0902", 0x65)), 21);
    // The handle opened before the unplug stays dead even after the keypad is back, so only a new
    // open works.
    QCOMPARE(send(device.get(), frame("545a0900", 0x63)), -1);
}

void TestVirtualTavo::factoryResetRestoresAndDropsOffTheBus()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    // After a reset the keypad stays off the bus for 150 ms, which the QTRY below waits out.
    keypad.setResetOfflineMs(150);
    TAVO_CONFIG_DATA_NODE mine;
    mine.name = QStringLiteral("Mine");
    keypad.setConfiguration(1, mine);
    keypad.setActiveSlot(1);
    Handle device(openConfigurationInterface());

    // The reset frame is accepted, and the keypad drops off the bus at once, sets the active slot
    // back to 0 and restores slot 1 to its factory configuration.
    QCOMPARE(send(device.get(), frame("545a0d", 0x67)), 21);
    QVERIFY(!keypad.isOnBus(Link::Bluetooth));
    QVERIFY(enumerate(0x1915, 0x1C00).isEmpty());
    QCOMPARE(send(device.get(), frame("545a0901", 0x64)), -1);
    QCOMPARE(keypad.activeSlot(), 0);
    QCOMPARE(keypad.configuration(1).name, VirtualTavo::factoryConfigurations().at(1).name);

    QTRY_VERIFY_WITH_TIMEOUT(keypad.isOnBus(Link::Bluetooth), 2000);
    // Back on the bus, the handle from before the reset still fails.
    QCOMPARE(send(device.get(), frame("545a0901", 0x64)), -1);
    Handle fresh(openConfigurationInterface());
    QVERIFY(fresh);
    QCOMPARE(send(fresh.get(), frame("545a0901", 0x64)), 21);
}

void TestVirtualTavo::stateFileKeepsTheKeypadForTheNextProcess()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    QTemporaryDir dir;
    // Mixed case: the file name is taken as written.
    const QString path = dir.filePath(QStringLiteral("Keypad.state"));
    const QString frames = dir.filePath(QStringLiteral("Frames.log"));
    // An empty returned list means every word was taken.
    QCOMPARE(keypad.configure(QStringLiteral("Bluetooth,state=") + path + QStringLiteral(",trace=") + frames),
             QStringList());
    QVERIFY(!QFile::exists(path));
    // This steady-clock count in nanoseconds is the lower bound for the first time in the frame
    // log.
    const qint64 before =
        std::chrono::duration_cast<std::chrono::nanoseconds>(VirtualTavo::Clock::now().time_since_epoch()).count();

    {
        Handle device(openConfigurationInterface());
        QVERIFY(device);
        // Reading a row writes nothing down.
        QVERIFY(!readRow(device.get(), 0).isEmpty());
        QVERIFY(!QFile::exists(path));
        // The select frame and a name record into slot 2.
        for (const char *head : {"545a0902", "545a0a0201"}) {
            QByteArray bytes = frame(head, 0);
            bytes[20] = static_cast<char>(DeviceTest::checksumOf(bytes));
            QCOMPARE(send(device.get(), bytes), 21);
        }
    }
    QVERIFY(QFile::exists(path));
    // Every accepted frame in the frame log, with its steady-clock time.
    QFile log(frames);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Splitting on '\n' leaves an empty element after the final newline, so three frames give four
    // entries.
    QCOMPARE(lines.size(), 4); // the read request, select, name, and the end
    qint64 previous = before;
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> fields = lines.at(i).split(' ');
        QCOMPARE(fields.size(), 2);
        QVERIFY(fields.at(0).toLongLong() >= previous);
        previous = fields.at(0).toLongLong();
        // Forty-two characters are 21 bytes written as two hex digits each.
        QCOMPARE(fields.at(1).size(), 42);
    }
    QVERIFY(lines.at(1).split(' ').at(1).startsWith("545a0902"));
    const QByteArray row0 = keypad.row(2, 0);
    // Bytes 2 and 3 of the stored row are the 0a02 from the name record's head.
    QCOMPARE(row0.mid(2, 2), QByteArray::fromHex("0a02"));

    // The next process: a fresh keypad that reads the file.
    keypad.reset();
    QCOMPARE(keypad.activeSlot(), 0);
    QCOMPARE(keypad.configure(QStringLiteral("state=") + path), QStringList());
    QCOMPARE(keypad.activeSlot(), 2);
    QCOMPARE(keypad.row(2, 0), row0);
    QCOMPARE(keypad.configuration(1).name, VirtualTavo::factoryConfigurations().at(1).name);

    // A file that is no keypad's state is refused and left alone.
    keypad.reset();
    const QString other = dir.filePath(QStringLiteral("other"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a keypad");
    file.close();
    // setStateFile returns false for a foreign file and changes nothing. Through configure, the
    // same word comes back as not taken.
    QVERIFY(!keypad.setStateFile(other));
    QCOMPARE(keypad.activeSlot(), 0);
    QCOMPARE(keypad.configure(QStringLiteral("state=") + other), QStringList{QStringLiteral("state=") + other});
}

void TestVirtualTavo::enumeration_data()
{
    QTest::addColumn<bool>("bluetooth");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<bool>("markerless");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("markedPaths"); // markers found, in order

    // Each link lists five entries, and with both present Bluetooth's come first.
    QTest::newRow("bluetooth") << true << false << false << 5 << QStringList{"&col05#"};
    QTest::newRow("receiver") << false << true << false << 5 << QStringList{"&col04#"};
    QTest::newRow("both") << true << true << false << 10 << QStringList{"&col05#", "&col04#"};
    // Without the marker, the TAVOL serial still identifies exactly one configuration interface
    // per link.
    QTest::newRow("configuration interface without marker") << true << true << true << 10 << QStringList();
    QTest::newRow("none") << false << false << false << 0 << QStringList();
}

void TestVirtualTavo::enumeration()
{
    QFETCH(bool, bluetooth);
    QFETCH(bool, receiver);
    QFETCH(bool, markerless);
    QFETCH(int, entries);
    QFETCH(QStringList, markedPaths);
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPresent(Link::Bluetooth, bluetooth);
    keypad.setPresent(Link::Receiver, receiver);
    keypad.setMarkerlessInterface(markerless);

    const QList<Entry> found = enumerate(0x1915, 0);
    QCOMPARE(found.size(), entries);
    QStringList markers;
    int serials = 0;
    for (const Entry &entry : found) {
        // The marker of the entry's own link names the configuration collection.
        const char *marker = entry.productId == 0x1C00 ? "&col05#" : "&col04#";
        if (entry.path.contains(marker)) {
            markers.append(QString::fromLatin1(marker));
            QCOMPARE(entry.serial, QStringLiteral("TAVOL"));
        }
        // Counts the entries whose serial is TAVOL.
        serials += entry.serial == QLatin1String("TAVOL") ? 1 : 0;
    }
    QCOMPARE(markers, markedPaths);
    // One configuration interface per link, whatever its path.
    QCOMPARE(serials, int(bluetooth) + int(receiver));

    // Asked for all vendors, another vendor's device shows too; filtered
    // for the keypad, it does not.
    QCOMPARE(enumerate(0, 0).size(), entries + 1);
    // With the filter ignored, even a query for the receiver's product returns every entry,
    // including the other vendor's device.
    keypad.setIgnoreEnumerationFilter(true);
    QCOMPARE(enumerate(0x1915, 0x1C01).size(), entries + 1);
}

void TestVirtualTavo::linuxNodes_data()
{
    QTest::addColumn<bool>("bluetooth");
    QTest::addColumn<bool>("receiver");
    // "path usage-page:usage interface serial", in the order of the list.
    QTest::addColumn<QStringList>("entries");

    // Over Bluetooth all five collections share one node with interface −1 and the address as
    // serial. Over the receiver, interfaces 0 and 1 have a node each, and interface 2 holds the
    // other four collections.
    const QStringList bluetoothNode{
        "/dev/hidraw1 0001:0006 -1 d4:3b:04:a1:5e:27", "/dev/hidraw1 000c:0001 -1 d4:3b:04:a1:5e:27",
        "/dev/hidraw1 0001:0002 -1 d4:3b:04:a1:5e:27", "/dev/hidraw1 0001:0080 -1 d4:3b:04:a1:5e:27",
        "/dev/hidraw1 ff60:0061 -1 d4:3b:04:a1:5e:27"};
    const QStringList receiverNodes{"/dev/hidraw2 0001:0006 0 TAVOL", "/dev/hidraw3 ff00:0001 1 TAVOL",
                                    "/dev/hidraw4 0001:0002 2 TAVOL", "/dev/hidraw4 000c:0001 2 TAVOL",
                                    "/dev/hidraw4 0001:0080 2 TAVOL", "/dev/hidraw4 ff60:0061 2 TAVOL"};
    QTest::newRow("bluetooth: one node, the address as serial") << true << false << bluetoothNode;
    QTest::newRow("receiver: a node per interface") << false << true << receiverNodes;
    QTest::newRow("both") << true << true << bluetoothNode + receiverNodes;
    QTest::newRow("none") << false << false << QStringList();
}

void TestVirtualTavo::linuxNodes()
{
    QFETCH(bool, bluetooth);
    QFETCH(bool, receiver);
    QFETCH(QStringList, entries);
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    keypad.setPresent(Link::Bluetooth, bluetooth);
    keypad.setPresent(Link::Receiver, receiver);

    QStringList listed;
    hid_device_info *devices = ::hid_enumerate(0x1915, 0);
    for (hid_device_info *info = devices; info; info = info->next) {
        // Each entry is formatted as the rows above are written, with usage page and usage as
        // four-digit hex.
        listed.append(QStringLiteral("%1 %2:%3 %4 %5")
                          .arg(QString::fromLatin1(info->path))
                          .arg(info->usage_page, 4, 16, QLatin1Char('0'))
                          .arg(info->usage, 4, 16, QLatin1Char('0'))
                          .arg(info->interface_number)
                          .arg(QString::fromWCharArray(info->serial_number)));
        // Entries with product 0x1C00 must report the Bluetooth bus, and all others USB.
        QCOMPARE(info->bus_type, info->product_id == 0x1C00 ? HID_API_BUS_BLUETOOTH : HID_API_BUS_USB);
    }
    ::hid_free_enumeration(devices);
    QCOMPARE(listed, entries);

    // Each node opens by its path; only the one with the configuration
    // collection answers.
    QStringList answering;
    // Every keypad path is opened and read; the expected answers come only from the configuration
    // paths, Bluetooth first.
    for (const QByteArray &path : keypad.keypadPaths()) {
        Handle device(::hid_open_path(path.constData()));
        QVERIFY2(device, path.constData());
        if (!readRow(device.get(), 0).isEmpty())
            answering.append(QString::fromLatin1(path));
    }
    QStringList expected;
    if (bluetooth)
        expected.append(QString::fromLatin1(keypad.configurationPath(Link::Bluetooth)));
    if (receiver)
        expected.append(QString::fromLatin1(keypad.configurationPath(Link::Receiver)));
    QCOMPARE(answering, expected);
    // Another vendor's node is there too.
    QCOMPARE(enumerate(0, 0).size(), entries.size() + 1);
}

void TestVirtualTavo::linuxNodesRefuseWhatTheyDoNotKnow()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    keypad.setPresent(Link::Receiver, true);
    keypad.setActiveSlot(1);
    // These are the receiver's interface 0 and 1 nodes from the list above, neither of which has
    // the configuration collection.
    Handle keyboard(::hid_open_path("/dev/hidraw2"));
    Handle channel(::hid_open_path("/dev/hidraw3"));
    QVERIFY(keyboard && channel);

    for (hid_device *device : {keyboard.get(), channel.get()}) {
        QCOMPARE(send(device, frame("545a0902", 0x65)), -1);
        // Refusals come back with the kernel's ioctl texts, one for a set and one for a get.
        QCOMPARE(QString::fromWCharArray(::hid_error(device)), QStringLiteral("ioctl (SFEATURE): Broken pipe"));
        unsigned char buffer[21] = {0x54};
        QCOMPARE(::hid_get_feature_report(device, buffer, sizeof buffer), -1);
        QCOMPARE(QString::fromWCharArray(::hid_error(device)), QStringLiteral("ioctl (GFEATURE): Broken pipe"));
    }
    // Nothing reached the keypad.
    QCOMPARE(keypad.activeSlot(), 1);
    QVERIFY(keypad.acceptedFrames().isEmpty());
}

void TestVirtualTavo::errorTextsAsTheLibraryGivesThem()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    // Before anything has failed, the global error reads Success.
    QCOMPARE(QString::fromWCharArray(::hid_error(nullptr)), QStringLiteral("Success"));

    // A path that is not in the list fails with the no-such-file text.
    QVERIFY(!::hid_open_path("/dev/hidraw9"));
    QCOMPARE(QString::fromWCharArray(::hid_error(nullptr)),
             QStringLiteral("Failed to open a device with path '/dev/hidraw9': No such file or directory"));

    keypad.setOpenDenied(true);
    QVERIFY(!::hid_open_path("/dev/hidraw1"));
    QCOMPARE(QString::fromWCharArray(::hid_error(nullptr)),
             QStringLiteral("Failed to open a device with path '/dev/hidraw1': Permission denied"));
    // A denied open leaves no handle counted.
    QCOMPARE(keypad.openHandles(), 0);

    // Allowed again: the open succeeds and the global error is cleared.
    keypad.setOpenDenied(false);
    Handle device(::hid_open_path("/dev/hidraw1"));
    QVERIFY(device);
    QCOMPARE(QString::fromWCharArray(::hid_error(nullptr)), QStringLiteral("Success"));
    QCOMPARE(QString::fromWCharArray(::hid_error(device.get())), QStringLiteral("Success"));

    // A device that went away: the kernel's "no such device".
    keypad.setPresent(Link::Bluetooth, false);
    QCOMPARE(send(device.get(), frame("545a0901", 0x64)), -1);
    QCOMPARE(QString::fromWCharArray(::hid_error(device.get())), QStringLiteral("ioctl (SFEATURE): No such device"));
}

void TestVirtualTavo::configureFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bluetooth");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<int>("replyFirstByte"); // of a receiver or Bluetooth reply
    QTest::addColumn<QStringList>("unknown");
    QTest::addColumn<QString>("firstPath"); // the start of the keypad's first path
    QTest::addColumn<bool>("denied");

    const QString windows = QStringLiteral("\\\\?\\hid#");
    // Empty text gives the defaults: Bluetooth only, full replies and Windows-style paths.
    QTest::newRow("empty: defaults") << QString() << true << false << 0x54 << QStringList() << windows << false;
    QTest::newRow("receiver") << QStringLiteral("receiver") << false << true << 0x5A << QStringList() << windows
                              << false;
    QTest::newRow("receiver answering in full")
        << QStringLiteral("receiver,full") << false << true << 0x54 << QStringList() << windows << false;
    // Words are trimmed and matched regardless of case.
    QTest::newRow("bluetooth answering short")
        << QStringLiteral(" Short , bluetooth ") << true << false << 0x5A << QStringList() << windows << false;
    QTest::newRow("both") << QStringLiteral("both") << true << true << 0x54 << QStringList() << windows << false;
    // Unknown words come back in their order. −1 skips the reply check because no device is
    // present.
    QTest::newRow("none, with unknown words") << QStringLiteral("none,fast,plug-after=x") << false << false << -1
                                              << QStringList{"fast", "plug-after=x"} << QString() << false;
    QTest::newRow("linux, receiver") << QStringLiteral("linux,receiver") << false << true << 0x5A << QStringList()
                                     << QStringLiteral("/dev/hidraw2") << false;
    QTest::newRow("linux, bluetooth") << QStringLiteral("linux,bluetooth") << true << false << 0x54 << QStringList()
                                      << QStringLiteral("/dev/hidraw1") << false;
    // With denied, the path is still listed, but opening it fails.
    QTest::newRow("linux, denied") << QStringLiteral("linux,denied") << true << false << -1 << QStringList()
                                   << QStringLiteral("/dev/hidraw1") << true;
}

void TestVirtualTavo::configureFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, bluetooth);
    QFETCH(bool, receiver);
    QFETCH(int, replyFirstByte);
    QFETCH(QStringList, unknown);
    QFETCH(QString, firstPath);
    QFETCH(bool, denied);
    VirtualTavo &keypad = VirtualTavo::instance();

    QCOMPARE(keypad.configure(text), unknown);
    QCOMPARE(keypad.isOnBus(Link::Bluetooth), bluetooth);
    QCOMPARE(keypad.isOnBus(Link::Receiver), receiver);
    const QList<QByteArray> paths = keypad.keypadPaths();
    QCOMPARE(paths.isEmpty(), firstPath.isEmpty());
    if (!paths.isEmpty())
        QVERIFY2(paths.first().startsWith(firstPath.toLatin1()), paths.first().constData());
    // Opens the configuration path of the link expected on the bus. With no link present, the path
    // is empty and no open is tried.
    const QByteArray path = keypad.configurationPath(bluetooth ? Link::Bluetooth : Link::Receiver);
    Handle device(path.isEmpty() ? nullptr : ::hid_open_path(path.constData()));
    QCOMPARE(device != nullptr, !path.isEmpty() && !denied);
    // A full reply starts with 0x54 and a short one with 0x5A, the layouts tested in
    // repliesInBothLayouts.
    if (replyFirstByte >= 0)
        QCOMPARE(int(static_cast<unsigned char>(readRow(device.get(), 0).at(0))), replyFirstByte);
}

void TestVirtualTavo::factoryContentsArePlausible()
{
    const QList<TAVO_CONFIG_DATA_NODE> factory = VirtualTavo::factoryConfigurations();
    QCOMPARE(factory.size(), 3);
    QStringList names;
    for (int slot = 0; slot < 3; ++slot) {
        const TAVO_CONFIG_DATA_NODE &config = factory.at(slot);
        names.append(config.name);
        QVERIFY(!config.name.isEmpty());
        // Names and key comments stay within 14 UTF-8 bytes.
        QVERIFY(config.name.toUtf8().size() <= 14);
        // Each slot holds exactly the codes slotCodes() lists.
        QCOMPARE(config.keys.keys(), TAVO_CONFIG_DATA_NODE::slotCodes());
        int assigned = 0;
        for (const TAVO_KEY_DATA_NODE &key : config.keys) {
            // Keys with value 0 are unassigned and are skipped; at least 15 per slot must carry an
            // assignment with a known key name.
            if (key.keyValue == 0)
                continue;
            ++assigned;
            QVERIFY2(!HexCodeConvert::keyName(key.keyValue).isEmpty(), qPrintable(key.comment));
            QVERIFY2(!key.comment.isEmpty() && key.comment.toUtf8().size() <= 14, qPrintable(key.comment));
        }
        QVERIFY(assigned >= 15);
        // Stored as given.
        const TAVO_CONFIG_DATA_NODE stored = VirtualTavo::instance().configuration(slot);
        QCOMPARE(stored.name, config.name);
        // Each slot's cfgIndex equals its position.
        QCOMPARE(stored.cfgIndex, quint16(slot));
        QCOMPARE(stored.duration, config.duration);
        for (quint16 code : TAVO_CONFIG_DATA_NODE::slotCodes())
            QVERIFY(stored.keys.value(code) == config.keys.value(code));
    }
    // Three names remain after duplicates are removed, so all three differ.
    names.removeDuplicates();
    QCOMPARE(names.size(), 3);
}

void TestVirtualTavo::libraryOpenAndError()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    // hid_open by vendor, product and serial reaches the configuration interface directly, and it
    // answers a select.
    Handle device(::hid_open(0x1915, 0x1C00, L"TAVOL"));
    QVERIFY(device);
    QCOMPARE(send(device.get(), frame("545a0901", 0x64)), 21);
    // An unknown serial opens nothing, and both error getters still return a non-null text.
    QVERIFY(!::hid_open(0x1915, 0x1C00, L"OTHER"));
    QVERIFY(::hid_error(device.get()));
    QVERIFY(::hid_error(nullptr));
    // hid_exit succeeds while a handle is open, and the handle stays counted until Handle closes
    // it at the end of the scope.
    QCOMPARE(::hid_exit(), 0);
    QCOMPARE(keypad.openHandles(), 1);
}

void TestVirtualTavo::concurrentCallersAreSerialised()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    QList<QFuture<int>> futures;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread opens its own handle and reads 200 rows, cycling through 0 to 28.
        futures.append(QtConcurrent::run([] {
            Handle device(openConfigurationInterface());
            int good = 0;
            for (int i = 0; i < kRounds; ++i)
                good += readRow(device.get(), i % 29).size() == 21 ? 1 : 0;
            return good;
        }));
    }
    for (QFuture<int> &future : futures)
        QCOMPARE(future.result(), kRounds);
    // Each read is two reports, so 4 × 200 × 2 = 1600 must be traced, with none lost or merged.
    QCOMPARE(DeviceTest::reports(keypad.trace()).size(), kThreads * kRounds * 2);
    // No handle is left open, because each thread's Handle closed with its lambda, and no frame
    // was refused.
    QCOMPARE(keypad.openHandles(), 0);
    QCOMPARE(keypad.refusedFrames(), 0);
}

QTEST_GUILESS_MAIN(TestVirtualTavo)
#include "tst_virtualtavo.moc"
