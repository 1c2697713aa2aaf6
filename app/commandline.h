#pragma once

#include "app/clicommand.h"

#include <QString>
#include <QStringList>

// The program's command line: no command opens the window, a command
// (status, list, activate, apply, export, import, reset) is carried out
// without one. Parsing runs nothing and needs no application object, so it
// decides which one to make.
class CommandLine
{
public:
    // Exit codes of the commands.
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    struct Result
    {
        CliCommand command;
        // Why the command line is not valid; empty when it is.
        QString error;
        // What the window's application object gets: the program's name
        // and the framework's own options (-platform, -style, -session...).
        QStringList windowArguments;

        bool isValid() const { return error.isEmpty(); }
    };

    // arguments as main() gets them, the program's name first.
    static Result parse(const QStringList &arguments, const QString &workingDirectory = QString());

    // The text of --help, laid out like a manual page.
    static QString helpText();
    // "tavokit 2.0".
    static QString versionText();
};
