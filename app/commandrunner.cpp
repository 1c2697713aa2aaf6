/*
 * Carries out one command, either in the window with the window's TavoController or alone in a
 * console process, where it builds only the parts a command needs. run dispatches on the action.
 * Each command reaches the keypad through callbacks or signals and ends through succeed or fail,
 * and finish lets only the first of these through and emits finished once. m_finished stops late
 * callbacks, m_denied keeps an access error for the not-connected message, and m_deadline bounds
 * the wait for the keypad after a reset.
 */
#include "app/commandrunner.h"

#include "controller/configlibrary.h"
#include "controller/configtransfer.h"
#include "controller/devicesession.h"
#include "controller/opresult.h"
#include "controller/readresult.h"
#include "controller/tavocontroller.h"
#include "device/hidselect.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

const char *const kNotConnected = "the keypad is not connected";

// A text the window shows, in the catalog's words.
QString windowText(const char *source)
{
    // Looked up under the window's context "TavoWidget", so a toast from a command reads like the
    // window's own.
    return QCoreApplication::translate("TavoWidget", source);
}

QString connectionName()
{
    // Only connect modes 1 and 2 have a name; any other value gives an empty string, which the
    // reports show as unknown.
    switch (TavoHid::connectMode()) {
    case 1:
        return QStringLiteral("Bluetooth");
    case 2:
        return QStringLiteral("receiver");
    default:
        return QString();
    }
}

QString countOf(int count, const QString &what)
{
    // A count of 1 gives "1 configuration", 3 gives "3 configurations", and 0 gives "0
    // configurations".
    return count == 1 ? QStringLiteral("1 %1").arg(what) : QStringLiteral("%1 %2s").arg(count).arg(what);
}

} // namespace

// m_inWindow is fixed here, true only when a controller is passed; alone, readingController may
// later set m_controller without changing it.
CommandRunner::CommandRunner(TavoController *controller, QObject *parent)
    : QObject(parent), m_controller(controller), m_inWindow(controller != nullptr)
{
    // Registered so that Outcome can travel through queued signal connections.
    qRegisterMetaType<CommandRunner::Outcome>("CommandRunner::Outcome");
    m_deadline.setSingleShot(true);
}

CommandRunner::~CommandRunner() = default;

// The window's controller supplies the session and the library.
CommandRunner *CommandRunner::inWindow(TavoController *controller, QObject *parent)
{
    return new CommandRunner(controller, parent);
}

// No controller until a command needs one to read the keypad.
CommandRunner *CommandRunner::alone(QObject *parent)
{
    return new CommandRunner(nullptr, parent);
}

void CommandRunner::run(const CliCommand &command)
{
    m_command = command;
    qDebug() << "command" << command.name() << (m_inWindow ? "in the window" : "alone");
    // In the window, a missing controller means the window is going away, and the command ends
    // there.
    if (m_inWindow && !m_controller) {
        fail(QStringLiteral("the window is closing"));
        return;
    }
    switch (command.action) {
    case CliCommand::Action::Status:
    case CliCommand::Action::List:
        runStatusOrList();
        break;
    case CliCommand::Action::Activate:
        runActivate();
        break;
    case CliCommand::Action::Apply:
        runApply();
        break;
    case CliCommand::Action::Export:
        runExport();
        break;
    case CliCommand::Action::Import:
        runImport();
        break;
    case CliCommand::Action::Reset:
        runReset();
        break;
    // Window, Help and Version are no keypad commands and fail here.
    default:
        fail(QStringLiteral("'%1' is no command for the keypad").arg(command.name()));
        break;
    }
}

// ---------------------------------------------------------------------------
// What the runner needs

TavoController *CommandRunner::readingController()
{
    // Made once and kept. m_library is pointed at the controller's library, so every command reads
    // and merges into the same list.
    if (!m_controller) {
        // Never started: it opens nothing by itself, and after a factory
        // reset looks for the keypad every second.
        TavoController::Timing timing;
        timing.firstOpenDelayMs = 0;
        timing.pollIntervalMs = 1000;
        m_controller = new TavoController(timing, this);
        m_library = m_controller->library();
    }
    return m_controller;
}

ConfigLibrary *CommandRunner::library()
{
    // Whenever a controller exists its library is used, so reads by the controller and the
    // runner's own lookups share one list.
    if (m_controller)
        return m_controller->library();
    if (!m_library)
        m_library = new ConfigLibrary(this);
    return m_library;
}

DeviceSession *CommandRunner::session()
{
    // Likewise, the controller's session when there is one, so the runner and the controller do
    // not open the keypad twice.
    if (m_controller)
        return m_controller->session();
    if (!m_session)
        m_session = new DeviceSession(this);
    return m_session;
}

void CommandRunner::openKeypad(const std::function<void()> &next, const std::function<void()> &absent)
{
    DeviceSession *keypad = session();
    // Connected before the open so that a permission error seen while opening is kept;
    // notConnected then reports it instead of the plain message.
    connect(keypad, &DeviceSession::accessDenied, this, [this](const QString &node, const QString &error) {
        m_denied = QStringLiteral("the keypad (%1) is there, but this user may not open it: %2; the udev rule "
                                  "gives access (see the README)")
                       .arg(node, error);
    });
    keypad->open([this, next, absent](const OpResult &opened) {
        // A command that has already finished ignores late answers.
        if (m_finished)
            return;
        // On failure, absent takes over if given; without it, the command fails as not connected.
        if (opened.ok)
            next();
        else if (absent)
            absent();
        else
            fail(notConnected());
    });
}

QString CommandRunner::notConnected() const
{
    return m_denied.isEmpty() ? QString::fromLatin1(kNotConnected) : m_denied;
}

CliReport::Keypad CommandRunner::keypadReport() const
{
    CliReport::Keypad keypad;
    // Reports not connected unless a controller exists and shows a device.
    if (!m_controller || !m_controller->isDeviceShown())
        return keypad;
    const ConfigListModel *device = m_controller->library()->deviceModel();
    keypad.connected = true;
    keypad.connection = connectionName();
    // currentRow counts from 0 and slots from 1: row 1 is slot 2, and a row of -1 gives 0, the
    // report's "not known".
    keypad.activeSlot = device->currentRow() + 1;
    keypad.names = device->names();
    return keypad;
}

QStringList CommandRunner::storedNames()
{
    QStringList names;
    for (const TAVO_CONFIG_DATA_NODE &config : library()->storedConfigs())
        names.append(config.name);
    return names;
}

bool CommandRunner::resolveTarget(TAVO_CONFIG_DATA_NODE *config)
{
    const QString &target = m_command.target;
    // A local configuration of that name wins over a file of that name; "./Pen" is no local name,
    // so it reaches the file.
    for (const TAVO_CONFIG_DATA_NODE &stored : library()->storedConfigs()) {
        if (stored.name == target) {
            *config = stored;
            return true;
        }
    }
    // Relative to the folder the command was typed in, not this process's.
    const QString path = m_command.absolutePath(target);
    if (!QFileInfo::exists(path)) {
        fail(QStringLiteral("there is no local configuration called %1, and no file of that name").arg(target));
        return false;
    }
    const ConfigFile::Contents contents = ConfigFile::read(path);
    if (!contents.isValid()) {
        fail(QStringLiteral("%1: %2").arg(target, contents.error.english()));
        return false;
    }
    if (contents.configs.isEmpty()) {
        // A readable file without one usable configuration fails with the reason given for its
        // first rejected entry.
        fail(QStringLiteral("%1: %2").arg(target, ConfigFile::describe(contents.rejected.first(), false)));
        return false;
    }
    *config = contents.configs.first();
    return true;
}

// ---------------------------------------------------------------------------
// The commands

void CommandRunner::runStatusOrList()
{
    const bool list = m_command.action == CliCommand::Action::List;
    // list --local never touches the keypad.
    if (list && m_command.localOnly) {
        succeed(CliReport::localNames(storedNames()));
        return;
    }
    // list succeeds with or without a keypad; status without one fails but still prints its
    // report, such as "Keypad: not connected".
    const auto report = [this, list] {
        const CliReport::Keypad keypad = keypadReport();
        if (list)
            succeed(CliReport::list(keypad, storedNames(), m_command.json));
        else if (keypad.connected)
            succeed(CliReport::status(keypad, m_command.json));
        else
            fail(notConnected(), CliReport::status(keypad, m_command.json));
    };
    // The window already knows the keypad, so it answers at once without opening anything.
    if (m_inWindow) {
        report();
        return;
    }

    // The controller reads the keypad once it is open, and brings its
    // configurations into the local list.
    TavoController *controller = readingController();
    // Connected before the open so that the read after opening is not missed.
    connect(controller->session(), &DeviceSession::readFinished, this, [this, report](const ReadResult &read) {
        if (m_finished)
            return;
        if (!read.ok) {
            fail(QStringLiteral("the keypad did not answer: %1").arg(read.error));
            return;
        }
        report();
    });
    // Not there: the report says so; there, the read is on its way.
    openKeypad([] {}, report);
}

void CommandRunner::runActivate()
{
    // Slot 1 to 3 becomes row 0 to 2.
    const int row = m_command.slot - 1;
    const QString done = QStringLiteral("Slot %1 is active\n").arg(m_command.slot);
    // Alone, there is no controller and no read: the keypad is opened and switched directly.
    if (!m_inWindow) {
        openKeypad([this, row, done] {
            session()->activate(row, [this, done](const OpResult &activated) {
                if (activated.ok)
                    succeed(done);
                else
                    fail(QStringLiteral("the keypad did not take the switch: %1").arg(activated.error));
            });
        });
        return;
    }
    // In the window, a keypad the window does not show counts as absent, without trying it.
    if (!m_controller->isDeviceShown()) {
        fail(notConnected());
        return;
    }
    // Straight to the keypad: the answer goes back before the window shows
    // its toast.
    m_controller->session()->activate(row, [this, row, done](const OpResult &activated) {
        // The window may have closed while the keypad answered.
        if (!m_controller)
            return;
        if (activated.ok) {
            // The device page's current row follows only once the keypad has confirmed the switch.
            m_controller->library()->deviceModel()->setCurrentRow(row);
            succeed(done);
            emit toastRequested(windowText("swtich cfg success"));
            return;
        }
        // The lost keypad has brought the welcome page already.
        fail(QStringLiteral("the keypad did not take the switch: %1").arg(activated.error));
        emit toastRequested(windowText("swtich cfg fail"));
        m_controller->showPage(TavoController::WelcomePage);
    });
}

void CommandRunner::runApply()
{
    const int slot = m_command.slot - 1;
    // Checked before the target is resolved, so a missing keypad is reported before any trouble
    // with the name or file.
    if (m_inWindow && !m_controller->isDeviceShown()) {
        fail(notConnected());
        return;
    }
    TAVO_CONFIG_DATA_NODE config;
    // When false, resolveTarget has already failed the command.
    if (!resolveTarget(&config))
        return;
    const QString done = QStringLiteral("%1 written to slot %2, which is active now\n").arg(config.name).arg(slot + 1);
    const QString notActive = QStringLiteral("%1 was written to slot %2, but the slot could not be made active")
                                  .arg(config.name)
                                  .arg(slot + 1);
    const QString notWritten = QStringLiteral("the keypad did not take %1").arg(config.name);

    if (m_inWindow) {
        // The window's own flow: its loading box, its pages, its toast.
        connect(m_controller, &TavoController::applyFinished, this,
                [this, slot, done, notActive, notWritten](int applied, bool written, bool activated) {
                    // applyFinished may belong to another apply in the window; only the one for
                    // this slot, before the command ends, counts.
                    if (applied != slot || m_finished)
                        return;
                    if (!written)
                        fail(notWritten);
                    else if (!activated)
                        fail(notActive);
                    else
                        succeed(done);
                });
        m_controller->applyToSlot(slot, config);
        return;
    }

    // Alone, the slot index goes into the configuration itself before it is written and merged.
    config.cfgIndex = static_cast<quint16>(slot);
    openKeypad([this, slot, config, done, notActive, notWritten] {
        session()->write(slot, config, [this, slot, config, done, notActive, notWritten](const OpResult &written) {
            if (!written.ok) {
                fail(notWritten + QStringLiteral(": ") + written.error);
                return;
            }
            // Activation is tried only after a good write; when it fails, the written
            // configuration is still merged.
            session()->activate(slot, [this, config, done, notActive](const OpResult &activated) {
                // The configuration is the keypad's now: kept in the local
                // list as the window keeps what it reads from the keypad.
                library()->mergeDeviceConfigs({config});
                if (activated.ok)
                    succeed(done);
                else
                    fail(notActive);
            });
        });
    });
}

void CommandRunner::runExport()
{
    const QString path = m_command.absolutePath(m_command.file);
    ConfigFile::Message error;
    const int count = ConfigTransfer::exportConfigs(library(), m_command.names, m_command.all, path, &error);
    // A negative count means nothing was written; error then says why.
    if (count < 0) {
        fail(error.english());
        return;
    }
    // For example, "2 configurations written to /home/u/drawing.json".
    succeed(QStringLiteral("%1 written to %2\n").arg(countOf(count, QStringLiteral("configuration")), path));
    if (m_inWindow)
        emit toastRequested(ConfigTransfer::exported(count, true));
}

void CommandRunner::runImport()
{
    const ConfigTransfer::ImportReport report =
        ConfigTransfer::importFile(library(), m_command.absolutePath(m_command.file));
    QString output;
    // When the file could not be read at all, only the summary is reported, with no line per
    // entry.
    if (report.error.isEmpty()) {
        for (const QString &line : ConfigTransfer::describe(report, false))
            output += line + QLatin1Char('\n');
    }
    // An import that is not complete fails with exit 1: the per-entry lines go out as output, the
    // summary as the error line.
    if (report.isComplete())
        succeed(output + ConfigTransfer::summary(report, false) + QLatin1Char('\n'));
    else
        fail(ConfigTransfer::summary(report, false), output);
    if (m_inWindow && report.error.isEmpty())
        emit toastRequested(ConfigTransfer::summary(report, true));
}

void CommandRunner::runReset()
{
    const QString done = QStringLiteral(
        "The keypad is back to its factory settings, and the local list starts again from the three presets\n");
    if (m_inWindow) {
        if (!m_controller->isDeviceShown()) {
            fail(notConnected());
            return;
        }
        // The window runs its own reset flow; its answer decides the outcome.
        connect(m_controller, &TavoController::restoreFinished, this, [this, done](bool reset) {
            if (m_finished)
                return;
            if (reset)
                succeed(done);
            else
                fail(QStringLiteral("the keypad could not be reset"));
        });
        m_controller->restoreConfirmed();
        return;
    }

    // As in the window: the keypad read first (its configurations merged),
    // then the presets and the reset, then the keypad read again.
    TavoController *controller = readingController();
    connect(controller->session(), &DeviceSession::readFinished, this, [this, controller](const ReadResult &read) {
        // A read that arrives while the deadline runs is the one after the reset, handled by
        // awaitReadAfterReset; without this check it would start a second reset.
        if (m_finished || m_deadline.isActive())
            return;
        if (!read.ok) {
            fail(QStringLiteral("the keypad did not answer: %1").arg(read.error));
            return;
        }
        // Connected inside the read handler, so the reset starts only after the keypad's
        // configurations were read.
        connect(controller, &TavoController::restoreFinished, this, [this](bool reset) {
            if (reset)
                awaitReadAfterReset();
            else
                fail(QStringLiteral("the keypad could not be reset"));
        });
        controller->restoreConfirmed();
    });
    // Without an absent callback, a keypad that cannot be opened fails as not connected.
    openKeypad([] {});
}

void CommandRunner::awaitReadAfterReset()
{
    const QString done = QStringLiteral(
        "The keypad is back to its factory settings, and the local list starts again from the three presets\n");
    connect(m_controller->session(), &DeviceSession::readFinished, this, [this, done](const ReadResult &read) {
        // Only a good read while the deadline runs ends the command early; a failed read is left
        // to the deadline.
        if (read.ok && m_deadline.isActive())
            succeed(done);
    });
    // When the keypad has not come back within kBackAfterResetMs, the command still succeeds,
    // since the reset itself was done.
    connect(&m_deadline, &QTimer::timeout, this, [this, done] {
        succeed(done + QStringLiteral("The keypad has not come back yet: the window brings its configurations into "
                                      "the local list when it next finds it\n"));
    });
    m_deadline.start(kBackAfterResetMs);
}

// ---------------------------------------------------------------------------
// The outcome

void CommandRunner::succeed(const QString &output)
{
    // Exit code 0, no error line.
    finish(Outcome{0, output, QString()});
}

void CommandRunner::fail(const QString &error, const QString &output)
{
    // Exit code 1; output may still carry a report printed before the error line.
    finish(Outcome{1, output, error});
}

void CommandRunner::finish(const Outcome &outcome)
{
    // Only the first outcome counts; a later succeed or fail, from a deadline or a late read, is
    // dropped.
    if (m_finished)
        return;
    m_finished = true;
    // Stopping the deadline keeps its timeout from reporting after the command has ended.
    m_deadline.stop();
    if (outcome.exitCode == 0)
        qDebug() << "command" << m_command.name() << "done";
    else
        qDebug() << "command" << m_command.name() << "failed:" << outcome.error;
    // Emitted once per runner; the console process quits its loop on it.
    emit finished(outcome);
}
