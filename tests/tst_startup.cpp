// Start-up of the real program as separate processes, each with a private
// home and runtime folder: one instance per user, a second start handing
// over to the first and leaving its log alone, nothing left behind by a
// killed or foreign instance blocking a start, and a clean end on the
// signals of a session's end.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

QString logPath(const QString &home)
{
    return home + QStringLiteral("/Documents/Velmora/Tavo/log.txt");
}

QByteArray readLog(const QString &home)
{
    QFile file(logPath(home));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString lockName()
{
    return QStringLiteral("tavokit-%1.lock").arg(::geteuid());
}

QString socketName()
{
    return QStringLiteral("tavokit-%1.socket").arg(::geteuid());
}

// What a user's session gives the program: a home and a runtime folder.
struct Session
{
    QTemporaryDir home;
    QTemporaryDir runtime; // private (0700), as the system makes it

    QStringList runtimeEntries() const
    {
        return QDir(runtime.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void secondStartRaisesTheFirstAndLeaves();
    void startsAtTheSameMoment();
    void killedInstanceDoesNotBlockTheNextStart();
    void signalsEndTheInstanceCleanly_data();
    void signalsEndTheInstanceCleanly();
    void leftoversDoNotBlockAStart_data();
    void leftoversDoNotBlockAStart();
    void usersDoNotBlockEachOther();

private:
    // Starts the program in a session; the process is owned by the test.
    QProcess *start(const Session &session, const QString &home = QString());
    bool waitForLogLine(const QString &home, const QByteArray &line, int timeoutMs = 20000);
    void stop(QProcess *process);

    QList<QProcess *> m_processes;
};

QProcess *TestStartup::start(const Session &session, const QString &home)
{
    const QString homePath = home.isEmpty() ? session.home.path() : home;
    auto *process = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), homePath);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homePath + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process->start(QStringLiteral(TAVOKIT_BINARY), QStringList());
    m_processes.append(process);
    return process;
}

bool TestStartup::waitForLogLine(const QString &home, const QByteArray &line, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (readLog(home).contains(line))
            return true;
        QTest::qWait(50);
    }
    return false;
}

void TestStartup::stop(QProcess *process)
{
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

void TestStartup::cleanup()
{
    for (QProcess *process : qAsConst(m_processes))
        stop(process);
    qDeleteAll(m_processes);
    m_processes.clear();
}

void TestStartup::secondStartRaisesTheFirstAndLeaves()
{
    Session session;
    QProcess *first = start(session);
    QVERIFY(first->waitForStarted());
    QVERIFY2(waitForLogLine(session.home.path(), "App Start:  V2.0"), readLog(session.home.path()).constData());
    const QByteArray logBefore = readLog(session.home.path());

    // Same user, same documents folder: the first instance comes forward
    // and its log goes on where it was.
    QProcess *second = start(session);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(waitForLogLine(session.home.path(), "activated by another start", 5000));
    const QByteArray logAfter = readLog(session.home.path());
    QVERIFY(logAfter.startsWith(logBefore));
    // One start line: the second start wrote nothing of its own.
    QCOMPARE(logAfter.count("App Start:"), 1);
    QCOMPARE(first->state(), QProcess::Running);

    // The same user with another documents folder: still the one instance,
    // and the second start writes no log there at all.
    QTemporaryDir otherHome;
    QProcess *third = start(session, otherHome.path());
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
    QVERIFY(!QFile::exists(logPath(otherHome.path())));
    QVERIFY(waitForLogLine(session.home.path(), "activated by another start", 5000));
    QTRY_COMPARE_WITH_TIMEOUT(readLog(session.home.path()).count("activated by another start"), 2, 5000);
    QCOMPARE(first->state(), QProcess::Running);
}

void TestStartup::startsAtTheSameMoment()
{
    // A double click on the menu entry: the second start may come while the
    // first is still building its window, or even first.
    Session session;
    QProcess *one = start(session);
    QProcess *other = start(session);
    QVERIFY(waitForLogLine(session.home.path(), "activated by another start", 20000));
    QTRY_VERIFY_WITH_TIMEOUT((one->state() == QProcess::NotRunning) != (other->state() == QProcess::NotRunning), 10000);
    QProcess *ended = one->state() == QProcess::NotRunning ? one : other;
    QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended->exitCode(), 0);
    QCOMPARE(readLog(session.home.path()).count("App Start:"), 1);
}

void TestStartup::killedInstanceDoesNotBlockTheNextStart()
{
    Session session;
    QProcess *first = start(session);
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForLogLine(session.home.path(), "App Start:  V2.0"));

    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);
    // The lock and the socket stay behind, as after a crash.
    QCOMPARE(session.runtimeEntries(), (QStringList{lockName(), socketName()}));

    QFile::remove(logPath(session.home.path()));
    QProcess *next = start(session);
    QVERIFY(next->waitForStarted());
    QVERIFY2(waitForLogLine(session.home.path(), "App Start:  V2.0"), "the start after a kill did not get going");
    QTest::qWait(300);
    QCOMPARE(next->state(), QProcess::Running);

    // It holds the lock and answers in turn.
    QProcess *another = start(session);
    QVERIFY(another->waitForFinished(10000));
    QCOMPARE(another->exitCode(), 0);
    QVERIFY(waitForLogLine(session.home.path(), "activated by another start", 5000));
    QCOMPARE(next->state(), QProcess::Running);
}

void TestStartup::signalsEndTheInstanceCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestStartup::signalsEndTheInstanceCleanly()
{
    QFETCH(int, signalNumber);
    Session session;
    QProcess *process = start(session);
    QVERIFY(process->waitForStarted());
    QVERIFY(waitForLogLine(session.home.path(), "App Start:  V2.0"));
    QTRY_COMPARE_WITH_TIMEOUT(session.runtimeEntries(), (QStringList{lockName(), socketName()}), 5000);

    ::kill(static_cast<pid_t>(process->processId()), signalNumber);
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(readLog(session.home.path()).contains("quit on signal " + QByteArray::number(signalNumber)));
    // Everything the instance held is gone.
    QCOMPARE(session.runtimeEntries(), QStringList());
}

void TestStartup::leftoversDoNotBlockAStart_data()
{
    // What is found in the runtime folder before the start.
    QTest::addColumn<QByteArray>("lockContent"); // empty: no lock file
    QTest::addColumn<bool>("socketFile");

    const QByteArray host = QHostInfo::localHostName().toUtf8();
    // A process id that no process has.
    QTest::newRow("lock of a dead process") << QByteArray("2147483646\ntavokit\n" + host + "\n") << false;
    // The id now belongs to another program (here: this test).
    QTest::newRow("lock of a reused process id")
        << (QByteArray::number(QCoreApplication::applicationPid()) + "\ntavokit\n" + host + "\n") << false;
    QTest::newRow("socket file without a lock") << QByteArray() << true;
    QTest::newRow("old lock file naming no process, and a socket file") << QByteArray("\n") << true;
}

void TestStartup::leftoversDoNotBlockAStart()
{
    QFETCH(QByteArray, lockContent);
    QFETCH(bool, socketFile);
    Session session;
    if (!lockContent.isEmpty()) {
        QFile lock(session.runtime.path() + QLatin1Char('/') + lockName());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(lockContent);
        // Left there an hour ago.
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    if (socketFile) {
        // A plain file where the socket would be.
        QFile socket(session.runtime.path() + QLatin1Char('/') + socketName());
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }

    QProcess *process = start(session);
    QVERIFY(process->waitForStarted());
    QVERIFY(waitForLogLine(session.home.path(), "App Start:  V2.0"));
    QTest::qWait(300);
    QCOMPARE(process->state(), QProcess::Running);
    // The lock is its own now, and a second start reaches it.
    QFile lock(session.runtime.path() + QLatin1Char('/') + lockName());
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(lock.readLine().trimmed(), QByteArray::number(process->processId()));
    QProcess *second = start(session);
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(waitForLogLine(session.home.path(), "activated by another start", 5000));
}

void TestStartup::usersDoNotBlockEachOther()
{
    // Two users logged in at once each have their runtime folder; here two
    // sessions stand for them.
    Session alice;
    Session bob;
    QProcess *first = start(alice);
    QVERIFY(waitForLogLine(alice.home.path(), "App Start:  V2.0"));
    QProcess *second = start(bob);
    QVERIFY(waitForLogLine(bob.home.path(), "App Start:  V2.0"));
    QTest::qWait(300);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(second->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
