// Start-up of the real program as separate processes: one instance at a
// time, the log file of the running instance left alone, and a crashed
// instance never blocking the next start.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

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

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void secondInstanceLeavesAtOnce();
    void crashedInstanceDoesNotBlockTheNextStart();

private:
    // Starts the program with its own HOME; the process is owned by the test.
    QProcess *start(const QString &home);
    bool waitForStartLine(const QString &home, int timeoutMs = 20000);
    void stop(QProcess *process);

    QList<QProcess *> m_processes;
};

QProcess *TestStartup::start(const QString &home)
{
    auto *process = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(TAVOKIT_BINARY), QStringList());
    m_processes.append(process);
    return process;
}

bool TestStartup::waitForStartLine(const QString &home, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (readLog(home).contains("App Start:  V2.0"))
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

void TestStartup::secondInstanceLeavesAtOnce()
{
    QTemporaryDir firstHome;
    QTemporaryDir secondHome;
    QProcess *first = start(firstHome.path());
    QVERIFY(first->waitForStarted());
    QVERIFY2(waitForStartLine(firstHome.path()), readLog(firstHome.path()).constData());
    const QByteArray logBefore = readLog(firstHome.path());

    // Same documents folder: the running instance's log stays as it was.
    QProcess *second = start(firstHome.path());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(readLog(firstHome.path()).startsWith(logBefore));
    QVERIFY(first->state() == QProcess::Running);

    // Its own documents folder: it stops before it writes any log line, so
    // it never got as far as building a window.
    QProcess *third = start(secondHome.path());
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
    QVERIFY(!QFile::exists(logPath(secondHome.path())));
    QVERIFY(QDir(secondHome.path() + QStringLiteral("/Documents/Velmora/Tavo")).exists());
}

void TestStartup::crashedInstanceDoesNotBlockTheNextStart()
{
    QTemporaryDir home;
    QProcess *first = start(home.path());
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForStartLine(home.path()));

    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);

    QFile::remove(logPath(home.path()));
    QProcess *next = start(home.path());
    QVERIFY(next->waitForStarted());
    QVERIFY2(waitForStartLine(home.path()), "the start after a crash did not get going");
    QTest::qWait(500);
    QCOMPARE(next->state(), QProcess::Running);

    // And it is detected as running in turn.
    QProcess *another = start(home.path());
    QVERIFY(another->waitForFinished(10000));
    QCOMPARE(another->exitCode(), 0);
    QCOMPARE(next->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
