/*
 * Runs one command-line command as a console process. It first tries to hand the command to a
 * running window through SingleInstance and prints that window's answer. When no window holds the
 * instance, it takes the lock itself and carries the command out with a CommandRunner on its own
 * event loop. report is the one place that prints an outcome and turns it into the exit code.
 */
#include "app/commandmain.h"

#include "app/commandline.h"
#include "app/commandrunner.h"
#include "app/loghandler.h"
#include "app/singleinstance.h"
#include "app/unixsignalwatcher.h"
#include "app/windowcommands.h"
#include "model/apppaths.h"
#include "model/tavoconfigdatanode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

int report(const CommandRunner::Outcome &outcome)
{
    // Output goes to standard output and is flushed before any error line, so the two streams
    // appear in order on a shared terminal.
    if (!outcome.output.isEmpty())
        std::fputs(qUtf8Printable(outcome.output), stdout);
    std::fflush(stdout);
    if (!outcome.error.isEmpty())
        std::fprintf(stderr, "tavokit: %s\n", qUtf8Printable(outcome.error));
    return outcome.exitCode;
}

// Alone: the lock is this process's, so no window and no other command
// talks to the keypad meanwhile. They are told to wait.
int runAlone(QCoreApplication &app, SingleInstance &instance, const CliCommand &command)
{
    // While this process holds the lock, a window or another command that hands over a request
    // gets this busy answer rather than a wait.
    const QJsonObject busy = SingleInstance::busyAnswer(QStringLiteral("a tavokit command is using the keypad"));
    for (const QString &name : {QStringLiteral("activate"), QStringLiteral("run")})
        instance.channel().setHandler(name, [busy](const QJsonObject &) { return busy; });

    // The window's log, added to and never emptied.
    const QString dataFolder = AppPaths::dataFolder();
    // The log handler is installed only when the data folder exists or could be made; otherwise
    // messages keep their default destination.
    if (QDir().mkpath(dataFolder))
        qInstallMessageHandler(LogHandler::handleMessage);
    qDebug() << "command line:" << QCoreApplication::arguments().mid(1);
    TAVO_CONFIG_DATA_NODE::registerMetaTypes();

    // Stays as this failure, "interrupted" with exit 1, unless the runner finishes, for example
    // when a signal quits the loop first.
    CommandRunner::Outcome outcome{1, QString(), QStringLiteral("interrupted")};
    CommandRunner *runner = CommandRunner::alone(&app);
    QObject::connect(runner, &CommandRunner::finished, &app, [&outcome](const CommandRunner::Outcome &done) {
        outcome = done;
        QCoreApplication::quit();
    });
    // Ctrl+C or the end of the session: the keypad's request under way
    // finishes, the lock and the socket go.
    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::signalReceived, &app, [] { QCoreApplication::quit(); });
    // Started from the event loop, so the runner's answers arrive while the loop runs and quit()
    // can end it.
    QTimer::singleShot(0, runner, [runner, command] { runner->run(command); });
    app.exec();
    // Deleted while the log handler is still installed; after that, messages go back to the
    // default handler.
    delete runner;
    qInstallMessageHandler(nullptr);
    return report(outcome);
}

} // namespace

int CommandMain::run(int argc, char *argv[], const CliCommand &command)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavokit"));
    AppPaths::initFromSystem();

    SingleInstance instance;
    if (instance.acquire() == SingleInstance::Role::Second) {
        QJsonObject answer;
        // Two waits: kStartTimeoutMs for a window still starting, kAnswerTimeoutMs for its answer.
        // The window's answer then gives the output and exit code.
        switch (instance.send(WindowCommands::request(command), &answer, kStartTimeoutMs, kAnswerTimeoutMs)) {
        case SingleInstance::Outcome::Answered:
            return report(WindowCommands::outcomeOf(answer));
        case SingleInstance::Outcome::NoAnswer:
            // The window holds the lock but stays silent, so nothing is carried out; the process
            // number helps the user find it.
            return report(CommandRunner::Outcome{
                CommandLine::Failure, QString(),
                QStringLiteral("Tavokit is running (process %1) but did not answer").arg(instance.holderPid())});
        // The window went away meanwhile and this process now holds the lock, so it goes on alone.
        case SingleInstance::Outcome::BecameFirst:
            break;
        }
    }
    // Reached both as the first instance and after BecameFirst.
    return runAlone(app, instance, command);
}
