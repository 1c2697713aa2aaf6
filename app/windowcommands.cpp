/*
 * Takes "run" requests from later starts, queues them, and carries them out one at a time on the
 * window's controller, answering each only once its runner has finished. onRequest appends to
 * m_queue; runNext starts the first entry when no runner is active and a controller is set; the
 * runner's finished signal replies, frees the runner and schedules runNext again. Requests that
 * arrive before setController wait in the queue.
 */
#include "app/windowcommands.h"

#include "controller/tavocontroller.h"

#include <QDebug>
#include <QTimer>

namespace {

const QString kRun = QStringLiteral("run");

QJsonObject answerOf(const CommandRunner::Outcome &outcome)
{
    return QJsonObject{{QStringLiteral("exitCode"), outcome.exitCode},
                       {QStringLiteral("output"), outcome.output},
                       {QStringLiteral("error"), outcome.error}};
}

} // namespace

WindowCommands::WindowCommands(InstanceChannel *channel, QObject *parent) : QObject(parent)
{
    // The reply is kept and called later, so the requesting start waits until its command has
    // actually run.
    channel->setDeferredHandler(
        kRun, [this](const QJsonObject &request, const InstanceChannel::Reply &reply) { onRequest(request, reply); });
}

void WindowCommands::setController(TavoController *controller)
{
    m_controller = controller;
    // Starts whatever queued up before the controller existed.
    runNext();
}

QJsonObject WindowCommands::request(const CliCommand &command)
{
    return QJsonObject{{QStringLiteral("command"), kRun}, {QStringLiteral("cli"), command.toJson()}};
}

CommandRunner::Outcome WindowCommands::outcomeOf(const QJsonObject &answer)
{
    CommandRunner::Outcome outcome;
    // A window that could not take the request answers with the channel's
    // own error.
    if (!answer.contains(QStringLiteral("exitCode"))) {
        outcome.exitCode = 1;
        outcome.error = answer.value(QStringLiteral("error")).toString();
        if (outcome.error.isEmpty())
            outcome.error = QStringLiteral("the running Tavokit did not say what became of the command");
        return outcome;
    }
    outcome.exitCode = answer.value(QStringLiteral("exitCode")).toInt();
    outcome.output = answer.value(QStringLiteral("output")).toString();
    outcome.error = answer.value(QStringLiteral("error")).toString();
    return outcome;
}

void WindowCommands::onRequest(const QJsonObject &request, const InstanceChannel::Reply &reply)
{
    CliCommand command;
    QString error;
    // A request whose cli part does not parse is answered at once with exit code 2 and the parse
    // error, and never queued.
    if (!CliCommand::fromJson(request.value(QStringLiteral("cli")).toObject(), &command, &error)) {
        reply(answerOf(CommandRunner::Outcome{2, QString(), error}));
        return;
    }
    qDebug() << "command from the command line:" << command.name();
    m_queue.append(Pending{command, reply});
    runNext();
}

void WindowCommands::runNext()
{
    // One runner at a time; without a controller the queue waits for setController.
    if (m_running || !m_controller || m_queue.isEmpty())
        return;
    m_running = true;
    const Pending pending = m_queue.takeFirst();
    // A new runner per command, parented to this object and deleted after its finished signal.
    CommandRunner *runner = CommandRunner::inWindow(m_controller, this);
    connect(runner, &CommandRunner::toastRequested, this, &WindowCommands::toastRequested);
    connect(runner, &CommandRunner::finished, this,
            [this, runner, reply = pending.reply](const CommandRunner::Outcome &outcome) {
                reply(answerOf(outcome));
                runner->deleteLater();
                m_running = false;
                // The next one once this one's signals are through.
                QTimer::singleShot(0, this, &WindowCommands::runNext);
            });
    runner->run(pending.command);
}
