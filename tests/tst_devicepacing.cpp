#include "device/bluehiddev.h"
#include "tests/tst_devicesupport.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace {

std::atomic<int> g_signalsTaken{0};

void takeSignal(int)
{
    g_signalsTaken.fetch_add(1);
}

// The gaps a write must leave: 15 ms up to the name frame, 30 ms before
// every key and settings record.
void verifyWriteGaps(const QList<VirtualTavo::TraceEntry> &trace)
{
    const QList<VirtualTavo::TraceEntry> reports = DeviceTest::reports(trace);
    QCOMPARE(reports.size(), 32);
    for (int i = 1; i < reports.size(); ++i) {
        const double floor = i >= 4 ? 30.0 : 15.0;
        const double gap = DeviceTest::millisecondsBetween(reports.at(i - 1), reports.at(i));
        QVERIFY2(gap >= floor, qPrintable(QStringLiteral("report %1 after %2 ms").arg(i).arg(gap)));
    }
}

} // namespace

// The pauses between reports as the thread that talks to the keypad lives
// them: woken early by signals, and on a thread whose other timers must
// keep their settings.
class TestDevicePacing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pausesHoldThroughSignals();
    void threadKeepsItsTimerSlack();

private:
    TestEnvironment m_env;
    std::unique_ptr<BlueHidDev> m_link;
};

void TestDevicePacing::initTestCase()
{
    QVERIFY(m_env.isValid());
#ifndef Q_OS_LINUX
    QSKIP("signals and timer slack are Linux matters");
#endif
}

void TestDevicePacing::init()
{
    VirtualTavo::instance().reset();
    m_link = std::make_unique<BlueHidDev>();
    m_link->hidDevStart();
    VirtualTavo::instance().clearTrace();
}

// A signal ends a sleep early. Every pause must still last until its end,
// or the keypad gets reports closer together than it can take.
void TestDevicePacing::pausesHoldThroughSignals()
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
    std::thread writer([&] {
        written = m_link->writeHidDevConfig(1, TAVO_CONFIG_DATA_NODE());
        done = true;
    });
    const pthread_t writerThread = writer.native_handle();
    while (!done) {
        pthread_kill(writerThread, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writer.join();
    sigaction(SIGUSR1, &previous, nullptr);

    QVERIFY(written);
    verifyWriteGaps(VirtualTavo::instance().trace());
    // The write lasts 900 ms at least: most of its 32 sleeps were cut.
    QVERIFY2(g_signalsTaken > 100, qPrintable(QString::number(g_signalsTaken)));
#endif
}

// Activation runs on the GUI thread: a pause there must not leave that
// thread's timers with another slack than it had.
void TestDevicePacing::threadKeepsItsTimerSlack()
{
#ifdef Q_OS_LINUX
    const int original = prctl(PR_GET_TIMERSLACK);
    QVERIFY(original > 0);
    const unsigned long chosen = 123456;
    QCOMPARE(prctl(PR_SET_TIMERSLACK, chosen), 0);

    QVERIFY(m_link->setActiveCfg(2));
    QCOMPARE(prctl(PR_GET_TIMERSLACK), int(chosen));
    QVERIFY(m_link->writeHidDevConfig(1, TAVO_CONFIG_DATA_NODE()));
    QCOMPARE(prctl(PR_GET_TIMERSLACK), int(chosen));

    prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(original));
#endif
}

QTEST_GUILESS_MAIN(TestDevicePacing)
#include "tst_devicepacing.moc"
