#pragma once

#include "controller/tavocontroller.h"
#include "model/tavoconfigdatanode.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/frame/csystemfeaturewindow.h"

#include <QList>
#include <QString>

#include <functional>

class FocusMark;
class HidHotplugMonitor;
class IdleSteps;
class MemoryTrim;
class MoreCfgDisplayWidget;
class MoreCfgWidget;
class QLabel;
class QStackedWidget;
class QTimer;
class QToolButton;
class QWidget;
class TavoCfgWidget;
class WelcomeWidget;

// The main window. It builds the frame and the pages, and wires them to the
// program's logic, a TavoController: the pages show the controller's
// models, their buttons call the controller, and the controller's requests
// (the page to show, a toast, a dialog, the editor) come out here as
// widgets. The window keeps no configuration and no device of its own.
class TavoWidget : public CSystemFeatureWindow
{
    Q_OBJECT

public:
    // The pages of the page stack.
    enum Page {
        WelcomePage = TavoController::WelcomePage,
        DevicePage = TavoController::DevicePage,
        LocalPage = TavoController::LocalPage
    };

    explicit TavoWidget(QWidget *parent = nullptr);
    // With other pauses before opening the keypad and between the attempts.
    explicit TavoWidget(const TavoController::Timing &timing, QWidget *parent = nullptr);
    // Lets a keypad request under way finish, then closes the keypad.
    ~TavoWidget() override;

    TavoController *controller() const { return m_controller; }
    QStackedWidget *pageStack() const { return m_pageStack; }
    QWidget *titleBar() const { return m_titleBar; }
    QToolButton *minimizeButton() const { return m_minButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    WelcomeWidget *welcomePage() const { return m_welcomePage; }
    // The window starts with the welcome page alone. The device and local
    // pages are built in idle time once a keypad is found, the editor once
    // the device page is on view; asking for one that is not built yet
    // builds it now.
    TavoCfgWidget *devicePage();
    MoreCfgWidget *localPage();
    KeyCfgWidget *editor();
    bool isDevicePageBuilt() const { return m_devicePage; }
    bool isLocalPageBuilt() const { return m_localPage; }
    bool isEditorBuilt() const { return m_editor; }
    // True while steps of building ahead wait for idle time.
    bool isBuildingAhead() const;
    // Gives freed memory back once the pages, the editor or the local list
    // are built.
    MemoryTrim *memoryTrim() const { return m_memoryTrim; }
    FocusMark *focusMark() const { return m_focusMark; }
    const QTimer &connectionPollTimer() const;
    // Tells when the keypad may have come or gone (udev, waking up).
    HidHotplugMonitor *hotplugMonitor() const;
    bool isSavingConfig() const { return savingConfig; }

    // Asks for the file to import from (save false) or to export to (save
    // true), starting at suggested (a folder, or a file in it); empty when
    // the user cancels. A QFileDialog unless replaced.
    using FileChooser = std::function<QString(QWidget *parent, bool save, const QString &suggested)>;
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    // The page switch used everywhere: index, show, repaint, process events.
    void showPage(int index);

    // Reading the keypad and filling the pages.
    void directGetTavoConfig();
    void refreshTavoConfig();
    void appendTavoConfig(QList<TAVO_CONFIG_DATA_NODE> configs);
    void clearTavoConfig();
    void reloadLocalConfig(QList<TAVO_CONFIG_DATA_NODE> deviceConfigs);
    void appendMoreConfig(QList<TAVO_CONFIG_DATA_NODE> configs);

    // Changing the keypad.
    void syncConfig(TAVO_CONFIG_DATA_NODE config);
    void editConfig(TAVO_CONFIG_DATA_NODE oldConfig, TAVO_CONFIG_DATA_NODE newConfig);
    // A write in turn with the keypad's other requests, waited for; not
    // for the GUI thread, which it would hold.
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
    void readWindowIcon();
    void connectController();
    void ensureDevicePage();
    void ensureLocalPage();
    void ensureEditor();
    void buildEditor(KeyCfgWidget::Build build);
    void buildEditorRows();
    // Queues the editor's Mac-mode entries for idle time when a
    // configuration in Mac mode is on view and they are not built yet.
    void prepareMacEntries();
    void buildMacEntries();
    // Queues the pages' building for idle time (a keypad was found: they
    // are about to be needed).
    void preparePages();
    // Queues the editor's building for idle time, in steps.
    void prepareEditor();

    void onPageRequested(int index);
    // Show the window, repaint it at once and let pending events run.
    void refreshWindow();

    void openEditor(const TAVO_CONFIG_DATA_NODE &config, bool fromDevice);
    void onEditorClosed();
    void onSaveConfig();
    void onNameFocusOut();
    void putBackName(const QString &previousName);

    // The local page's "Import…" and "Export…".
    void importConfigs();
    void exportConfig();
    static QString askForFile(QWidget *parent, bool save, const QString &suggested);

    TavoController *m_controller = nullptr;
    QWidget *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_minButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    WelcomeWidget *m_welcomePage = nullptr;
    TavoCfgWidget *m_devicePage = nullptr;
    MoreCfgWidget *m_localPage = nullptr;
    KeyCfgWidget *m_editor = nullptr;
    IdleSteps *m_idleSteps = nullptr;
    MemoryTrim *m_memoryTrim = nullptr;
    bool m_pagesQueued = false;
    bool m_editorQueued = false;
    bool m_macEntriesQueued = false;
    FocusMark *m_focusMark = nullptr;
    bool savingConfig = false;
    FileChooser m_fileChooser;
    // Where the last file was chosen; the documents folder at first.
    QString m_fileFolder;
};
