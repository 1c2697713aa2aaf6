/*
 * Writes each Qt log message as one timestamped line appended to the program's log file, and can
 * empty that file. handleMessage formats through formatLine and reopens the file for every
 * message, under a static mutex so lines from several threads never interleave.
 */
#include "app/loghandler.h"

#include "model/apppaths.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

namespace {

QString levelText(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    // Other types, such as info messages, get no level word, leaving two spaces before the
    // message.
    default:
        return QString();
    }
}

} // namespace

QString LogHandler::formatLine(const QDateTime &time, QtMsgType type, const char *file, int line,
                               const QString &message)
{
    const QString context = QStringLiteral("File:(%1) Line:(%2)").arg(QString::fromUtf8(file)).arg(line);
    const QString stamp = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
    // Filled one after the other so that a "%" in the message is never taken
    // for a placeholder.
    return stamp + QLatin1Char(' ') + context + QLatin1Char(' ') + levelText(type) + QLatin1Char(' ') + message;
}

void LogHandler::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static QMutex lock;
    QMutexLocker locker(&lock);

    // Messages whose context carries no source file are dropped entirely.
    if (!context.file)
        return;

    const QString line = formatLine(QDateTime::currentDateTime(), type, context.file, context.line, message);

    QFile file(AppPaths::logFilePath());
    // When the file cannot be opened, the message is lost silently.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    // The log holds Chinese names too; on Linux it is always UTF-8.
    stream.setCodec("UTF-8");
    stream << line << "\r\n";
    stream.flush();
    file.close();
}

void LogHandler::truncateLogFile()
{
    QFile file(AppPaths::logFilePath());
    // Opening with Truncate empties the file; nothing is written.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}
