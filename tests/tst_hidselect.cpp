/*
 * Checks how TavoHid opens the keypad against the simulated VirtualTavo: Bluetooth is tried before
 * the receiver, connectMode is set, and one hidraw node is chosen by probing at a paced rate. It
 * also checks how a denied open is reported. init() resets the simulated keypad, sets the connect
 * mode to 0 and clears the captured log before every test row. Assertions read the keypad's trace
 * of opens, sends, gets and closes, and the log that LogHandler feeds into TestEnvironment.
 * DeviceList builds a hid_device_info chain by hand to feed probeOrder directly.
 */
#include "device/bluehiddev.h"
#include "device/hidselect.h"
#include "tests/tst_devicesupport.h"

#include <QtTest>

#include <vector>

using DeviceTest::logMessages;

namespace {

// The path of the last successful open in the keypad's trace.
QByteArray lastOpenedPath()
{
    const QList<VirtualTavo::TraceEntry> trace = VirtualTavo::instance().trace();
    // The trace is walked from newest to oldest, so the first successful Open found is the latest
    // one; a null QByteArray means nothing was opened.
    for (auto it = trace.crbegin(); it != trace.crend(); ++it) {
        if (it->op == VirtualTavo::Op::Open && it->result == 0)
            return it->data;
    }
    return QByteArray();
}

// True when the handle speaks the configuration protocol (the other
// collections of the keypad refuse its reports).
bool answersReadRequest(hid_device *device)
{
    // The request is sent as a feature report, and only a node that accepts it returns the full
    // count of 21 written bytes; a refusing collection returns anything else.
    const QByteArray request = DeviceTest::frame("545a0c00", 0x66);
    return ::hid_send_feature_report(device, reinterpret_cast<const unsigned char *>(request.constData()),
                                     static_cast<size_t>(request.size())) == 21;
}

// Scenario values are bit flags tested with &: Markerless, LinuxPaths and Unfiltered switch on one
// simulation option each, and Plain switches on none.
enum Scenario : int {
    Plain = 0,
    Markerless = 1,
    LinuxPaths = 2,
    Unfiltered = 4,
};

// In these lines the number is connectMode() at the moment of logging, and the quoted IDs are
// product&vendor. The receiver line shows 1c01 because hid_open was given 1C00 and logs the
// product ID plus one.
const QString kBluetoothLine = QStringLiteral("bluetooth connected  1 - \"1c00&1915\"");
const QString kReceiverLine = QStringLiteral("2.4g connected  2 - \"1c01&1915\"");
// Logged when no link produced a handle; in every failing row it is the last line.
const QString kNoHandleLine = QStringLiteral("handle==NULL");

// tried is the 1-based position of the chosen node in the probe order and of is the number of
// candidates. Through the receiver the order is hidraw3, hidraw4, hidraw2, so hidraw4 gives "2 of
// 3".
QString chosenLine(const char *node, int tried, int of)
{
    return QStringLiteral("hidraw node chosen: %1 (answers the configuration request; lists a vendor-defined "
                          "collection; node %2 of %3 tried)")
        .arg(QLatin1String(node))
        .arg(tried)
        .arg(of);
}

// A list of hid_device_info made by hand, one entry per collection.
class DeviceList
{
public:
    // "path usage-page" or "path usage-page vendor:product" (hex); a path
    // of "-" leaves the entry without one.
    explicit DeviceList(const QStringList &entries)
    {
        // Each entry is split on single spaces. The first field is the path, the second the usage
        // page in hex (for example "ff00" gives 0xFF00), and an optional third field holds
        // vendor:product.
        for (const QString &entry : entries) {
            const QStringList parts = entry.split(QLatin1Char(' '));
            // A path of "-" is stored as a null QByteArray, which later becomes a null path
            // pointer.
            m_paths.append(parts.at(0) == QLatin1String("-") ? QByteArray() : parts.at(0).toLatin1());
            hid_device_info info{};
            info.usage_page = static_cast<unsigned short>(parts.at(1).toUInt(nullptr, 16));
            // Without a third field the entry gets 1915:1C01, the IDs probeOrder is asked for, so
            // it passes the ID filter.
            info.vendor_id = 0x1915;
            info.product_id = 0x1C01;
            // For example "2e8a:1c01" gives vendor 0x2E8A and product 0x1C01.
            if (parts.size() > 2) {
                info.vendor_id =
                    static_cast<unsigned short>(parts.at(2).section(QLatin1Char(':'), 0, 0).toUInt(nullptr, 16));
                info.product_id =
                    static_cast<unsigned short>(parts.at(2).section(QLatin1Char(':'), 1, 1).toUInt(nullptr, 16));
            }
            m_infos.push_back(info);
        }
        // Pointers are linked in a second pass, after every push_back and append, because growing
        // either container could move the storage that path and next point into. A copy of a
        // DeviceList would still point into the original's storage, so it is only used in place.
        for (size_t i = 0; i < m_infos.size(); ++i) {
            m_infos[i].path = m_paths.at(static_cast<int>(i)).isNull() ? nullptr : m_paths[static_cast<int>(i)].data();
            m_infos[i].next = i + 1 < m_infos.size() ? &m_infos[i + 1] : nullptr;
        }
    }
    // Returns the head of the chain, or nullptr for an empty list, which the "nothing" row passes
    // to probeOrder.
    const hid_device_info *first() const { return m_infos.empty() ? nullptr : &m_infos.front(); }

private:
    // Owns the bytes each hid_device_info::path points to, in the same order as m_infos.
    QList<QByteArray> m_paths;
    // The entries, each linked to the next through next.
    std::vector<hid_device_info> m_infos;
};

} // namespace

// Each test row runs against the process-wide VirtualTavo, which init() resets, and the test
// class's single TestEnvironment.
class TestHidSelect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void openTriesBluetoothThenReceiver_data();
    void openTriesBluetoothThenReceiver();
    void openModeFollowsItsOwnRules_data();
    void openModeFollowsItsOwnRules();
    void modeIsSetBeforeEachAttempt();
    void probeOrder_data();
    void probeOrder();
    void probeSendsOnlyTheRowRequestToOtherNodes();
    void probeIsPaced();
    void accessDeniedIsReported_data();
    void accessDeniedIsReported();
    void permissionErrorsAreRecognised_data();
    void permissionErrorsAreRecognised();

private:
    // Collects the log for logMessages; it lives as long as the test object, so every test shares
    // it and init() clears it.
    TestEnvironment m_env;
};

void TestHidSelect::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Installed once, so every message the code under test writes reaches m_env.
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestHidSelect::init()
{
    // After reset, Bluetooth is present and the receiver absent, which modeIsSetBeforeEachAttempt
    // relies on. Setting the mode to 0 stops a mode left over from the last row from satisfying a
    // check.
    VirtualTavo::instance().reset();
    TavoHid::setConnectMode(0);
    m_env.clearLog();
}

// Bluetooth success gives mode 1 and receiver success mode 2. A failure leaves mode 2, because the
// receiver is tried last. The expected logs show that the receiver line is written before its
// attempt, while the Bluetooth line appears only after a Bluetooth node was chosen.
void TestHidSelect::openTriesBluetoothThenReceiver_data()
{
    QTest::addColumn<bool>("bluetooth");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("mode");
    // What the opened path must contain, and what it must not.
    QTest::addColumn<QByteArray>("pathHas");
    QTest::addColumn<QByteArray>("pathLacks");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("bluetooth only") << true << false << int(Plain) << true << 1 << QByteArray("pid&1c00&col05#")
                                    << QByteArray() << QStringList{kBluetoothLine};
    QTest::newRow("receiver only") << false << true << int(Plain) << true << 2 << QByteArray("pid_1c01&mi_01&col04#")
                                   << QByteArray() << QStringList{kReceiverLine};
    QTest::newRow("both present: bluetooth first")
        << true << true << int(Plain) << true << 1 << QByteArray("pid&1c00&col05#") << QByteArray()
        << QStringList{kBluetoothLine};
    QTest::newRow("nothing connected") << false << false << int(Plain) << false << 2 << QByteArray() << QByteArray()
                                       << QStringList{kReceiverLine, kNoHandleLine};
    QTest::newRow("bluetooth interface without marker, found by serial")
        << true << false << int(Markerless) << true << 1 << QByteArray("pid&1c00#") << QByteArray("&col")
        << QStringList{kBluetoothLine};
    QTest::newRow("receiver interface without marker, found by serial")
        << false << true << int(Markerless) << true << 2 << QByteArray("pid_1c01&mi_01#") << QByteArray("&col")
        << QStringList{kReceiverLine};
    // Linux: one node over Bluetooth, whose serial number is the Bluetooth
    // address; three nodes through the receiver, all with the serial
    // "TAVOL", the keyboard's first. The node that answers is taken.
    QTest::newRow("hidraw node over bluetooth")
        << true << false << int(LinuxPaths) << true << 1 << QByteArray("/dev/hidraw1") << QByteArray()
        << QStringList{chosenLine("/dev/hidraw1", 1, 1), kBluetoothLine};
    QTest::newRow("hidraw nodes through the receiver")
        << false << true << int(LinuxPaths) << true << 2 << QByteArray("/dev/hidraw4") << QByteArray()
        << QStringList{kReceiverLine, chosenLine("/dev/hidraw4", 2, 3)};
    QTest::newRow("hidraw nodes of both: bluetooth first")
        << true << true << int(LinuxPaths) << true << 1 << QByteArray("/dev/hidraw1") << QByteArray()
        << QStringList{chosenLine("/dev/hidraw1", 1, 1), kBluetoothLine};
    QTest::newRow("no hidraw node") << false << false << int(LinuxPaths) << false << 2 << QByteArray() << QByteArray()
                                    << QStringList{kReceiverLine, kNoHandleLine};
    // The simulation also lists another vendor's device carrying the marker. The opened path must
    // be the 1915 one and must not contain 2e8a, so the vendor check cannot rely on the
    // enumeration filter.
    QTest::newRow("another vendor's device with the marker is skipped")
        << true << false << int(Unfiltered) << true << 1 << QByteArray("vid&00021915_pid&1c00&col05#")
        << QByteArray("2e8a") << QStringList{kBluetoothLine};
    QTest::newRow("only another vendor's device") << false << false << int(Unfiltered) << false << 2 << QByteArray()
                                                  << QByteArray() << QStringList{kReceiverLine, kNoHandleLine};
}

void TestHidSelect::openTriesBluetoothThenReceiver()
{
    QFETCH(bool, bluetooth);
    QFETCH(bool, receiver);
    QFETCH(int, scenario);
    QFETCH(bool, opened);
    QFETCH(int, mode);
    QFETCH(QByteArray, pathHas);
    QFETCH(QByteArray, pathLacks);
    QFETCH(QStringList, log);

    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, bluetooth);
    keypad.setPresent(VirtualTavo::Link::Receiver, receiver);
    // scenario & Markerless is nonzero only when that flag is set; the ints convert to bool for
    // the setters.
    keypad.setMarkerlessInterface(scenario & Markerless);
    keypad.setPathStyle(scenario & LinuxPaths ? VirtualTavo::PathStyle::Linux : VirtualTavo::PathStyle::Windows);
    keypad.setIgnoreEnumerationFilter(scenario & Unfiltered);

    hid_device *device = TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL");

    QCOMPARE(device != nullptr, opened);
    QCOMPARE(TavoHid::connectMode(), mode);
    QCOMPARE(logMessages(m_env), log);
    if (device) {
        const QByteArray path = lastOpenedPath();
        QVERIFY2(path.contains(pathHas), path.constData());
        if (!pathLacks.isEmpty())
            QVERIFY2(!path.contains(pathLacks), path.constData());
        // The opened handle must also be the one that accepts the configuration request, not just
        // any node of the keypad.
        QVERIFY(answersReadRequest(device));
        ::hid_close(device);
    }
    // Every handle must be closed, including those the probe opened on nodes it rejected.
    QCOMPARE(keypad.openHandles(), 0);
}

// mode picks the link hid_open_mode tries: 1 for Bluetooth, 2 for the receiver. markerless hides
// the marker interface, so the serial number has to find the configuration interface.
void TestHidSelect::openModeFollowsItsOwnRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("markerless");
    QTest::addColumn<QString>("serial"); // null: no serial number given
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("speaksProtocol");

    // Without a serial number the first interface of the product is taken,
    // marker or not: here the keyboard collection, which refuses the reports.
    QTest::newRow("no serial: first interface of the product") << 1 << true << QString() << true << false;
    QTest::newRow("marker wins whatever the serial") << 1 << false << QStringLiteral("SOMETHING") << true << true;
    QTest::newRow("serial compared case-sensitively") << 2 << true << QStringLiteral("tavol") << false << false;
    QTest::newRow("serial must match whole") << 2 << true << QStringLiteral("TAVO") << false << false;
    QTest::newRow("serial fallback through the receiver") << 2 << true << QStringLiteral("TAVOL") << true << true;
}

void TestHidSelect::openModeFollowsItsOwnRules()
{
    QFETCH(int, mode);
    QFETCH(bool, markerless);
    QFETCH(QString, serial);
    QFETCH(bool, opened);
    QFETCH(bool, speaksProtocol);

    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, true);
    keypad.setPresent(VirtualTavo::Link::Receiver, true);
    keypad.setMarkerlessInterface(markerless);
    // 7 is a value no link sets, so any write to the mode by hid_open_mode would show in the later
    // check.
    TavoHid::setConnectMode(7);

    // wide outlives the call, so the pointer from c_str() stays valid while hid_open_mode reads
    // it.
    const std::wstring wide = serial.toStdWString();
    hid_device *device = TavoHid::hid_open_mode(0x1915, 0x1C00, serial.isNull() ? nullptr : wide.c_str(), mode);

    QCOMPARE(device != nullptr, opened);
    if (device) {
        QCOMPARE(answersReadRequest(device), speaksProtocol);
        ::hid_close(device);
    }
    // Only hid_open sets the mode.
    QCOMPARE(TavoHid::connectMode(), 7);
    // The receiver's line is written before anything is tried, with the
    // product ID plus one.
    const QStringList log = logMessages(m_env);
    // Only mode 2 logs, and its line shows the untouched mode 7. Mode 1 logs nothing, even when it
    // opens a device.
    if (mode == 2)
        QCOMPARE(log, QStringList{QStringLiteral("2.4g connected  7 - \"1c01&1915\"")});
    else
        QVERIFY(log.isEmpty());
    QCOMPARE(keypad.openHandles(), 0);
}

// The mode is set before each link attempt rather than after success. A failed open therefore
// leaves the receiver's 2, and a later receiver success keeps 2.
void TestHidSelect::modeIsSetBeforeEachAttempt()
{
    // A successful Bluetooth open, then a failed one: the mode is left at 2.
    VirtualTavo &keypad = VirtualTavo::instance();
    hid_device *device = TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL");
    QVERIFY(device);
    QCOMPARE(TavoHid::connectMode(), 1);
    ::hid_close(device);

    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);
    QVERIFY(!TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL"));
    QCOMPARE(TavoHid::connectMode(), 2);

    keypad.setPresent(VirtualTavo::Link::Receiver, true);
    device = TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL");
    QVERIFY(device);
    QCOMPARE(TavoHid::connectMode(), 2);
    ::hid_close(device);
}

// Collections with a usage page of 0xFF00 or above come first, and each path appears only once.
// Within each group the first-seen order is kept. In the first row hidraw3 (ff60) and hidraw4
// (ff00) come before hidraw2, which lists only 0001.
void TestHidSelect::probeOrder_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("vendor-defined nodes first, each once")
        << QStringList{"/dev/hidraw2 0001", "/dev/hidraw3 0001", "/dev/hidraw3 000c", "/dev/hidraw3 ff60",
                       "/dev/hidraw4 ff00"}
        << QStringList{"/dev/hidraw3", "/dev/hidraw4", "/dev/hidraw2"};
    // hidraw5 is first listed with page 0001 and only later with ffa0, yet it still ranks as
    // vendor-defined.
    QTest::newRow("a vendor collection listed after others still counts")
        << QStringList{"/dev/hidraw5 0001", "/dev/hidraw6 0001", "/dev/hidraw5 ffa0"}
        << QStringList{"/dev/hidraw5", "/dev/hidraw6"};
    // 0xFEFF is one below 0xFF00, so hidraw1 falls into the later group.
    QTest::newRow("usage page just below the vendor range")
        << QStringList{"/dev/hidraw1 feff", "/dev/hidraw2 ff00"} << QStringList{"/dev/hidraw2", "/dev/hidraw1"};
    QTest::newRow("no vendor collection: the order of the list")
        << QStringList{"/dev/hidraw9 0001", "/dev/hidraw1 000c"} << QStringList{"/dev/hidraw9", "/dev/hidraw1"};
    // Only entries matching 1915:1C01 with a path are kept: 2e8a:1c01, 1915:1c00 and the "-" entry
    // drop out. That leaves hidraw2 alone, even though its page is 0001.
    QTest::newRow("other devices and entries without a path left out")
        << QStringList{"/dev/hidraw0 ff00 2e8a:1c01", "/dev/hidraw1 ff00 1915:1c00", "- ff00", "/dev/hidraw2 0001"}
        << QStringList{"/dev/hidraw2"};
    QTest::newRow("nothing") << QStringList() << QStringList();
}

void TestHidSelect::probeOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, order);
    const DeviceList devices(entries);

    QStringList got;
    // The returned list is a temporary whose lifetime the range-for extends, so the loop reads
    // valid paths.
    for (const QByteArray &path : TavoHid::probeOrder(devices.first(), 0x1915, 0x1C01))
        got.append(QString::fromLatin1(path));
    QCOMPARE(got, order);
}

// The probe opens hidraw3, which refuses the request and is closed. It then opens hidraw4, which
// answers, so hidraw2 is never opened.
void TestHidSelect::probeSendsOnlyTheRowRequestToOtherNodes()
{
    // Through the receiver the nodes are tried in the order 3 (the
    // receiver's own vendor channel), 4 (the keypad's), 2 (the keyboard).
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    keypad.setPresent(VirtualTavo::Link::Bluetooth, false);
    keypad.setPresent(VirtualTavo::Link::Receiver, true);
    const QByteArray configurationNode = keypad.configurationPath(VirtualTavo::Link::Receiver);
    // In the simulation the receiver's configuration node over Linux paths is hidraw4.
    QCOMPARE(configurationNode, QByteArray("/dev/hidraw4"));
    const QByteArray rowRequest = DeviceTest::frame("545a0c00", 0x66);

    hid_device *device = TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL");
    QVERIFY(device);
    QCOMPARE(lastOpenedPath(), configurationNode);

    QStringList opened;
    QStringList closed;
    int requestsToOthers = 0;
    for (const VirtualTavo::TraceEntry &entry : keypad.trace()) {
        if (entry.op == VirtualTavo::Op::Open && entry.result == 0)
            opened.append(QString::fromLatin1(entry.path));
        if (entry.op == VirtualTavo::Op::Close)
            closed.append(QString::fromLatin1(entry.path));
        // Sends to the configuration node are skipped here; every other send is counted and must
        // be exactly the row request.
        if (entry.op != VirtualTavo::Op::Send || entry.path == configurationNode)
            continue;
        ++requestsToOthers;
        QVERIFY2(entry.data == rowRequest, DeviceTest::hex(entry.data).constData());
    }
    QCOMPARE(opened, (QStringList{"/dev/hidraw3", "/dev/hidraw4"}));
    QCOMPARE(closed, QStringList{"/dev/hidraw3"});
    QCOMPARE(requestsToOthers, 1);
    // The keypad's node got the same request and nothing else.
    QCOMPARE(DeviceTest::sentFrames(keypad.trace()).last(), rowRequest);
    // Two frames in all, one each to hidraw3 and hidraw4; the last being the row request shows
    // hidraw4 got that request and nothing else.
    QCOMPARE(DeviceTest::sentFrames(keypad.trace()).size(), 2);
    // Only the returned handle is still open, so the rejected node's handle was closed.
    QCOMPARE(keypad.openHandles(), 1);
    ::hid_close(device);
}

// With the default Bluetooth-only keypad on Linux paths there is one node, so the trace holds one
// open, one send and one get.
void TestHidSelect::probeIsPaced()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPathStyle(VirtualTavo::PathStyle::Linux);
    hid_device *device = TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL");
    QVERIFY(device);
    ::hid_close(device);

    // Open, pause, request, pause, reply.
    QList<VirtualTavo::TraceEntry> steps;
    for (const VirtualTavo::TraceEntry &entry : keypad.trace()) {
        if (entry.op == VirtualTavo::Op::Open || entry.op == VirtualTavo::Op::Send || entry.op == VirtualTavo::Op::Get)
            steps.append(entry);
    }
    QCOMPARE(steps.size(), 3);
    // Each gap must be at least BlueHidDev::kPacingMs: between the open and the request, and
    // between the request and the reply.
    QVERIFY(DeviceTest::millisecondsBetween(steps.at(0), steps.at(1)) >= BlueHidDev::kPacingMs);
    QVERIFY(DeviceTest::millisecondsBetween(steps.at(1), steps.at(2)) >= BlueHidDev::kPacingMs);
}

void TestHidSelect::accessDeniedIsReported_data()
{
    QTest::addColumn<bool>("bluetooth");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<bool>("linuxPaths");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("node"); // empty: any path of the keypad

    using Outcome = TavoHid::OpenResult::Outcome;
    // The Bluetooth link has a single node, so the denied node must be hidraw1.
    QTest::newRow("bluetooth node") << true << false << true << int(Outcome::AccessDenied)
                                    << QByteArray("/dev/hidraw1");
    // The first node tried is the one named.
    QTest::newRow("receiver nodes") << false << true << true << int(Outcome::AccessDenied)
                                    << QByteArray("/dev/hidraw3");
    // With Windows-style marker paths no exact node is expected; it only has to be one of the
    // keypad's paths.
    QTest::newRow("marker path") << true << false << false << int(Outcome::AccessDenied) << QByteArray();
    QTest::newRow("no keypad: nothing to deny") << false << false << true << int(Outcome::NotFound) << QByteArray();
}

void TestHidSelect::accessDeniedIsReported()
{
    QFETCH(bool, bluetooth);
    QFETCH(bool, receiver);
    QFETCH(bool, linuxPaths);
    QFETCH(int, outcome);
    QFETCH(QByteArray, node);

    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setPresent(VirtualTavo::Link::Bluetooth, bluetooth);
    keypad.setPresent(VirtualTavo::Link::Receiver, receiver);
    keypad.setPathStyle(linuxPaths ? VirtualTavo::PathStyle::Linux : VirtualTavo::PathStyle::Windows);
    // Every open of a keypad node now fails with a permission error.
    keypad.setOpenDenied(true);

    TavoHid::OpenResult result;
    QVERIFY(!TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL", &result));
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(keypad.openHandles(), 0);
    // Nothing was sent to anything.
    QVERIFY(DeviceTest::sentFrames(keypad.trace()).isEmpty());
    const QStringList log = logMessages(m_env);
    QCOMPARE(log.last(), kNoHandleLine);
    // With no keypad there is no node to name, and no permission message may appear in the log.
    if (outcome == int(TavoHid::OpenResult::Outcome::NotFound)) {
        QVERIFY(result.node.isEmpty());
        QVERIFY(!log.join(QLatin1Char('\n')).contains(QStringLiteral("no permission")));
        return;
    }
    if (!node.isEmpty())
        QCOMPARE(result.node, node);
    // The named node must belong to the keypad, and result.error must carry the open error text
    // exactly. The log line must join the node and that text.
    QVERIFY(keypad.keypadPaths().contains(result.node));
    const QString error = QStringLiteral("Failed to open a device with path '%1': Permission denied")
                              .arg(QString::fromLatin1(result.node));
    QCOMPARE(result.error, error);
    QVERIFY2(log.contains(QStringLiteral("no permission to open %1: %2").arg(QString::fromLatin1(result.node), error)),
             qPrintable(log.join(QLatin1Char('\n'))));

    // Allowed again: opened, and the result says so.
    keypad.setOpenDenied(false);
    hid_device *device = TavoHid::hid_open(0x1915, 0x1C00, L"TAVOL", &result);
    QVERIFY(device);
    QCOMPARE(int(result.outcome), int(TavoHid::OpenResult::Outcome::Opened));
    QCOMPARE(result.node, lastOpenedPath());
    QVERIFY(result.error.isEmpty());
    ::hid_close(device);
}

// The rows require the decision to follow the error text: "Permission denied" and "Operation not
// permitted" count even when the path in the text differs from path. Other errors and empty text
// do not count, whether the node is missing or openable.
void TestHidSelect::permissionErrorsAreRecognised_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("denied");

    QTest::newRow("permission denied") << QStringLiteral(
                                              "Failed to open a device with path '/dev/hidraw3': Permission denied")
                                       << QByteArray("/dev/hidraw3") << true;
    QTest::newRow("operation not permitted")
        << QStringLiteral("Failed to open a device with path '/x': Operation not permitted")
        << QByteArray("/nonexistent/hidraw0") << true;
    QTest::newRow("no such node") << QStringLiteral("Failed to open a device with path '/x': No such file or directory")
                                  << QByteArray("/nonexistent/hidraw0") << false;
    QTest::newRow("busy") << QStringLiteral("Failed to open a device with path '/x': Device or resource busy")
                          << QByteArray("/nonexistent/hidraw0") << false;
    QTest::newRow("no text, no node") << QString() << QByteArray("/nonexistent/hidraw0") << false;
    QTest::newRow("no text, a node this user may open") << QString() << QByteArray("/dev/null") << false;
}

void TestHidSelect::permissionErrorsAreRecognised()
{
    QFETCH(QString, error);
    QFETCH(QByteArray, path);
    QFETCH(bool, denied);
    QCOMPARE(TavoHid::isPermissionError(error, path), denied);
}

// Creates a QCoreApplication and runs every slot of TestHidSelect.
QTEST_GUILESS_MAIN(TestHidSelect)
#include "tst_hidselect.moc"
