#pragma once

#include "model/tavoconfigdatanode.h"
#include "ui/frame/csystemfeaturewindow.h"

#include <QFuture>
#include <QList>
#include <QTimer>

#include <memory>

class BlueHidDev;
class HidHotplugMonitor;
class KeyCfgWidget;
class MoreCfgDisplayWidget;
class MoreCfgWidget;
class QLabel;
class QStackedWidget;
class QToolButton;
class QWidget;
class TavoCfgDisplayWidget;
class TavoCfgWidget;
class WelcomeWidget;

// The main window and the controller of the program. It waits for the
// keypad, reads its three configurations in the background and shows them
// on the device page, keeps the local page in step with the store, and runs
// the operations that change the device or the store: applying, switching,
// editing, restoring, creating and deleting configurations.
//
// Device work that takes long (reading, writing, the factory reset) runs on
// the global thread pool, one operation at a time, while the window shows
// the welcome screen or a modal dialog; its result comes back through a
// future watcher's finished signal on the GUI thread.
class TavoWidget : public CSystemFeatureWindow
{
    Q_OBJECT

public:
    // The pages of the page stack.
    enum Page { WelcomePage = 0, DevicePage = 1, LocalPage = 2 };

    static constexpr int kFirstOpenDelayMs = 2000;
    static constexpr int kPollIntervalMs = 3000;
    // Slot pages kept built in advance, when the window starts making them,
    // and the pause between building two of them.
    static constexpr int kSpareSlotPages = 3;
    static constexpr int kFirstSparePageDelayMs = 500;
    static constexpr int kSparePageDelayMs = 40;

    explicit TavoWidget(QWidget *parent = nullptr);
    // Waits for a device operation still running, then closes the device.
    ~TavoWidget() override;

    QStackedWidget *pageStack() const { return m_pageStack; }
    QWidget *titleBar() const { return m_titleBar; }
    QToolButton *minimizeButton() const { return m_minButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    WelcomeWidget *welcomePage() const { return m_welcomePage; }
    TavoCfgWidget *devicePage() const { return m_devicePage; }
    MoreCfgWidget *localPage() const { return m_localPage; }
    KeyCfgWidget *editor() const { return m_editor; }
    const QList<TavoCfgDisplayWidget *> &deviceSlotPages() const { return slotPages; }
    // How many slot pages wait built for the next read.
    int spareSlotPageCount() const { return m_spareSlotPages.size(); }
    const QTimer &connectionPollTimer() const { return pollTimer; }
    HidHotplugMonitor *hotplugMonitor() const { return m_hotplug; }
    bool isSavingConfig() const { return savingConfig; }

    // The page switch used everywhere: index, show, repaint, process events.
    void showPage(int index);

    // Reading the device and filling the pages.
    void directGetTavoConfig();
    void refreshTavoConfig();
    void appendTavoConfig(QList<TAVO_CONFIG_DATA_NODE> configs);
    void clearTavoConfig();
    void reloadLocalConfig(QList<TAVO_CONFIG_DATA_NODE> deviceConfigs);
    void appendMoreConfig(QList<TAVO_CONFIG_DATA_NODE> configs);

    // Changing the device.
    void syncConfig(TAVO_CONFIG_DATA_NODE config);
    void editConfig(TAVO_CONFIG_DATA_NODE oldConfig, TAVO_CONFIG_DATA_NODE newConfig);
    // The write task's body; runs on a pool thread.
    bool writeTavoConfig(int slot, TAVO_CONFIG_DATA_NODE config);

    // Local configurations and the editor.
    bool verifyCfgName();
    void insertMoreConfig(TAVO_CONFIG_DATA_NODE config);
    void connectMoreCfgDisplay(MoreCfgDisplayWidget *page);

public slots:
    void onDeviceConnected(bool connected);
    void setActiveCfg(int row);
    void restoreTavoConfig();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    void connectDevicePage();
    void connectLocalPage();
    void connectEditor();

    // Show the window, repaint it at once and let pending events run.
    void refreshWindow();
    // Back to the welcome screen's waiting state, polling for the device.
    void waitForDevice();
    // Fills both pages from a successful read; false when the read brought
    // no configuration.
    bool showDeviceConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs);
    // Builds one slot page ahead of need, while the window is idle, and
    // comes back for the next until there are enough.
    void prepareSpareSlotPage();
    void scheduleSpareSlotPages();
    // A page built in advance, or a new one that builds when it comes into
    // view.
    TavoCfgDisplayWidget *takeSlotPage();
    // Starts watching a device operation that now runs on the pool; its
    // result goes to onFinished on the GUI thread.
    template <typename T, typename Handler> void runDeviceTask(const QFuture<T> &task, Handler onFinished);

    // Hot-plug and wake-up: the keypad is looked for at once.
    void onKeypadNodesChanged();
    void onKeypadNodeRemoved(const QString &node);
    void onResumed();

    void showToast(const QString &text);
    void showMessage(const QString &text);

    void onNewConfig();
    void onDeleteConfig(MoreCfgDisplayWidget *page);
    void onEditLocalConfig(MoreCfgDisplayWidget *page);
    void onEditDeviceConfig(TavoCfgDisplayWidget *page);
    void onSaveConfig();
    void onCancelEdit();
    void onNameFocusOut();
    void putBackName(const QString &previousName);

    QList<TavoCfgDisplayWidget *> slotPages;
    // Children of the slot page stack outside its layout, hidden.
    QList<TavoCfgDisplayWidget *> m_spareSlotPages;
    QTimer m_spareSlotPageTimer;
    QWidget *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_minButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    WelcomeWidget *m_welcomePage = nullptr;
    TavoCfgWidget *m_devicePage = nullptr;
    MoreCfgWidget *m_localPage = nullptr;
    KeyCfgWidget *m_editor = nullptr;
    std::unique_ptr<BlueHidDev> m_hidDev;
    HidHotplugMonitor *m_hotplug = nullptr;
    QTimer pollTimer;
    bool savingConfig = false;

    // True while the pages show what the last successful read brought;
    // false from a lost connection until the next read succeeds.
    bool m_deviceShown = false;
    // The device operation started last, so that the window never goes
    // away under it.
    QFuture<void> m_deviceTask;
};
