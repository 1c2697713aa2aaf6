#include "controller/tavocontroller.h"

#include "controller/configlibrary.h"
#include "controller/configorder.h"
#include "controller/devicesession.h"
#include "controller/editflow.h"
#include "controller/keypadwatch.h"
#include "store/defaultconfigdata.h"

#include <QCoreApplication>
#include <QDebug>

// The texts the user sees keep the translation context of the main window,
// where the catalog has always had them.

TavoController::TavoController(QObject *parent) : TavoController(Timing(), parent) {}

TavoController::TavoController(const Timing &timing, QObject *parent)
    : QObject(parent), m_timing(timing), m_session(new DeviceSession(this)), m_library(new ConfigLibrary(this))
{
    connect(m_session, &DeviceSession::connectionChanged, this, &TavoController::onDeviceConnected);
    connect(m_session, &DeviceSession::accessDenied, this, &TavoController::accessDenied);
    m_watch = new KeypadWatch(
        m_session, m_timing.firstOpenDelayMs, m_timing.pollIntervalMs, [this] { return m_deviceShown; }, this);
    connect(m_watch, &KeypadWatch::keypadLost, this, [this] { onDeviceConnected(false); });

    m_edit = new EditFlow(
        m_library,
        [this](const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig) {
            editConfig(oldConfig, newConfig);
        },
        this);
    connect(m_edit, &EditFlow::editorRequested, this, &TavoController::editorRequested);
    connect(m_edit, &EditFlow::editorClosed, this, &TavoController::editorClosed);
    connect(m_edit, &EditFlow::nameRefused, this, &TavoController::nameRefused);
    connect(m_edit, &EditFlow::messageRequested, this, &TavoController::messageRequested);
    connect(m_edit, &EditFlow::toastRequested, this, &TavoController::toastRequested);
}

// The session goes first (it is a child made before the library): the
// request under way ends before the library's models go.
TavoController::~TavoController() = default;

const QTimer &TavoController::pollTimer() const
{
    return m_watch->pollTimer();
}

HidHotplugMonitor *TavoController::hotplugMonitor() const
{
    return m_watch->hotplugMonitor();
}

void TavoController::start()
{
    m_watch->start();
    showPage(WelcomePage);
}

void TavoController::showPage(int page)
{
    m_page = page;
    emit pageRequested(page);
}

// ---------------------------------------------------------------------------
// Connection and reading

void TavoController::onDeviceConnected(bool connected)
{
    qDebug() << "recive hid signal state value" << connected;
    if (!connected) {
        waitForDevice();
        return;
    }
    emit welcomeStateChanged(true);
    m_deviceShown = false;
    m_watch->stopPolling();
    directGetTavoConfig();
}

void TavoController::waitForDevice()
{
    emit welcomeStateChanged(false);
    m_deviceShown = false;
    m_watch->startPolling();
    showPage(WelcomePage);
}

void TavoController::directGetTavoConfig()
{
    qDebug() << "direct get tavo config";
    m_session->read([this](const ReadResult &read) {
        // A failed read has reported the lost connection itself: the
        // welcome page and the polling are back already.
        if (!read.ok || !showDeviceConfigs(read.configs))
            return;
        reloadLocalConfig(read.configs);
        // The pages come into view at the next turn: filling them and
        // painting them in one go held the window still for a noticeable
        // moment. By then the keypad may be gone again, with the welcome
        // page back in its waiting state.
        QTimer::singleShot(0, this, [this] {
            if (m_deviceShown && m_page == WelcomePage)
                showPage(DevicePage);
        });
    });
}

void TavoController::refreshTavoConfig()
{
    m_session->read([this](const ReadResult &read) {
        emit busyFinished();
        if (!read.ok) {
            showPage(WelcomePage);
            return;
        }
        if (!read.configs.isEmpty())
            emit toastRequested(QCoreApplication::translate("TavoWidget", "sync config successd"));
        if (!showDeviceConfigs(read.configs))
            return;
        reloadLocalConfig(read.configs);
    });
    emit busyStarted(Busy::Loading, QCoreApplication::translate("TavoWidget", "synchronizing configuration"));
}

bool TavoController::showDeviceConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    // The keypad hands back its three configurations whenever a read
    // succeeds. A read that brings none leaves nothing to show or change:
    // it is treated as a lost keypad, and polling tries again.
    if (configs.isEmpty()) {
        qDebug() << "read brought no tavo config";
        waitForDevice();
        return false;
    }
    appendTavoConfig(configs);
    m_deviceShown = true;
    return true;
}

void TavoController::clearTavoConfig()
{
    m_library->deviceModel()->clear();
}

void TavoController::appendTavoConfig(QList<TAVO_CONFIG_DATA_NODE> configs)
{
    const int active = ConfigOrder::activeSlot(configs);
    qDebug() << "avtiveindex" << active;
    ConfigOrder::sortBySlot(configs);
    for (const TAVO_CONFIG_DATA_NODE &config : qAsConst(configs))
        qDebug() << config.cfgIndex << config.name;
    // The active slot is the current row; one that names no row selects none.
    m_library->deviceModel()->setConfigs(configs, active);
}

void TavoController::reloadLocalConfig(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs)
{
    // A hundred stored configurations take the GUI thread several frames to
    // merge and write: that runs on the pool, and the local list follows
    // when it is done.
    m_library->mergeDeviceConfigsInBackground(deviceConfigs);
}

void TavoController::appendMoreConfig(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    // The records are the store's own, as the merge left them: writing each
    // back would only rewrite the file once per record, and of two stored
    // configurations that share a name it would overwrite the first with
    // the second.
    m_library->appendLocalConfigs(configs);
}

// ---------------------------------------------------------------------------
// Applying, switching, editing, restoring

void TavoController::syncConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    m_toApply = config;
    m_slotAsked = true;
    emit slotChoiceRequested(m_library->deviceModel()->names());
}

void TavoController::chooseSlot(int slot)
{
    if (!m_slotAsked)
        return;
    m_slotAsked = false;
    if (slot < 0)
        return;
    // The chosen slot replaces the record's own index.
    TAVO_CONFIG_DATA_NODE config = m_toApply;
    config.cfgIndex = static_cast<quint16>(slot);
    m_session->write(slot, config, [this, slot, config](const OpResult &written) { onApplied(slot, config, written); });
    emit busyStarted(Busy::Loading, QCoreApplication::translate("TavoWidget", "configuration replacing"));
}

void TavoController::onApplied(int slot, const TAVO_CONFIG_DATA_NODE &config, const OpResult &written)
{
    emit busyFinished();
    if (!written.ok) {
        emit toastRequested(QCoreApplication::translate("TavoWidget", "sync cfg failed"));
        return;
    }
    ConfigListModel *device = m_library->deviceModel();
    qDebug() << slot << "set name" << config.name;
    qDebug() << "set config" << slot;
    device->setConfig(slot, config);
    showPage(DevicePage);
    device->setCurrentRow(slot);
    m_session->activate(slot, [this](const OpResult &activated) {
        if (activated.ok)
            emit toastRequested(QCoreApplication::translate("TavoWidget", "config has been executed"));
        else
            showPage(WelcomePage);
        // The applied configuration is now the keypad's: the local list is
        // rebuilt from the keypad's configurations.
        reloadLocalConfig(m_library->deviceModel()->configs());
    });
}

void TavoController::setActiveCfg(int row)
{
    // Only a row that stands for a slot is sent to the keypad.
    if (row < 0 || row >= m_library->deviceModel()->rowCount())
        return;
    m_session->activate(row, [this](const OpResult &activated) {
        if (activated.ok) {
            emit toastRequested(QCoreApplication::translate("TavoWidget", "swtich cfg success"));
            return;
        }
        emit toastRequested(QCoreApplication::translate("TavoWidget", "swtich cfg fail"));
        showPage(WelcomePage);
    });
}

void TavoController::editConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    qDebug() << "edit config";
    const int row = m_library->deviceModel()->currentRow();
    m_session->write(newConfig.cfgIndex, newConfig, [this, row, oldConfig, newConfig](const OpResult &written) {
        emit busyFinished();
        if (!written.ok) {
            m_edit->close();
            showPage(WelcomePage);
            return;
        }
        qDebug() << row << "set name" << newConfig.name;
        m_library->deviceModel()->setConfig(row, newConfig);
        emit toastRequested(QCoreApplication::translate("TavoWidget", "config has taken effect"));
        showPage(DevicePage);
        m_library->editStoredConfig(oldConfig, newConfig);
    });
    emit busyStarted(Busy::Loading, QCoreApplication::translate("TavoWidget", "synchronizing configuration"));
}

bool TavoController::writeTavoConfig(int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    return m_session->writeAndWait(slot, config);
}

void TavoController::restoreTavoConfig()
{
    m_restoreAsked = true;
    emit restoreConfirmationRequested(
        QCoreApplication::translate("TavoWidget", "Are you sure you want to restore the device to factory Settings? "
                                                  "This will erase any configuration you have made? "));
}

void TavoController::answerRestore(bool confirmed)
{
    if (!m_restoreAsked)
        return;
    m_restoreAsked = false;
    if (!confirmed)
        return;
    qDebug() << "restore tavo config";
    // The store holds the presets before the keypad is touched, whatever
    // the reset's outcome, in one write.
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    m_library->replaceStore(presets);

    m_session->reset([this](const OpResult &reset) { onRestored(reset); });
    emit busyStarted(Busy::Mask, QCoreApplication::translate("TavoWidget", "restore tavo config ......"));
}

void TavoController::onRestored(const OpResult &reset)
{
    emit busyFinished();
    if (reset.ok) {
        emit toastRequested(QCoreApplication::translate("TavoWidget", "restore success"));
        showPage(WelcomePage);
        // Opens the keypad again; the connection report starts a fresh read.
        m_watch->openNow();
        emit windowRefreshRequested();
        return;
    }
    emit messageRequested(QCoreApplication::translate(
        "TavoWidget",
        "Failed to restore factory Settings,  please check Bluetooth connected, and sure not sleep, then try again!"));
    // Polling runs while the message is up; if it has found the keypad and
    // read it meanwhile, stay on the pages it filled.
    if (!m_deviceShown)
        showPage(WelcomePage);
}

// ---------------------------------------------------------------------------
// Local configurations

void TavoController::newConfig()
{
    if (m_library->isFull()) {
        emit messageRequested(QCoreApplication::translate("TavoWidget", "the number of config cannot exceed 100"));
        return;
    }
    m_nameAsked = true;
    emit newNameRequested();
}

void TavoController::answerNewName(const QString &name)
{
    if (!m_nameAsked)
        return;
    m_nameAsked = false;
    if (name.isEmpty())
        return;
    qDebug() << "add new cfg";
    TAVO_CONFIG_DATA_NODE config;
    config.name = name;
    insertMoreConfig(config);
    editLocalConfig();
    emit windowRefreshRequested();
}

bool TavoController::isNameTaken(const QString &name) const
{
    return m_library->isNameTaken(name);
}

void TavoController::insertMoreConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    m_library->addConfig(config);
}

void TavoController::deleteConfig()
{
    const ConfigListModel *local = m_library->localModel();
    if (local->currentRow() < 0)
        return;
    m_toDelete = local->currentConfig().name;
    m_deleteAsked = true;
    emit deleteConfirmationRequested(m_toDelete);
}

void TavoController::answerDelete(bool confirmed)
{
    if (!m_deleteAsked)
        return;
    m_deleteAsked = false;
    if (confirmed)
        m_library->removeConfig(m_toDelete);
    emit windowRefreshRequested();
}

// ---------------------------------------------------------------------------
// The editor

void TavoController::editDeviceConfig()
{
    m_edit->open(true);
}

void TavoController::editLocalConfig()
{
    m_edit->open(false);
}

bool TavoController::saveEdit(const TAVO_CONFIG_DATA_NODE &edited)
{
    return m_edit->save(edited);
}

void TavoController::cancelEdit()
{
    m_edit->close();
}

bool TavoController::verifyCfgName(const QString &name)
{
    return m_edit->verifyName(name);
}
