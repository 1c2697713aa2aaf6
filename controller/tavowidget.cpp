#include "controller/tavowidget.h"

#include "controller/cfgnamecheck.h"
#include "controller/configorder.h"
#include "controller/devicetasks.h"
#include "device/bluehiddev.h"
#include "device/hidhotplugmonitor.h"
#include "store/defaultconfigdata.h"
#include "store/json.h"
#include "ui/controls/configlabel.h"
#include "ui/pages/configlistwidget.h"
#include "ui/controls/custborderbutton.h"
#include "ui/controls/custclicklabel.h"
#include "ui/dialogs/custconfirmdialog.h"
#include "ui/controls/custiconbutton.h"
#include "ui/dialogs/custloadingdialog.h"
#include "ui/dialogs/custmaskdialog.h"
#include "ui/dialogs/custmsgdialog.h"
#include "ui/dialogs/custtoastdialog.h"
#include "ui/dialogs/deletecfgdialog.h"
#include "ui/editor/keycfgwidget.h"
#include "ui/frame/mainpagestack.h"
#include "ui/pages/morecfgdisplaywidget.h"
#include "ui/pages/morecfgwidget.h"
#include "ui/dialogs/newcfgdialog.h"
#include "ui/frame/shadowbackdrop.h"
#include "ui/frame/translucency.h"
#include "ui/pages/stackpages.h"
#include "ui/dialogs/syncdialog.h"
#include "ui/pages/tavocfgdisplaywidget.h"
#include "ui/pages/tavocfgwidget.h"
#include "ui/welcome/welcomewidget.h"

#include <QApplication>
#include <QDebug>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
// Title-bar drag state; there is only one main window.
bool g_titleDragging = false;
QPoint g_titleDragOffset;

// Ends the modal run of a loading or mask dialog and lets it go.
void closeOwnedDialog(QDialog *dialog)
{
    dialog->done(QDialog::Accepted);
    dialog->deleteLater();
}

// Runs a dialog created for one use modally and lets it go afterwards.
bool runOnce(QDialog *dialog)
{
    const bool accepted = dialog->exec() == QDialog::Accepted;
    dialog->deleteLater();
    return accepted;
}
} // namespace

TavoWidget::TavoWidget(QWidget *parent) : CSystemFeatureWindow(parent)
{
    buildFrame();

    m_welcomePage = new WelcomeWidget(this);
    m_devicePage = new TavoCfgWidget(this);
    m_localPage = new MoreCfgWidget(this);
    m_pageStack->addWidget(m_welcomePage);
    m_pageStack->addWidget(m_devicePage);
    m_pageStack->addWidget(m_localPage);

    m_hidDev = std::make_unique<BlueHidDev>();
    connect(m_hidDev.get(), &BlueHidDev::hidDevConnected, this, &TavoWidget::onDeviceConnected);
    connect(m_hidDev.get(), &BlueHidDev::hidDevAccessDenied, m_welcomePage, &WelcomeWidget::showAccessDenied);
    m_hotplug = new HidHotplugMonitor(this);
    connect(m_hotplug, &HidHotplugMonitor::keypadNodesChanged, this, &TavoWidget::onKeypadNodesChanged);
    connect(m_hotplug, &HidHotplugMonitor::keypadNodeRemoved, this, &TavoWidget::onKeypadNodeRemoved);
    connect(m_hotplug, &HidHotplugMonitor::resumed, this, &TavoWidget::onResumed);
    m_hotplug->start();

    pollTimer.setInterval(kPollIntervalMs);
    connect(&pollTimer, &QTimer::timeout, this, [this] {
        qDebug() << "timer";
        m_hidDev->hidDevStart();
    });

    connectDevicePage();
    connectLocalPage();

    // Laid over the page stack when a configuration is edited.
    m_editor = new KeyCfgWidget(this);
    m_editor->hide();
    connectEditor();

    QTimer::singleShot(kFirstOpenDelayMs, this, [this] { m_hidDev->hidDevStart(); });

    m_spareSlotPageTimer.setSingleShot(true);
    m_spareSlotPageTimer.setInterval(kSparePageDelayMs);
    connect(&m_spareSlotPageTimer, &QTimer::timeout, this, &TavoWidget::prepareSpareSlotPage);

    showPage(WelcomePage);
    // Once the window is up and painted; the keypad is first opened later.
    QTimer::singleShot(kFirstSparePageDelayMs, this, &TavoWidget::scheduleSpareSlotPages);
}

TavoWidget::~TavoWidget()
{
    // The read after a connection runs behind the welcome screen, whose
    // close button stays usable: let it finish before the link goes away.
    m_deviceTask.waitForFinished();
}

void TavoWidget::buildFrame()
{
    // The visible panel is 920 x 616. With translucency it sits inside a
    // clear 10-pixel margin that carries its shadow; without (no compositing
    // manager) that margin would show black, so the window is the panel.
    const bool translucent = Translucency::isAvailable();
    const int shadowMargin = translucent ? 10 : 0;
    setFixedSize(920 + 2 * shadowMargin, 616 + 2 * shadowMargin);
    setWindowIcon(QIcon(QStringLiteral(":/img/exe_ico")));
    setWindowTitle(tr("Tavokit"));

    if (translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QWidget{background-color:#F5F5F5;}"));

    m_titleBar = new QWidget(this);
    m_titleBar->setFixedHeight(30);
    m_titleBar->installEventFilter(this);

    m_titleLabel = new QLabel(tr("Tavohub"), this);
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel{border:none; background:transparent;font-size:14px;font-family:Microsoft YaHei;}"));
    m_titleLabel->setMaximumHeight(25);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_minButton = new QToolButton(this);
    m_minButton->setFixedSize(18, 18);
    m_minButton->setStyleSheet(
        QStringLiteral("QToolButton{background:transparent;border-radius:0px;border-image:url(:/img/icon-min)}"
                       "QToolButton:hover{border-image:url(:/img/icon-min)}"));
    m_closeButton = new QToolButton(this);
    m_closeButton->setFixedSize(18, 18);
    m_closeButton->setStyleSheet(
        QStringLiteral("QToolButton{background:transparent;border-radius:0px;border-image:url(:/img/icon-close)}"
                       "QToolButton:hover{background:red; border-image:url(:/img/icon-close)}"));
    connect(m_minButton, &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);

    auto *titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(5, 0, 0, 0);
    titleLayout->setSpacing(0);
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addStretch();
    titleLayout->addWidget(m_minButton);
    titleLayout->addSpacing(10);
    titleLayout->addWidget(m_closeButton);
    titleLayout->addSpacing(10);

    m_pageStack = new QStackedWidget(this);
    MainPageStack::set(m_pageStack);

    // The visible panel sits inside a transparent 10-pixel margin that
    // carries its shadow.
    auto *central = new ShadowBackdrop(this);
    central->setObjectName(QStringLiteral("tavoCentral"));
    central->setStyleSheet(QStringLiteral("QWidget#tavoCentral{background:transparent;}"));
    central->setShadow(QColor(QStringLiteral("#444444")), 15);
    auto *panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("tavoPanel"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(m_titleBar);
    panelLayout->addWidget(m_pageStack);
    if (translucent)
        central->setShadowedWidget(panel);

    auto *mainLayout = new QVBoxLayout(central);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(shadowMargin, shadowMargin, shadowMargin, shadowMargin);
    mainLayout->addWidget(panel);
    setCentralWidget(central);
}

void TavoWidget::connectDevicePage()
{
    connect(m_devicePage->refreshControl(), &CustClickLabel::clicked, this, &TavoWidget::refreshTavoConfig);
    connect(m_devicePage->moreButton(), &CustBorderButton::clicked, this, [this] { showPage(LocalPage); });
    connect(m_devicePage->newButton(), &CustBorderButton::clicked, this, [this] {
        showPage(LocalPage);
        emit m_localPage->newButton()->clicked();
    });
    connect(m_devicePage->configList(), &ConfigListWidget::selectedRows, this, &TavoWidget::setActiveCfg);
}

void TavoWidget::connectLocalPage()
{
    connect(m_localPage->backControl(), &CustClickLabel::clicked, this, [this] { showPage(DevicePage); });
    connect(m_localPage, &MoreCfgWidget::restoreTavo, this, &TavoWidget::restoreTavoConfig);
    connect(m_localPage->newButton(), &CustBorderButton::clicked, this, &TavoWidget::onNewConfig);
}

void TavoWidget::connectEditor()
{
    connect(m_editor->cancelButton(), &QPushButton::clicked, this, &TavoWidget::onCancelEdit);
    connect(m_editor->saveButton(), &QPushButton::clicked, this, &TavoWidget::onSaveConfig);
    connect(m_editor->nameRow(), &ConfigLabel::focusOut, this, &TavoWidget::onNameFocusOut);
}

void TavoWidget::showPage(int index)
{
    m_pageStack->setCurrentIndex(index);
    refreshWindow();
}

void TavoWidget::refreshWindow()
{
    show();
    repaint();
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Connection and reading

void TavoWidget::onDeviceConnected(bool connected)
{
    qDebug() << "recive hid signal state value" << connected;
    if (!connected) {
        waitForDevice();
        return;
    }
    m_welcomePage->setConnected(true);
    m_deviceShown = false;
    pollTimer.stop();
    directGetTavoConfig();
}

void TavoWidget::waitForDevice()
{
    m_welcomePage->setConnected(false);
    m_deviceShown = false;
    pollTimer.start();
    showPage(WelcomePage);
}

// While the window waits (polling), a keypad plugged in is opened at once;
// the poll stays for what udev does not report.
void TavoWidget::onKeypadNodesChanged()
{
    if (pollTimer.isActive())
        m_hidDev->hidDevStart();
}

// The node in use went away: back to the welcome screen at once. A device
// operation still running finds out for itself.
void TavoWidget::onKeypadNodeRemoved(const QString &node)
{
    if (m_deviceShown && m_deviceTask.isFinished() && node == m_hidDev->openNode())
        onDeviceConnected(false);
}

void TavoWidget::onResumed()
{
    if (pollTimer.isActive())
        m_hidDev->hidDevStart();
    else if (m_deviceShown && m_deviceTask.isFinished())
        m_hidDev->verifyHidDev();
}

template <typename T, typename Handler> void TavoWidget::runDeviceTask(const QFuture<T> &task, Handler onFinished)
{
    m_deviceTask = task;
    auto *watcher = new QFutureWatcher<T>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, onFinished] {
        watcher->deleteLater();
        onFinished(watcher->future().result());
    });
    watcher->setFuture(task);
}

void TavoWidget::directGetTavoConfig()
{
    qDebug() << "direct get tavo config";
    runDeviceTask(QtConcurrent::run(DeviceTasks::readConfigs, m_hidDev.get()),
                  [this](const DeviceTasks::ReadResult &result) {
                      const DeviceTasks::ReadOutcome read = DeviceTasks::outcomeOf(result);
                      // A failed read has reported the lost connection itself:
                      // the welcome screen and the polling are back already.
                      if (!read.ok)
                          return;
                      if (!showDeviceConfigs(read.configs))
                          return;
                      reloadLocalConfig(read.configs);
                      m_localPage->updateView();
                      // The pages come into view at the next turn of the
                      // event loop: filling them and painting them in one
                      // go held the window still for a noticeable moment.
                      // By then the keypad may be gone again, with the
                      // welcome screen back in its waiting state.
                      QTimer::singleShot(0, this, [this] {
                          if (m_deviceShown && m_pageStack->currentIndex() == WelcomePage)
                              showPage(DevicePage);
                      });
                  });
}

void TavoWidget::refreshTavoConfig()
{
    auto *loading = new CustLoadingDialog(this, tr("synchronizing configuration"));
    runDeviceTask(QtConcurrent::run(DeviceTasks::readConfigs, m_hidDev.get()),
                  [this, loading](const DeviceTasks::ReadResult &result) {
                      closeOwnedDialog(loading);
                      const DeviceTasks::ReadOutcome read = DeviceTasks::outcomeOf(result);
                      if (!read.ok) {
                          showPage(WelcomePage);
                          return;
                      }
                      if (!read.configs.isEmpty())
                          showToast(tr("sync config successd"));
                      if (!showDeviceConfigs(read.configs))
                          return;
                      reloadLocalConfig(read.configs);
                      m_localPage->updateView();
                  });
    loading->exec();
}

bool TavoWidget::showDeviceConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    // The device link hands back its three configurations whenever a read
    // succeeds. A read that brings none leaves nothing to show or change:
    // it is treated as a lost device, and polling tries again.
    if (configs.isEmpty()) {
        qDebug() << "read brought no tavo config";
        waitForDevice();
        return false;
    }
    clearTavoConfig();
    appendTavoConfig(configs);
    m_deviceShown = true;
    return true;
}

void TavoWidget::clearTavoConfig()
{
    m_devicePage->configList()->clearNames();
    StackPages::deleteAll(m_devicePage->slotPageStack());
    slotPages.clear();
}

void TavoWidget::appendTavoConfig(QList<TAVO_CONFIG_DATA_NODE> configs)
{
    const int active = ConfigOrder::activeSlot(configs);
    qDebug() << "avtiveindex" << active;
    ConfigOrder::sortBySlot(configs);

    for (const TAVO_CONFIG_DATA_NODE &config : qAsConst(configs)) {
        qDebug() << config.cfgIndex << config.name;
        m_devicePage->configList()->appendName(config.name);
        // Built in place: a page reparented into the styled window would
        // have its whole style resolved a second time.
        TavoCfgDisplayWidget *page = takeSlotPage();
        m_devicePage->slotPageStack()->addWidget(page);
        page->setConfig(config);
        slotPages.append(page);
        connect(page->editButton(), &QPushButton::clicked, page, [this, page] { onEditDeviceConfig(page); });
        // Queued: a reset ends in a fresh read that replaces these pages.
        connect(page->resetButton(), &CustIconButton::clicked, this, &TavoWidget::restoreTavoConfig,
                Qt::QueuedConnection);
    }

    // Selected without a click: no activation is written to the device.
    m_devicePage->configList()->selectRow(active);
    if (active >= 0 && active < slotPages.size())
        m_devicePage->slotPageStack()->setCurrentIndex(active);
    scheduleSpareSlotPages();
}

// A slot page is some 200 widgets under the style sheets. Made and shown
// in the same turn as the read's result, the three of them held the window
// still for a visible moment; made beforehand, one per turn while the
// window waits for the keypad, they only need their records.
void TavoWidget::scheduleSpareSlotPages()
{
    if (m_spareSlotPages.size() < kSpareSlotPages && !m_spareSlotPageTimer.isActive())
        m_spareSlotPageTimer.start();
}

void TavoWidget::prepareSpareSlotPage()
{
    if (m_spareSlotPages.size() >= kSpareSlotPages)
        return;
    QStackedWidget *stack = m_devicePage->slotPageStack();
    // A child of the stack outside its layout stays hidden; asking for its
    // table builds it, and its widgets are polished at the next turn.
    auto *page = new TavoCfgDisplayWidget(stack);
    page->hide();
    page->resize(stack->size());
    page->keyDisplayList();
    m_spareSlotPages.append(page);
    scheduleSpareSlotPages();
}

TavoCfgDisplayWidget *TavoWidget::takeSlotPage()
{
    if (!m_spareSlotPages.isEmpty())
        return m_spareSlotPages.takeFirst();
    return new TavoCfgDisplayWidget(m_devicePage->slotPageStack());
}

void TavoWidget::reloadLocalConfig(QList<TAVO_CONFIG_DATA_NODE> deviceConfigs)
{
    m_localPage->clearConfigs();
    QList<TAVO_CONFIG_DATA_NODE> localConfigs;
    Json::mergeConfig(deviceConfigs, localConfigs);
    appendMoreConfig(localConfigs);
}

void TavoWidget::appendMoreConfig(QList<TAVO_CONFIG_DATA_NODE> configs)
{
    for (const TAVO_CONFIG_DATA_NODE &config : qAsConst(configs)) {
        m_localPage->configList()->appendName(config.name);
        auto *page = new MoreCfgDisplayWidget(m_localPage->configPageStack());
        m_localPage->configPageStack()->addWidget(page);
        page->setConfig(config);
        connectMoreCfgDisplay(page);
    }
    // The records are the store's own, as the merge left them: writing each
    // back would only rewrite the file once per record, and of two stored
    // configurations that share a name it would overwrite the first with
    // the second.
    if (!configs.isEmpty())
        m_localPage->configList()->selectRow(0);
}

// ---------------------------------------------------------------------------
// Applying, switching, editing, restoring

bool TavoWidget::writeTavoConfig(int slot, TAVO_CONFIG_DATA_NODE config)
{
    return m_hidDev->writeHidDevConfig(slot, config);
}

void TavoWidget::syncConfig(TAVO_CONFIG_DATA_NODE config)
{
    int index = 0;
    auto *slotChoice = new SyncDialog(this);
    slotChoice->setName(m_devicePage->configList()->names());
    connect(slotChoice, &SyncDialog::selectedIndex, slotChoice, [&index](int i) { index = i; });
    if (!runOnce(slotChoice))
        return;
    // The chosen slot replaces the record's own index.
    config.cfgIndex = static_cast<quint16>(index);

    auto *loading = new CustLoadingDialog(this, tr("configuration replacing"));
    runDeviceTask(QtConcurrent::run(this, &TavoWidget::writeTavoConfig, int(config.cfgIndex), config),
                  [this, loading, index, config](bool written) {
                      closeOwnedDialog(loading);
                      if (!written) {
                          showToast(tr("sync cfg failed"));
                          return;
                      }
                      qDebug() << index << "set name" << config.name;
                      m_devicePage->configList()->setName(index, config.name);
                      qDebug() << "set config" << index;
                      if (index < slotPages.size())
                          slotPages.at(index)->setConfig(config);
                      showPage(DevicePage);
                      m_devicePage->configList()->selectRow(index);
                      m_devicePage->slotPageStack()->setCurrentIndex(index);
                      if (m_hidDev->setActiveCfg(index))
                          showToast(tr("config has been executed"));
                      else
                          showPage(WelcomePage);
                      reloadLocalConfig(m_devicePage->allConfigs());
                      // The applied configuration may have been the last one
                      // that differed from the device's: show the empty state then.
                      m_localPage->updateView();
                  });
    loading->exec();
}

void TavoWidget::setActiveCfg(int row)
{
    // Only a row that stands for a slot is sent to the device.
    if (row < 0 || row >= slotPages.size())
        return;
    if (m_hidDev->setActiveCfg(row)) {
        showToast(tr("swtich cfg success"));
    } else {
        showToast(tr("swtich cfg fail"));
        showPage(WelcomePage);
    }
}

void TavoWidget::editConfig(TAVO_CONFIG_DATA_NODE oldConfig, TAVO_CONFIG_DATA_NODE newConfig)
{
    qDebug() << "edit config";
    const int row = m_devicePage->configList()->currentRow();
    auto *loading = new CustLoadingDialog(this, tr("synchronizing configuration"));
    runDeviceTask(QtConcurrent::run(this, &TavoWidget::writeTavoConfig, int(newConfig.cfgIndex), newConfig),
                  [this, loading, row, newConfig, oldConfig](bool written) {
                      closeOwnedDialog(loading);
                      if (!written) {
                          m_editor->hide();
                          showPage(WelcomePage);
                          return;
                      }
                      qDebug() << row << "set name" << newConfig.name;
                      m_devicePage->configList()->setName(row, newConfig.name);
                      if (row >= 0 && row < slotPages.size())
                          slotPages.at(row)->setConfig(newConfig);
                      showToast(tr("config has taken effect"));
                      showPage(DevicePage);
                      Json::editLocalConfig(oldConfig, newConfig);
                  });
    loading->exec();
}

void TavoWidget::restoreTavoConfig()
{
    if (!runOnce(new CustConfirmDialog(this, tr("Are you sure you want to restore the device to factory Settings? "
                                                "This will erase any configuration you have made? "))))
        return;
    qDebug() << "restore tavo config";

    // The store holds the presets before the device is touched, whatever
    // the reset's outcome. One write: emptied first and filled record by
    // record, the file would be read and written four times, and a crash
    // on the way would leave it empty or half filled.
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    QVariantList presetList;
    for (const TAVO_CONFIG_DATA_NODE &preset : qAsConst(presets))
        presetList << Json::configToVariant(preset);
    Json::saveFile(presetList);

    auto *mask = new CustMaskDialog(this, tr("restore tavo config ......"));
    runDeviceTask(QtConcurrent::run(DeviceTasks::resetDevice, m_hidDev.get()), [this, mask](bool reset) {
        closeOwnedDialog(mask);
        if (reset) {
            showToast(tr("restore success"));
            showPage(WelcomePage);
            // Reopens the device; the connection report starts a fresh read.
            m_hidDev->hidDevStart();
            refreshWindow();
            return;
        }
        showMessage(tr("Failed to restore factory Settings,  please check Bluetooth connected, and sure not sleep, "
                       "then try again!"));
        // Polling runs while the message is up; if it has found the device
        // and read it meanwhile, stay on the pages it filled.
        if (!m_deviceShown)
            showPage(WelcomePage);
    });
    mask->exec();
}

// ---------------------------------------------------------------------------
// Local configurations and the editor

void TavoWidget::connectMoreCfgDisplay(MoreCfgDisplayWidget *page)
{
    // Queued: applying rebuilds the local page and deleting removes this
    // page, so these flows start once the button's own click has returned.
    connect(
        page->applyButton(), &QPushButton::clicked, page,
        [this, page] {
            m_localPage->configList()->scrollToCurrent();
            syncConfig(page->config());
        },
        Qt::QueuedConnection);
    connect(
        page->deleteButton(), &QPushButton::clicked, page, [this, page] { onDeleteConfig(page); },
        Qt::QueuedConnection);
    connect(
        page->editButton(), &QPushButton::clicked, page, [this, page] { onEditLocalConfig(page); },
        Qt::QueuedConnection);
    connect(page->resetButton(), &CustIconButton::clicked, this, &TavoWidget::restoreTavoConfig, Qt::QueuedConnection);
}

void TavoWidget::insertMoreConfig(TAVO_CONFIG_DATA_NODE config)
{
    m_localPage->configList()->insertName(config.name);
    auto *page = new MoreCfgDisplayWidget(m_localPage->configPageStack());
    m_localPage->configPageStack()->insertWidget(0, page);
    page->setConfig(config);
    Json::addLocalConfig(config);
    connectMoreCfgDisplay(page);
}

void TavoWidget::onNewConfig()
{
    if (Json::fullConfigNum()) {
        showMessage(tr("the number of config cannot exceed 100"));
        return;
    }

    QString name;
    auto *nameDialog = new NewCfgDialog(this);
    connect(nameDialog, &NewCfgDialog::sigName, nameDialog, [&name](const QString &typed) { name = typed; });
    if (runOnce(nameDialog)) {
        qDebug() << "add new cfg";
        TAVO_CONFIG_DATA_NODE config;
        config.name = name;
        insertMoreConfig(config);
        m_localPage->configList()->selectRow(0);
        m_localPage->configPageStack()->setCurrentIndex(0);
        if (auto *page = qobject_cast<MoreCfgDisplayWidget *>(m_localPage->configPageStack()->widget(0)))
            onEditLocalConfig(page);
        refreshWindow();
    }
    m_localPage->updateView();
    m_localPage->update();
}

void TavoWidget::onDeleteConfig(MoreCfgDisplayWidget *page)
{
    m_localPage->configList()->scrollToCurrent();
    if (runOnce(new DeleteCfgDialog(this))) {
        const QString name = page->config().name;
        m_localPage->removeConfig(name);
    }
    refreshWindow();
    m_localPage->updateView();
    m_localPage->update();
}

void TavoWidget::onEditLocalConfig(MoreCfgDisplayWidget *page)
{
    m_localPage->configList()->scrollToCurrent();
    m_editor->moveNameRow(m_localPage->currentRowPos());
    m_editor->setConfig(page->config());
    m_editor->setFromDevice(false);
    m_localPage->setIllustrationHidden(true);
    m_editor->showOverPages();
    refreshWindow();
}

void TavoWidget::onEditDeviceConfig(TavoCfgDisplayWidget *page)
{
    m_devicePage->configList()->scrollToCurrent();
    m_editor->moveNameRow(m_devicePage->currentRowPos());
    m_editor->setConfig(page->config());
    m_editor->setFromDevice(true);
    m_devicePage->setIllustrationHidden(true);
    m_editor->showOverPages();
    refreshWindow();
}

void TavoWidget::onSaveConfig()
{
    savingConfig = true;
    const TAVO_CONFIG_DATA_NODE deviceConfig = m_devicePage->currentConfig();
    const TAVO_CONFIG_DATA_NODE localConfig = m_localPage->currentConfig();
    const TAVO_CONFIG_DATA_NODE edited = m_editor->currentConfig();
    if (verifyCfgName()) {
        if (m_editor->isFromDevice()) {
            qDebug() << "old config" << deviceConfig.name << "new config" << edited.name;
            editConfig(deviceConfig, edited);
            m_devicePage->setIllustrationHidden(false);
        } else {
            m_localPage->updateCurrentConfig(edited);
            Json::editLocalConfig(localConfig, edited);
            showToast(tr("cfg edit done"));
            m_localPage->setIllustrationHidden(false);
        }
        m_editor->hide();
    }
    savingConfig = false;
}

void TavoWidget::onCancelEdit()
{
    m_localPage->setIllustrationHidden(false);
    m_devicePage->setIllustrationHidden(false);
}

void TavoWidget::onNameFocusOut()
{
    // The editor hides itself on cancel, which takes the focus from the
    // name row too: a name left behind in a closed editor is not checked.
    if (savingConfig || !m_editor->isVisible())
        return;
    verifyCfgName();
}

bool TavoWidget::verifyCfgName()
{
    qDebug() << "verify config name";
    const TAVO_CONFIG_DATA_NODE deviceConfig = m_devicePage->currentConfig();
    const TAVO_CONFIG_DATA_NODE localConfig = m_localPage->currentConfig();
    const QString name = m_editor->currentConfig().name;
    const QString previousName = m_editor->isFromDevice() ? deviceConfig.name : localConfig.name;

    switch (CfgNameCheck::check(name, previousName)) {
    case CfgNameCheck::Verdict::Accepted:
        return true;
    case CfgNameCheck::Verdict::Empty:
        showMessage(tr("config name connot be empty"));
        break;
    case CfgNameCheck::Verdict::Taken:
        showMessage(tr("config name") + name + tr("has already exists"));
        break;
    }
    putBackName(previousName);
    return false;
}

void TavoWidget::putBackName(const QString &previousName)
{
    m_editor->nameRow()->setTextAndSelect(previousName);
    m_editor->repaint();
    m_editor->update();
    QApplication::processEvents();
    m_editor->nameRow()->focusNameLater();
}

// ---------------------------------------------------------------------------
// Feedback

void TavoWidget::showToast(const QString &text)
{
    // The toast closes and deletes itself after a second.
    (new CustToastDialog(this, text))->exec();
}

void TavoWidget::showMessage(const QString &text)
{
    runOnce(new CustMsgDialog(this, text));
}

bool TavoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                g_titleDragging = true;
                g_titleDragOffset = mouse->globalPos() - pos();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            g_titleDragging = false;
            break;
        case QEvent::MouseMove:
            if (g_titleDragging)
                move(static_cast<QMouseEvent *>(event)->globalPos() - g_titleDragOffset);
            break;
        default:
            break;
        }
    }
    return CSystemFeatureWindow::eventFilter(watched, event);
}
