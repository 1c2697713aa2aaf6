#include "device/hidselect.h"
#include "tests/tst_devicesupport.h"

#include <QtTest>

using DeviceTest::logMessages;

namespace {

// The path of the last successful open in the keypad's trace.
QByteArray lastOpenedPath()
{
    const QList<VirtualTavo::TraceEntry> trace = VirtualTavo::instance().trace();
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
    const QByteArray request = DeviceTest::frame("545a0c00", 0x66);
    return ::hid_send_feature_report(device, reinterpret_cast<const unsigned char *>(request.constData()),
                                     static_cast<size_t>(request.size())) == 21;
}

enum Scenario : int {
    Plain = 0,
    Markerless = 1,
    LinuxPaths = 2,
    Unfiltered = 4,
};

const QString kBluetoothLine = QStringLiteral("bluetooth connected  1 - \"1c00&1915\"");
const QString kReceiverLine = QStringLiteral("2.4g connected  2 - \"1c01&1915\"");
const QString kNoHandleLine = QStringLiteral("handle==NULL");

} // namespace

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

private:
    TestEnvironment m_env;
};

void TestHidSelect::initTestCase()
{
    QVERIFY(m_env.isValid());
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestHidSelect::init()
{
    VirtualTavo::instance().reset();
    TavoHid::setConnectMode(0);
    m_env.clearLog();
}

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
    QTest::newRow("hidraw paths over bluetooth")
        << true << false << int(LinuxPaths) << true << 1 << QByteArray("/dev/hidraw") << QByteArray("&col")
        << QStringList{kBluetoothLine};
    QTest::newRow("hidraw paths through the receiver")
        << false << true << int(LinuxPaths) << true << 2 << QByteArray("/dev/hidraw") << QByteArray("&col")
        << QStringList{kReceiverLine};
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
        QVERIFY(answersReadRequest(device));
        ::hid_close(device);
    }
    QCOMPARE(keypad.openHandles(), 0);
}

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
    TavoHid::setConnectMode(7);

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
    if (mode == 2)
        QCOMPARE(log, QStringList{QStringLiteral("2.4g connected  7 - \"1c01&1915\"")});
    else
        QVERIFY(log.isEmpty());
    QCOMPARE(keypad.openHandles(), 0);
}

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

QTEST_GUILESS_MAIN(TestHidSelect)
#include "tst_hidselect.moc"
