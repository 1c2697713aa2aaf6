#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Turns the framework's debug messages into lines of the log file
// (documents folder + "/Velmora/Tavo/log.txt"). Lines from all threads are
// written whole under one lock; the file is opened and closed for each line
// so it can be read while the program runs.
class LogHandler
{
public:
    // Installed with qInstallMessageHandler.
    static void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // "yyyy-MM-dd hh:mm:ss:zzz File:(file) Line:(line) Level: message", without line end.
    static QString formatLine(const QDateTime &time, QtMsgType type, const char *file, int line,
                              const QString &message);

    // Empties the log file (called once per start, by the first instance only).
    static void truncateLogFile();
};
