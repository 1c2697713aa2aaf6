#pragma once

#include "app/clicommand.h"
#include "app/commandrunner.h"
#include "app/instancechannel.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

class TavoController;

// Commands of the command line handed to the running window: they come
// through the instance channel as {"command":"run","cli":{...}}, are carried
// out one at a time on the window's controller (CommandRunner), and each is
// answered with {"exitCode":0,"output":"...","error":"..."} once done. So
// only the window talks to the keypad, and its pages follow what a command
// did.
class WindowCommands : public QObject
{
    Q_OBJECT

public:
    // Listens on the channel from now on; commands wait for the controller.
    explicit WindowCommands(InstanceChannel *channel, QObject *parent = nullptr);

    // The window's controller: the commands that came meanwhile run now.
    void setController(TavoController *controller);

    // The request that hands a command over, and the outcome in its answer.
    static QJsonObject request(const CliCommand &command);
    static CommandRunner::Outcome outcomeOf(const QJsonObject &answer);

signals:
    // What the window shows of a command.
    void toastRequested(const QString &text);

private:
    struct Pending
    {
        CliCommand command;
        InstanceChannel::Reply reply;
    };

    void onRequest(const QJsonObject &request, const InstanceChannel::Reply &reply);
    void runNext();

    QPointer<TavoController> m_controller;
    QList<Pending> m_queue;
    bool m_running = false;
};
