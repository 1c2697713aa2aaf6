/*
 * Checks LogHandler, a Qt message handler that writes messages to the file at
 * AppPaths::logFilePath(), one line each with time stamp, source file, line number, level and
 * text, ended by CR LF. init() gives every test a fresh TestEnvironment and installs
 * handleMessage; cleanup() puts the previous handler back and then drops the environment. parse()
 * splits a written line back into its fields, and rawLog() reads the file's bytes as they are. The
 * tests cover level words, line endings, debug-stream spacing, messages with no source file,
 * millisecond padding, percent signs, UTF-8, several threads writing at once, truncation and a
 * missing folder.
 */
#include "app/loghandler.h"
#include "model/apppaths.h"
#include "tests/support/testenvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

namespace {

// One parsed line of the log file.
struct LogLine
{
    // False when the text did not match the pattern; every other field then keeps its default.
    bool valid = false;
    QString stamp;
    QString file;
    int line = 0;
    QString level;
    QString message;
};

LogLine parse(const QString &text)
{
    // The level group may be empty, but the spaces on both sides of it are required, so an
    // informational line has two spaces before its message; DotMatchesEverything lets the message
    // hold line breaks.
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3}) File:\\((.*)\\) Line:\\((\\d+)\\) "
        "(Debug:|Warning:|Critical:|Fatal:|) (.*)$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    LogLine result;
    if (!match.hasMatch())
        return result;
    result.valid = true;
    result.stamp = match.captured(1);
    result.file = match.captured(2);
    result.line = match.captured(3).toInt();
    result.level = match.captured(4);
    result.message = match.captured(5);
    return result;
}

QByteArray rawLog()
{
    QFile file(AppPaths::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that is missing or cannot be opened reads as empty, just like one with nothing in it.
    return file.readAll();
}

} // namespace

class TestLogHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void levels_data();
    void levels();
    void lineEndsInOneCrLf();
    void debugStreamItems();
    void messagesWithoutSourceFileAreDropped();
    void timeStampHasThreeDigitMilliseconds_data();
    void timeStampHasThreeDigitMilliseconds();
    void percentSignsStayAsTheyAre();
    void chineseTextIsUtf8();
    void linesFromSeveralThreadsNeverInterleave();
    void truncateEmptiesTheFile();
    void missingFolderLosesTheLineQuietly();

private:
    std::unique_ptr<TestEnvironment> m_env;
    QtMessageHandler m_previous = nullptr;
};

void TestLogHandler::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // The handler that was in place, QtTest's own, is kept so cleanup() can put it back.
    m_previous = qInstallMessageHandler(LogHandler::handleMessage);
}

void TestLogHandler::cleanup()
{
    qInstallMessageHandler(m_previous);
    m_env.reset();
}

void TestLogHandler::levels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("level");
    QTest::newRow("debug") << int(QtDebugMsg) << "Debug:";
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning:";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Critical:";
    // QtInfoMsg gets no level word, which leaves the level field empty.
    QTest::newRow("informational has an empty level") << int(QtInfoMsg) << "";
}

void TestLogHandler::levels()
{
    QFETCH(int, type);
    QFETCH(QString, level);

    const QDateTime before = QDateTime::currentDateTime();
    // No call site in this file is at this number, so the Line field has to come from the logger's
    // context.
    const int line = 4242;

    switch (type) {
    case QtDebugMsg:
        // An explicit file, line and function fill the context the handler reads, as qDebug does
        // for its own call site.
        QMessageLogger(__FILE__, line, Q_FUNC_INFO).debug("hello log");
        break;
    case QtWarningMsg:
        QMessageLogger(__FILE__, line, Q_FUNC_INFO).warning("hello log");
        break;
    case QtCriticalMsg:
        QMessageLogger(__FILE__, line, Q_FUNC_INFO).critical("hello log");
        break;
    case QtInfoMsg:
        QMessageLogger(__FILE__, line, Q_FUNC_INFO).info("hello log");
        break;
    }

    const QStringList lines = m_env->logLines();
    QCOMPARE(lines.size(), 1);
    const LogLine parsed = parse(lines.first());
    QVERIFY2(parsed.valid, qPrintable(lines.first()));
    QCOMPARE(parsed.file, QStringLiteral(__FILE__));
    QCOMPARE(parsed.line, line);
    QCOMPARE(parsed.level, level);
    QCOMPARE(parsed.message, QStringLiteral("hello log"));
    if (level.isEmpty())
        QVERIFY(lines.first().contains(QStringLiteral(")  hello log")));

    const QDateTime stamp = QDateTime::fromString(parsed.stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
    QVERIFY(stamp.isValid());
    QVERIFY(stamp >= before.addMSecs(-1));
    QVERIFY(stamp <= QDateTime::currentDateTime());
}

void TestLogHandler::lineEndsInOneCrLf()
{
    // An empty message gives a line that ends right after the level word and its space.
    qDebug().noquote() << "";
    qDebug() << "second";
    const QByteArray raw = rawLog();
    // Two messages give two CR LF pairs and no stray CR or LF, so each count must be exactly 2.
    QCOMPARE(raw.count("\r\n"), 2);
    QCOMPARE(raw.count('\n'), 2);
    QCOMPARE(raw.count('\r'), 2);
    QVERIFY(raw.endsWith("\r\n"));
    const QList<QByteArray> lines = raw.split('\n');
    QVERIFY(lines.at(0).endsWith("Debug: \r"));
    // chopped(1) drops the CR that splitting on LF leaves behind.
    const LogLine empty = parse(QString::fromUtf8(lines.at(0)).chopped(1));
    QVERIFY(empty.valid);
    QVERIFY(empty.message.isEmpty());
}

void TestLogHandler::debugStreamItems()
{
    const QString name = QStringLiteral("Pen");
    qDebug() << "App Start: " << "V2.0";
    qDebug() << "config num" << 99;
    qDebug() << "rename" << name << "to" << QStringLiteral("Pen-01");

    const QStringList lines = m_env->logLines();
    QCOMPARE(lines.size(), 3);
    // QDebug puts a space between streamed items, so a literal that ends in a space gives two;
    // QString items get quotes, numbers do not.
    QCOMPARE(parse(lines.at(0)).message, QStringLiteral("App Start:  V2.0"));
    QCOMPARE(parse(lines.at(1)).message, QStringLiteral("config num 99"));
    QCOMPARE(parse(lines.at(2)).message, QStringLiteral("rename \"Pen\" to \"Pen-01\""));
}

void TestLogHandler::messagesWithoutSourceFileAreDropped()
{
    // A null file name in the context makes the handler write nothing, for warnings as much as for
    // debug.
    QMessageLogger(nullptr, 0, nullptr).debug("no context");
    QMessageLogger(nullptr, 0, nullptr).warning("no context either");
    QVERIFY(rawLog().isEmpty());

    qDebug("with context");
    QCOMPARE(m_env->logLines().size(), 1);
}

void TestLogHandler::timeStampHasThreeDigitMilliseconds_data()
{
    QTest::addColumn<int>("msec");
    QTest::addColumn<QString>("expected");
    QTest::newRow("5 ms") << 5 << "2026-03-04 05:06:07:005";
    QTest::newRow("50 ms") << 50 << "2026-03-04 05:06:07:050";
    QTest::newRow("999 ms") << 999 << "2026-03-04 05:06:07:999";
    QTest::newRow("0 ms") << 0 << "2026-03-04 05:06:07:000";
}

void TestLogHandler::timeStampHasThreeDigitMilliseconds()
{
    QFETCH(int, msec);
    QFETCH(QString, expected);
    // A fixed time keeps the text exact; milliseconds are padded to three digits, so 5 becomes 005
    // and 50 becomes 050.
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, msec));
    QCOMPARE(LogHandler::formatLine(time, QtDebugMsg, "a.cpp", 12, QStringLiteral("m")),
             expected + QStringLiteral(" File:(a.cpp) Line:(12) Debug: m"));
    // formatLine only builds the text, so Fatal can be checked without aborting; an empty message
    // still leaves the space after the level.
    QCOMPARE(LogHandler::formatLine(time, QtFatalMsg, "a.cpp", 1, QString()),
             expected + QStringLiteral(" File:(a.cpp) Line:(1) Fatal: "));
}

void TestLogHandler::percentSignsStayAsTheyAre()
{
    // The handler gets text that is already formatted, and %1 and %2 must not be filled in a
    // second time.
    qDebug().noquote() << "100% %1 %2 done";
    const QStringList lines = m_env->logLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(parse(lines.first()).message, QStringLiteral("100% %1 %2 done"));
}

void TestLogHandler::chineseTextIsUtf8()
{
    qDebug().noquote() << QStringLiteral("配置切换成功");
    QVERIFY(rawLog().contains(QStringLiteral("配置切换成功").toUtf8()));
}

void TestLogHandler::linesFromSeveralThreadsNeverInterleave()
{
    constexpr int threads = 6;
    constexpr int perThread = 150;
    // The padding makes every line long, so writes that overlapped would show up as broken lines.
    const QString padding(300, QLatin1Char('x'));
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        workers.append(QThread::create([t, padding] {
            for (int i = 0; i < perThread; ++i)
                qDebug().noquote() << QStringLiteral("thread %1 line %2 %3 end").arg(t).arg(i).arg(padding);
        }));
    }
    for (QThread *worker : workers)
        worker->start();
    for (QThread *worker : workers) {
        QVERIFY(worker->wait(30000));
        delete worker;
    }

    const QStringList lines = m_env->logLines();
    // 6 threads of 150 lines make exactly 900, so no line went missing or was split in two.
    QCOMPARE(lines.size(), threads * perThread);
    QVector<int> next(threads, 0);
    // Anchored at both ends, so a line with another thread's text spliced into it cannot match.
    static const QRegularExpression body(QStringLiteral("^thread (\\d+) line (\\d+) x{300} end$"));
    for (const QString &text : lines) {
        const LogLine parsed = parse(text);
        QVERIFY2(parsed.valid, qPrintable(text.left(120)));
        const QRegularExpressionMatch match = body.match(parsed.message);
        QVERIFY2(match.hasMatch(), qPrintable(parsed.message.left(120)));
        const int t = match.captured(1).toInt();
        // Each thread's lines appear whole and in its own order.
        QCOMPARE(match.captured(2).toInt(), next[t]);
        ++next[t];
    }
}

void TestLogHandler::truncateEmptiesTheFile()
{
    qDebug() << "before";
    QVERIFY(!rawLog().isEmpty());
    LogHandler::truncateLogFile();
    // Truncation keeps the file in place, at zero length.
    QVERIFY(QFile::exists(AppPaths::logFilePath()));
    QVERIFY(rawLog().isEmpty());
}

void TestLogHandler::missingFolderLosesTheLineQuietly()
{
    QTemporaryDir dir;
    // The handler does not create the missing folder; the line is lost and the test runs on.
    AppPaths::setDocumentsFolder(dir.path() + QStringLiteral("/missing"));
    qDebug() << "lost";
    QVERIFY(!QFile::exists(AppPaths::logFilePath()));
}

QTEST_GUILESS_MAIN(TestLogHandler)
#include "tst_loghandler.moc"
