// A start that meets the running instance just as it ends: a command that
// ran alone (answering "busy" to every request) and has let its socket go
// but not yet its lock. The start must run in its place instead of giving
// up, and must still give up where the instance may have carried the
// request out.
#include "app/singleinstance.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

#include <memory>

namespace {

struct Met
{
    SingleInstance::Outcome outcome = SingleInstance::Outcome::NoAnswer;
    SingleInstance::Role role = SingleInstance::Role::Unguarded;
    qint64 ms = 0;
};

} // namespace

Q_DECLARE_METATYPE(SingleInstance::Outcome)
Q_DECLARE_METATYPE(SingleInstance::Role)

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void startMeetsAnEndingInstance_data();
    void startMeetsAnEndingInstance();
    void acquireWithinWaitsForTheLock_data();
    void acquireWithinWaitsForTheLock();
};

void TestSingleInstance::startMeetsAnEndingInstance_data()
{
    QTest::addColumn<int>("busyAnswers");
    QTest::addColumn<SingleInstance::Outcome>("expected");
    // A command alone told the start to wait, then ended with its request
    // taken: it carried nothing out, so the start takes the lock.
    QTest::addRow("busy, then ending") << 3 << SingleInstance::Outcome::BecameFirst;
    // An instance that takes the request without ever having been busy may
    // have carried it out: no second go.
    QTest::addRow("taken at once, then ending") << 0 << SingleInstance::Outcome::NoAnswer;
}

void TestSingleInstance::startMeetsAnEndingInstance()
{
    QFETCH(int, busyAnswers);
    QFETCH(SingleInstance::Outcome, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    auto holder = std::make_unique<SingleInstance>(folder.path());
    QCOMPARE(holder->acquire(), SingleInstance::Role::First);
    // The holder's timers end with the test.
    QObject scope;
    int requests = 0;
    holder->channel().setDeferredHandler(
        QStringLiteral("activate"), [&](const QJsonObject &, const InstanceChannel::Reply &reply) {
            if (++requests <= busyAnswers) {
                reply(SingleInstance::busyAnswer(QStringLiteral("a command is using the keypad")));
                return;
            }
            // Ending: the socket goes with the request unanswered, the lock
            // a moment later.
            QTimer::singleShot(0, &scope, [&] { holder->channel().close(); });
            QTimer::singleShot(400, &scope, [&] { holder.reset(); });
        });

    const QString path = folder.path();
    QFuture<Met> start = QtConcurrent::run([path] {
        Met met;
        QElapsedTimer clock;
        clock.start();
        SingleInstance instance(path);
        if (instance.acquire() != SingleInstance::Role::Second)
            return met;
        QJsonObject answer;
        met.outcome =
            instance.send(QJsonObject{{QStringLiteral("command"), QStringLiteral("activate")}}, &answer, 5000, 5000);
        met.role = instance.role();
        met.ms = clock.elapsed();
        return met;
    });
    QTRY_VERIFY_WITH_TIMEOUT(start.isFinished(), 20000);
    const Met met = start.result();
    QCOMPARE(met.outcome, expected);
    QCOMPARE(requests, busyAnswers + 1);
    QCOMPARE(met.role, expected == SingleInstance::Outcome::BecameFirst ? SingleInstance::Role::First
                                                                        : SingleInstance::Role::Second);
    // Neither waits for the full timeouts.
    QVERIFY2(met.ms < 4000, qPrintable(QString::number(met.ms)));
}

void TestSingleInstance::acquireWithinWaitsForTheLock_data()
{
    QTest::addColumn<int>("releaseAfterMs");
    QTest::addColumn<SingleInstance::Role>("expected");
    QTest::addRow("let go in time") << 300 << SingleInstance::Role::First;
    QTest::addRow("kept") << -1 << SingleInstance::Role::Second;
}

void TestSingleInstance::acquireWithinWaitsForTheLock()
{
    QFETCH(int, releaseAfterMs);
    QFETCH(SingleInstance::Role, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    auto holder = std::make_unique<SingleInstance>(folder.path());
    QCOMPARE(holder->acquire(), SingleInstance::Role::First);
    QObject scope;
    if (releaseAfterMs >= 0)
        QTimer::singleShot(releaseAfterMs, &scope, [&] { holder.reset(); });

    const QString path = folder.path();
    QFuture<QPair<SingleInstance::Role, qint64>> start = QtConcurrent::run([path] {
        QElapsedTimer clock;
        clock.start();
        SingleInstance instance(path);
        const SingleInstance::Role role = instance.acquireWithin(1500);
        return qMakePair(role, clock.elapsed());
    });
    QTRY_VERIFY_WITH_TIMEOUT(start.isFinished(), 10000);
    QCOMPARE(start.result().first, expected);
    // Kept: it gives up once the time is over, not before.
    if (expected == SingleInstance::Role::Second)
        QVERIFY2(start.result().second >= 1500, qPrintable(QString::number(start.result().second)));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
