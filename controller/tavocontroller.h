#pragma once

#include "model/tavoconfigdatanode.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class ConfigLibrary;
class DeviceSession;
class EditFlow;
class HidHotplugMonitor;
class KeypadWatch;
class QTimer;
struct OpResult;
struct ReadResult;

// The program's logic without a window: it waits for the keypad, reads its
// three configurations, keeps the local configurations in step with them,
// and runs what the user asks for: applying a local configuration to a
// slot, switching the active slot, editing, restoring the factory settings,
// creating and deleting local configurations.
//
// It speaks to the keypad only through its DeviceSession and keeps the
// configurations in its ConfigLibrary. Whatever the user is to see or
// answer comes out as a signal carrying data: the page to show, a toast or
// a message text, a long operation under way, a question. A question's
// answer comes back through the matching method (chooseSlot, answerRestore,
// answerNewName, answerDelete); a window answers with a dialog, a test or a
// command line directly.
class TavoController : public QObject
{
    Q_OBJECT

public:
    enum Page { WelcomePage = 0, DevicePage = 1, LocalPage = 2 };
    // What a long operation is shown with: a loading box, or a veil over the pages.
    enum class Busy { Loading, Mask };

    struct Timing
    {
        // The first attempt to open the keypad, after the start.
        int firstOpenDelayMs = 2000;
        // The attempts while it is away.
        int pollIntervalMs = 3000;
    };

    explicit TavoController(QObject *parent = nullptr);
    TavoController(const Timing &timing, QObject *parent = nullptr);
    ~TavoController() override;

    DeviceSession *session() const { return m_session; }
    ConfigLibrary *library() const { return m_library; }
    const QTimer &pollTimer() const;
    HidHotplugMonitor *hotplugMonitor() const;
    Timing timing() const { return m_timing; }

    // Shows the welcome page, arms the first attempt to open the keypad and
    // starts listening for it to come and go.
    void start();

    int page() const { return m_page; }
    void showPage(int page);

    // Connection and reading.
    void onDeviceConnected(bool connected);
    void directGetTavoConfig();
    void refreshTavoConfig();
    void appendTavoConfig(QList<TAVO_CONFIG_DATA_NODE> configs);
    void clearTavoConfig();
    // The local list follows once the merge (made on the pool) is done.
    void reloadLocalConfig(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs);
    void appendMoreConfig(const QList<TAVO_CONFIG_DATA_NODE> &configs);
    // True from a successful read until the keypad is lost.
    bool isDeviceShown() const { return m_deviceShown; }

    // Changing the keypad.
    void syncConfig(const TAVO_CONFIG_DATA_NODE &config);
    void chooseSlot(int slot);
    // Writes config to the slot and makes it active, without asking which
    // slot (the command line names it); applyFinished tells the outcome.
    void applyToSlot(int slot, const TAVO_CONFIG_DATA_NODE &config);
    void setActiveCfg(int row);
    void editConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig);
    bool writeTavoConfig(int slot, const TAVO_CONFIG_DATA_NODE &config);
    void restoreTavoConfig();
    void answerRestore(bool confirmed);
    // Whether to write a slot again that, read back after a write, did not
    // hold what was written.
    void answerRewrite(bool confirmed);
    // The factory reset without asking (confirmed on the command line);
    // restoreFinished tells the outcome.
    void restoreConfirmed();

    // Local configurations.
    void newConfig();
    // The name for the new configuration; empty when the user gave none.
    void answerNewName(const QString &name);
    bool isNameTaken(const QString &name) const;
    // False when the local list could not be saved (nothing changed then).
    bool insertMoreConfig(const TAVO_CONFIG_DATA_NODE &config);
    void deleteConfig();
    void answerDelete(bool confirmed);
    // A file's configurations added at the end of the local list: a toast
    // tells how many, a message why the file or some of its entries were
    // refused.
    void importConfigs(const QString &path);
    // The local list's current configuration written to a file.
    void exportCurrentConfig(const QString &path);

    // The editor, on the current device or local configuration.
    void editDeviceConfig();
    void editLocalConfig();
    EditFlow *editFlow() const { return m_edit; }
    // Checks the name and, when it may be kept, saves the edited record.
    bool saveEdit(const TAVO_CONFIG_DATA_NODE &edited);
    void cancelEdit();
    // Whether the name typed in the editor may be kept; asks for the
    // previous one back when not.
    bool verifyCfgName(const QString &name);

signals:
    void pageRequested(int page);
    // Show the window, paint it at once and let pending events run.
    void windowRefreshRequested();
    // The welcome page's state: the keypad is being read, or is awaited.
    void welcomeStateChanged(bool connected);
    // The keypad is there, but this user may not open it: its node and the
    // system's words. The welcome page's waiting state follows.
    void accessDenied(const QString &node, const QString &error);
    void toastRequested(const QString &text);
    void messageRequested(const QString &text);
    void busyStarted(TavoController::Busy kind, const QString &text);
    void busyFinished();
    void slotChoiceRequested(const QStringList &slotNames);
    void restoreConfirmationRequested(const QString &text);
    // A slot read back after a write holds something else; answered with
    // answerRewrite.
    void rewriteConfirmationRequested(const QString &text);
    void newNameRequested();
    void deleteConfirmationRequested(const QString &name);
    void editorRequested(const TAVO_CONFIG_DATA_NODE &config, bool fromDevice);
    void editorClosed();
    // The name typed in the editor was refused: this one goes back in.
    void nameRefused(const QString &previousName);
    // The end of applying a configuration to a slot: whether it was
    // written, and whether the slot was then made active.
    void applyFinished(int slot, bool written, bool activated);
    // The end of a factory reset of the keypad.
    void restoreFinished(bool reset);

private:
    // What a configuration was written to a slot for.
    enum class Written { Applied, Edited };

    // A slot that did not hold what was written, and what it held.
    struct Rewrite
    {
        Written kind = Written::Applied;
        int slot = -1;
        TAVO_CONFIG_DATA_NODE sent;
        TAVO_CONFIG_DATA_NODE stored;
    };

    // Runs step at a later turn of the event loop, once the events pending
    // then (painting among them) have been handled.
    void atNextTurn(const std::function<void()> &step);
    void waitForDevice();
    bool showDeviceConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs);
    void writeApplied(int slot, const TAVO_CONFIG_DATA_NODE &config);
    void onApplied(int slot, const TAVO_CONFIG_DATA_NODE &config, const OpResult &result);
    void writeEdited(int row, const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig);
    void onEdited(int row, const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig,
                  const OpResult &written);
    // An edited device configuration that did not reach the keypad goes to
    // the local list, and the user is told where.
    void keepUnwritten(const TAVO_CONFIG_DATA_NODE &config);
    // Reads the slot back in the background and asks whether to write it
    // again when it differs from what was sent.
    void verifyWritten(Written kind, int slot, const TAVO_CONFIG_DATA_NODE &sent);
    void onRestored(const OpResult &result);
    // After the keypad's reset, a turn after the welcome page came: the
    // presets stored (on the pool), the keypad opened again, and at the
    // next turn the user told.
    void restorePresetsAndReopen();
    // What to tell the user once the local list was (or was not) replaced
    // by the presets: empty for the plain toast, else a message (the copy
    // of the previous list, or the failure).
    QString restoreMessage(bool restored, const QString &keptCopy) const;
    // Tells the user that a change of the local list failed: what failed,
    // why, and that nothing was changed.
    void reportStoreFailure(const QString &what);

    Timing m_timing;
    DeviceSession *m_session = nullptr;
    ConfigLibrary *m_library = nullptr;
    KeypadWatch *m_watch = nullptr;
    int m_page = WelcomePage;
    // True while the pages show what the last successful read brought;
    // false from a lost connection until the next read succeeds.
    bool m_deviceShown = false;

    // The questions asked and not yet answered.
    bool m_slotAsked = false;
    TAVO_CONFIG_DATA_NODE m_toApply;
    bool m_restoreAsked = false;
    bool m_nameAsked = false;
    QString m_toDelete;
    bool m_deleteAsked = false;
    Rewrite m_rewrite;
    bool m_rewriteAsked = false;

    EditFlow *m_edit = nullptr;
};
