#pragma once

#include "app/clicommand.h"
#include "app/clireport.h"
#include "model/tavoconfigdatanode.h"
#include "store/configfile.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class ConfigLibrary;
class DeviceSession;
class TavoController;
struct OpResult;
struct ReadResult;

// Carries out one command of the command line on the program's core.
//
// In a running window it uses the window's controller: the keypad is the
// one the window has open (a command needs it shown on the device page) and
// the lists are the window's, so the pages follow what the command did.
// Applying and the factory reset go through the controller's own flows, and
// the window shows them as it shows its own.
//
// Alone (no window runs) it makes what the command needs and nothing more:
// the local store for the commands on files, the keypad for activate and
// apply, and for status, list and reset a controller that reads the keypad
// and keeps the local list in step with it, as the window does when it
// finds the keypad.
//
// The outcome comes once, with finished; the runner may be deleted then.
class CommandRunner : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        int exitCode = 0;
        // For standard output, whole lines.
        QString output;
        // The one line for standard error (without "tavokit: ").
        QString error;
    };

    // How long a command alone waits for the keypad to come back after a
    // factory reset, so that its configurations reach the local list as
    // they do in the window.
    static constexpr int kBackAfterResetMs = 30000;

    static CommandRunner *inWindow(TavoController *controller, QObject *parent = nullptr);
    static CommandRunner *alone(QObject *parent = nullptr);
    ~CommandRunner() override;

    void run(const CliCommand &command);

signals:
    void finished(const CommandRunner::Outcome &outcome);
    // What the window shows of it (in a window only).
    void toastRequested(const QString &text);

private:
    CommandRunner(TavoController *controller, QObject *parent);

    void runStatusOrList();
    void runActivate();
    void runApply();
    void runExport();
    void runImport();
    void runReset();

    // Alone: opens the keypad and goes on with next; when it is not there,
    // goes on with absent, or fails saying why.
    void openKeypad(const std::function<void()> &next, const std::function<void()> &absent = {});
    QString notConnected() const;
    // Alone: the controller that reads the keypad as the window does.
    TavoController *readingController();
    ConfigLibrary *library();
    DeviceSession *session();
    CliReport::Keypad keypadReport() const;
    QStringList storedNames();
    // The configuration apply writes: a local one of that name, or the
    // first of the file. False (and the outcome given) when there is none.
    bool resolveTarget(TAVO_CONFIG_DATA_NODE *config);
    // Alone, after the reset: done once the keypad is read again, or when
    // it has not come back in time.
    void awaitReadAfterReset();

    void succeed(const QString &output);
    void fail(const QString &error, const QString &output = QString());
    void finish(const Outcome &outcome);

    // The window's controller, or the one made alone for the keypad.
    QPointer<TavoController> m_controller;
    const bool m_inWindow;
    ConfigLibrary *m_library = nullptr;
    DeviceSession *m_session = nullptr;
    CliCommand m_command;
    // Why the keypad could not be opened when it is there (access denied).
    QString m_denied;
    QTimer m_deadline;
    bool m_finished = false;
};

Q_DECLARE_METATYPE(CommandRunner::Outcome)
