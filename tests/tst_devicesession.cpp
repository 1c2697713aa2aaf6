// The device session: requests run on a thread of its own, one after
// another in the order they were made, and come back as plain results; a
// lost keypad is reported before the result that found it out; closing the
// session lets the request under way end and drops the others.

#include "controller/devicesession.h"
#include "device/bluehiddev.h"
#include "sim/virtualtavo.h"
#include "tests/support/seededconfig.h"
#include "tests/support/testenvironment.h"

#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Every result and connection report of a session, in the order they came.
struct Recorder
{
    QStringList events;
    QList<ReadResult> reads;
    QList<OpResult> operations;

    void attach(DeviceSession &session, QObject *context)
    {
        QObject::connect(&session, &DeviceSession::connectionChanged, context, [this](bool connected) {
            events << (connected ? QStringLiteral("connected") : QStringLiteral("lost"));
        });
        QObject::connect(&session, &DeviceSession::readFinished, context, [this](const ReadResult &result) {
            events << QStringLiteral("read %1 %2").arg(result.request).arg(result.ok ? "ok" : "failed");
            reads << result;
        });
        QObject::connect(&session, &DeviceSession::operationFinished, context, [this](const OpResult &result) {
            static const char *const names[] = {"open", "write", "activate", "reset"};
            events << QStringLiteral("%1 %2 %3")
                          .arg(QLatin1String(names[int(result.op)]))
                          .arg(result.request)
                          .arg(result.ok ? "ok" : "failed");
            operations << result;
        });
    }
};

int sentOfType(int type)
{
    int count = 0;
    for (const QByteArray &frame : VirtualTavo::instance().acceptedFrames())
        count += static_cast<unsigned char>(frame.at(2)) == type ? 1 : 0;
    return count;
}

} // namespace

class TestDeviceSession : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void requestsRunInTheOrderTheyWereMade();
    void readBringsTheConfigurationsAndTheActiveSlot();
    void failingRequestsReportTheLostKeypadFirst_data();
    void failingRequestsReportTheLostKeypadFirst();
    void keypadIsTalkedToOffTheCallersThread();
    void closingLetsTheRequestUnderWayEndAndDropsTheRest();
    void writeAndWaitTakesItsTurn();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestDeviceSession::init()
{
    m_env = std::make_unique<TestEnvironment>();
    VirtualTavo::instance().reset();
    BlueHidDev::setPacingMs(1);
}

void TestDeviceSession::requestsRunInTheOrderTheyWereMade()
{
    DeviceSession session;
    Recorder recorder;
    recorder.attach(session, this);
    QStringList handled;
    QSignalSpy busy(&session, &DeviceSession::busyChanged);

    // All made at once, none waited for: each runs after the one before.
    const TAVO_CONFIG_DATA_NODE written = SeededConfig::make(QStringLiteral("Pen"), 3);
    const quint64 open =
        session.open([&handled](const OpResult &r) { handled << QStringLiteral("open %1").arg(r.ok); });
    const quint64 write =
        session.write(1, written, [&handled](const OpResult &r) { handled << QStringLiteral("write %1").arg(r.ok); });
    const quint64 activate =
        session.activate(1, [&handled](const OpResult &r) { handled << QStringLiteral("activate %1").arg(r.ok); });
    const quint64 read =
        session.read([&handled](const ReadResult &r) { handled << QStringLiteral("read %1").arg(r.ok); });
    QCOMPARE(session.pendingRequests(), 4);
    QVERIFY(session.isBusy());
    QVERIFY(open < write && write < activate && activate < read);

    QTRY_COMPARE_WITH_TIMEOUT(recorder.reads.size(), 1, 10000);
    QCOMPARE(recorder.events,
             (QStringList{QStringLiteral("connected"), QStringLiteral("open %1 ok").arg(open),
                          QStringLiteral("write %1 ok").arg(write), QStringLiteral("activate %1 ok").arg(activate),
                          QStringLiteral("read %1 ok").arg(read)}));
    // Each handler before the signal that everyone hears.
    QCOMPARE(handled, (QStringList{"open 1", "write 1", "activate 1", "read 1"}));
    QCOMPARE(session.pendingRequests(), 0);
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);

    // The read saw what the write and the activation had done.
    QCOMPARE(recorder.operations.at(1).slot, 1);
    const ReadResult result = recorder.reads.first();
    QCOMPARE(result.activeSlot, 1);
    QCOMPARE(result.configs.first().name, QStringLiteral("Pen"));
    QCOMPARE(VirtualTavo::instance().activeSlot(), 1);
}

void TestDeviceSession::readBringsTheConfigurationsAndTheActiveSlot()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.setActiveSlot(2);
    DeviceSession session;
    Recorder recorder;
    recorder.attach(session, this);

    // Nothing open yet: the read fails and says why.
    session.read();
    QTRY_COMPARE(recorder.reads.size(), 1);
    QVERIFY(!recorder.reads.at(0).ok);
    QCOMPARE(recorder.reads.at(0).activeSlot, -1);
    QVERIFY(!recorder.reads.at(0).error.isEmpty());

    session.open();
    session.read();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reads.size(), 2, 10000);
    const ReadResult read = recorder.reads.at(1);
    QVERIFY(read.ok);
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.activeSlot, 2);
    // As the keypad answered: the active one first.
    QCOMPARE(read.configs.size(), 3);
    QCOMPARE(int(read.configs.at(0).cfgIndex), 2);
    QCOMPARE(int(read.configs.at(1).cfgIndex), 0);
    QCOMPARE(int(read.configs.at(2).cfgIndex), 1);
    for (const TAVO_CONFIG_DATA_NODE &config : read.configs)
        QCOMPARE(config.name, keypad.configuration(config.cfgIndex).name);
}

void TestDeviceSession::failingRequestsReportTheLostKeypadFirst_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("result");

    QTest::newRow("read") << QStringLiteral("read") << QStringLiteral("read 2 failed");
    QTest::newRow("write") << QStringLiteral("write") << QStringLiteral("write 2 failed");
    QTest::newRow("activate") << QStringLiteral("activate") << QStringLiteral("activate 2 failed");
    QTest::newRow("reset") << QStringLiteral("reset") << QStringLiteral("reset 2 failed");
}

void TestDeviceSession::failingRequestsReportTheLostKeypadFirst()
{
    QFETCH(QString, request);
    QFETCH(QString, result);

    BlueHidDev::setResetWaitMs(10);
    DeviceSession session;
    Recorder recorder;
    recorder.attach(session, this);
    session.open();
    QTRY_COMPARE(recorder.events.size(), 2);

    VirtualTavo::instance().failSend(0, true);
    VirtualTavo::instance().failGet(0, true);
    if (request == QLatin1String("read"))
        session.read();
    else if (request == QLatin1String("write"))
        session.write(0, SeededConfig::make(QStringLiteral("Pen"), 1));
    else if (request == QLatin1String("activate"))
        session.activate(0);
    else
        session.reset();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.events.size(), 4, 5000);
    QCOMPARE(recorder.events.mid(2), (QStringList{QStringLiteral("lost"), result}));
    // Each failure says why, for the log.
    if (request == QLatin1String("read"))
        QVERIFY(!recorder.reads.last().error.isEmpty());
    else
        QVERIFY(!recorder.operations.last().error.isEmpty());
}

void TestDeviceSession::keypadIsTalkedToOffTheCallersThread()
{
    // Slow pauses: a full read takes a good part of a second.
    BlueHidDev::setPacingMs(5);
    DeviceSession session;
    Recorder recorder;
    recorder.attach(session, this);
    session.open();
    session.read();

    // The caller's event loop keeps turning meanwhile.
    int beats = 0;
    QTimer beat;
    beat.setInterval(10);
    connect(&beat, &QTimer::timeout, this, [&beats] { ++beats; });
    beat.start();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.reads.size(), 1, 10000);
    QVERIFY(recorder.reads.first().ok);
    QVERIFY2(beats > 20, qPrintable(QString::number(beats)));
}

void TestDeviceSession::closingLetsTheRequestUnderWayEndAndDropsTheRest()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    BlueHidDev::setPacingMs(5);
    auto session = std::make_unique<DeviceSession>();
    Recorder recorder;
    recorder.attach(*session, this);
    session->open();
    QTRY_COMPARE(recorder.events.size(), 2);
    keypad.clearTrace();

    session->read();
    session->write(1, SeededConfig::make(QStringLiteral("Pen"), 1));
    session->reset();
    // The read is under way.
    QTRY_VERIFY(!keypad.trace().isEmpty());
    session.reset();

    // The read ran to its end, nothing else reached the keypad, and the
    // device was closed last.
    const QList<VirtualTavo::TraceEntry> trace = keypad.trace();
    QVERIFY(!trace.isEmpty());
    QCOMPARE(trace.last().op, VirtualTavo::Op::Close);
    int gets = 0;
    for (const VirtualTavo::TraceEntry &entry : trace)
        gets += entry.op == VirtualTavo::Op::Get ? 1 : 0;
    QVERIFY(gets > 10);
    // Neither the write's name frame nor the reset frame was sent.
    QCOMPARE(sentOfType(0x0A), 0);
    QCOMPARE(sentOfType(0x0D), 0);
    QCOMPARE(keypad.configuration(1).name, VirtualTavo::factoryConfigurations().at(1).name);
    QCOMPARE(keypad.openHandles(), 0);
    // No result arrives for a session that is gone.
    QTest::qWait(50);
    QCOMPARE(recorder.reads.size(), 0);
}

void TestDeviceSession::writeAndWaitTakesItsTurn()
{
    DeviceSession session;
    Recorder recorder;
    recorder.attach(session, this);
    session.open();
    session.read();

    // From another thread, as a caller that may wait: it comes after the
    // open and the read made before it.
    const TAVO_CONFIG_DATA_NODE pen = SeededConfig::make(QStringLiteral("Pen"), 2);
    bool written = false;
    std::unique_ptr<QThread> caller(QThread::create([&] { written = session.writeAndWait(2, pen); }));
    caller->start();
    QTRY_VERIFY_WITH_TIMEOUT(caller->isFinished(), 10000);
    QVERIFY(written);
    QCOMPARE(VirtualTavo::instance().configuration(2).name, QStringLiteral("Pen"));
    QTRY_COMPARE(recorder.reads.size(), 1);
    // The read, done before the write, still saw the factory contents.
    QCOMPARE(recorder.reads.first().configs.at(2).name, VirtualTavo::factoryConfigurations().at(2).name);
}

QTEST_GUILESS_MAIN(TestDeviceSession)
#include "tst_devicesession.moc"
