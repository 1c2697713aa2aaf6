#include "device/bluehiddev.h"
#include "tests/tst_devicesupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtTest>

using DeviceTest::logMessages;

// The factory reset, with the real ten-second wait: kept apart so that it
// runs beside the other device tests.
class TestBlueHidDevReset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resetRestoresFactoryAndWaitsTenSeconds();

private:
    TestEnvironment m_env;
};

void TestBlueHidDevReset::initTestCase()
{
    QVERIFY(m_env.isValid());
    qInstallMessageHandler(LogHandler::handleMessage);
}

void TestBlueHidDevReset::resetRestoresFactoryAndWaitsTenSeconds()
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.reset();
    TAVO_CONFIG_DATA_NODE mine;
    mine.name = QStringLiteral("Mine");
    keypad.setConfiguration(0, mine);
    keypad.setActiveSlot(2);
    keypad.setResetOfflineMs(400);

    BlueHidDev link;
    link.hidDevStart();
    keypad.clearTrace();
    m_env.clearLog();
    QSignalSpy spy(&link, &BlueHidDev::hidDevConnected);

    // As the controller does: on a worker thread.
    const auto started = VirtualTavo::Clock::now();
    QElapsedTimer timer;
    timer.start();
    QFuture<bool> future = QtConcurrent::run([&link] { return link.setFactoryReSet(); });

    // The keypad drops off the bus while it restarts and comes back.
    QTRY_VERIFY_WITH_TIMEOUT(!keypad.isOnBus(VirtualTavo::Link::Bluetooth), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(keypad.isOnBus(VirtualTavo::Link::Bluetooth), 3000);
    QVERIFY(!future.isFinished());
    QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 15000);
    const qint64 elapsed = timer.elapsed();

    QVERIFY(future.result());
    QVERIFY2(elapsed >= 10000, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 12000, qPrintable(QString::number(elapsed)));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(logMessages(m_env), QStringList{QStringLiteral("factory reset")});

    const QList<VirtualTavo::TraceEntry> trace = keypad.trace();
    QCOMPARE(DeviceTest::sentFrames(trace), QList<QByteArray>{DeviceTest::frame("545a0d", 0x67)});
    // Two pauses before the reset frame.
    const double beforeFrame = std::chrono::duration<double, std::milli>(trace.first().time - started).count();
    QVERIFY2(beforeFrame >= 30.0, qPrintable(QString::number(beforeFrame)));

    // Factory contents, slot 0 active.
    const QList<TAVO_CONFIG_DATA_NODE> factory = VirtualTavo::factoryConfigurations();
    for (int slot = 0; slot < 3; ++slot)
        QCOMPARE(keypad.configuration(slot).name, factory.at(slot).name);
    QCOMPARE(keypad.activeSlot(), 0);

    // The old handle died with the restart: the controller opens anew.
    QVERIFY(!link.setActiveCfg(1));
    QCOMPARE(spy.count(), 1);
    link.hidDevStart();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().first().toBool(), true);
    QVERIFY(link.setActiveCfg(1));
    QCOMPARE(keypad.activeSlot(), 1);
}

QTEST_GUILESS_MAIN(TestBlueHidDevReset)
#include "tst_bluehiddevreset.moc"
