#include "controller/tavocontroller.h"

#include "controller/configlibrary.h"
#include "controller/configorder.h"
#include "controller/configtransfer.h"
#include "controller/devicesession.h"
#include "controller/editflow.h"
#include "controller/keypadwatch.h"
#include "device/bluehiddev.h"
#include "store/defaultconfigdata.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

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

void TavoController::atNextTurn(const std::function<void()> &step)
{
    // A timer of its own: QTimer::singleShot(0, ...) would be a queued call,
    // run in the same turn as the painting it is meant to let through.
    auto *turn = new QTimer(this);
    turn->setSingleShot(true);
    turn->setInterval(0);
    connect(turn, &QTimer::timeout, this, [turn, step] {
        turn->deleteLater();
        step();
    });
    turn->start();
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
        // The pages come into view at the next turn: filling them and
        // painting them in one go held the window still for a noticeable
        // moment. By then the keypad may be gone again, with the welcome
        // page back in its waiting state. Asked for first, so that a message
        // about the local list comes over the pages.
        QTimer::singleShot(0, this, [this] {
            if (m_deviceShown && m_page == WelcomePage)
                showPage(DevicePage);
        });
        reloadLocalConfig(read.configs);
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
    m_library->mergeDeviceConfigsInBackground(deviceConfigs, [this](bool saved) {
        if (!saved)
            reportStoreFailure(QCoreApplication::translate(
                "TavoWidget", "The keypad's configurations could not be saved in the local list."));
    });
}

void TavoController::reportStoreFailure(const QString &what)
{
    emit messageRequested(m_library->failureMessage(what));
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
    applyToSlot(slot, m_toApply);
}

void TavoController::applyToSlot(int slot, const TAVO_CONFIG_DATA_NODE &toApply)
{
    // The chosen slot replaces the record's own index.
    TAVO_CONFIG_DATA_NODE config = toApply;
    config.cfgIndex = static_cast<quint16>(slot);
    writeApplied(slot, config);
}

void TavoController::writeApplied(int slot, const TAVO_CONFIG_DATA_NODE &config)
{
    m_session->write(slot, config, [this, slot, config](const OpResult &written) { onApplied(slot, config, written); });
    emit busyStarted(Busy::Loading, QCoreApplication::translate("TavoWidget", "configuration replacing"));
}

void TavoController::onApplied(int slot, const TAVO_CONFIG_DATA_NODE &config, const OpResult &written)
{
    emit busyFinished();
    if (!written.ok) {
        // Told before the toast, which a window shows for a second.
        emit applyFinished(slot, false, false);
        emit toastRequested(QCoreApplication::translate("TavoWidget", "sync cfg failed"));
        return;
    }
    ConfigListModel *device = m_library->deviceModel();
    qDebug() << slot << "set name" << config.name;
    qDebug() << "set config" << slot;
    device->setConfig(slot, config);
    showPage(DevicePage);
    device->setCurrentRow(slot);
    m_session->activate(slot, [this, slot, config](const OpResult &activated) {
        // The applied configuration is now the keypad's: the local list is
        // rebuilt from the keypad's configurations. Done before the toast,
        // which a window shows for a second, so that whoever waits for the
        // outcome finds the list up to date.
        reloadLocalConfig(m_library->deviceModel()->configs());
        emit applyFinished(slot, true, activated.ok);
        if (activated.ok) {
            // Read back while the toast is on view.
            verifyWritten(Written::Applied, slot, config);
            emit toastRequested(QCoreApplication::translate("TavoWidget", "config has been executed"));
        } else {
            showPage(WelcomePage);
        }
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
    writeEdited(m_library->deviceModel()->currentRow(), oldConfig, newConfig);
}

void TavoController::writeEdited(int row, const TAVO_CONFIG_DATA_NODE &oldConfig,
                                 const TAVO_CONFIG_DATA_NODE &newConfig)
{
    m_session->write(newConfig.cfgIndex, newConfig, [this, row, oldConfig, newConfig](const OpResult &written) {
        onEdited(row, oldConfig, newConfig, written);
    });
    emit busyStarted(Busy::Loading, QCoreApplication::translate("TavoWidget", "synchronizing configuration"));
}

void TavoController::onEdited(int row, const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig,
                              const OpResult &written)
{
    emit busyFinished();
    if (!written.ok) {
        m_edit->close();
        showPage(WelcomePage);
        keepUnwritten(newConfig);
        return;
    }
    // Read back while the toast is on view.
    verifyWritten(Written::Edited, newConfig.cfgIndex, newConfig);
    qDebug() << row << "set name" << newConfig.name;
    m_library->deviceModel()->setConfig(row, newConfig);
    emit toastRequested(QCoreApplication::translate("TavoWidget", "config has taken effect"));
    showPage(DevicePage);
    if (!m_library->editStoredConfig(oldConfig, newConfig))
        reportStoreFailure(QCoreApplication::translate(
            "TavoWidget", "The edited configuration is on the keypad, but its copy could not be saved."));
}

void TavoController::keepUnwritten(const TAVO_CONFIG_DATA_NODE &config)
{
    // The slot may hold the new name by now, or still the old one: the copy
    // bears neither, nor any other the keypad shows, so that the next read
    // of the keypad leaves it under the name the user is told.
    const QStringList onKeypad = m_library->deviceModel()->names();
    QSet<QString> taken(onKeypad.cbegin(), onKeypad.cend());
    taken.insert(config.name);
    const QString keptAs = m_library->keepConfig(config, taken);
    if (keptAs.isEmpty()) {
        reportStoreFailure(QCoreApplication::translate("TavoWidget", "“%1” was not written to the keypad and could "
                                                                     "not be kept in the local list either.")
                               .arg(config.name));
        return;
    }
    qDebug() << "not written to the keypad, kept in the local list as" << keptAs;
    emit messageRequested(QCoreApplication::translate(
                              "TavoWidget", "“%1” was not written to the keypad. It is kept in the local list as “%2”.")
                              .arg(config.name, keptAs));
}

void TavoController::verifyWritten(Written kind, int slot, const TAVO_CONFIG_DATA_NODE &sent)
{
    // Queued behind the write like any request, and read while nothing
    // waits for it: a keypad that dropped a frame says nothing of it.
    m_session->readSlot(slot, [this, kind, slot, sent](const ReadResult &read) {
        if (!read.ok || read.configs.isEmpty()) {
            qDebug().noquote() << QStringLiteral("verify slot %1: not read back").arg(slot);
            return;
        }
        const TAVO_CONFIG_DATA_NODE stored = read.configs.first();
        const QList<int> rows = BlueHidDev::differingRows(sent, stored);
        if (rows.isEmpty()) {
            qDebug().noquote() << QStringLiteral("verify slot %1: same").arg(slot);
            return;
        }
        QStringList numbers;
        for (int row : rows)
            numbers << QString::number(row);
        qDebug().noquote()
            << QStringLiteral("verify slot %1: differs at rows %2").arg(slot).arg(numbers.join(QStringLiteral(", ")));
        // Lost meanwhile: the next read shows what the keypad holds.
        if (!m_deviceShown)
            return;
        m_rewrite = Rewrite{kind, slot, sent, stored};
        m_rewriteAsked = true;
        emit rewriteConfirmationRequested(
            QCoreApplication::translate("TavoWidget",
                                        "Slot %1 of the keypad (“%2”) does not hold everything that was written. "
                                        "Write it again?")
                .arg(slot + 1)
                .arg(sent.name));
    });
}

void TavoController::answerRewrite(bool confirmed)
{
    if (!m_rewriteAsked)
        return;
    m_rewriteAsked = false;
    const Rewrite rewrite = m_rewrite;
    m_rewrite = Rewrite();
    if (confirmed) {
        qDebug() << "write slot" << rewrite.slot << "again";
        if (rewrite.kind == Written::Applied)
            writeApplied(rewrite.slot, rewrite.sent);
        else
            writeEdited(rewrite.slot, rewrite.sent, rewrite.sent);
        return;
    }
    // Left as it is: the device page shows what the slot holds, and what was
    // meant for it stays in the local list.
    ConfigListModel *device = m_library->deviceModel();
    device->setConfig(rewrite.slot, rewrite.stored);
    reloadLocalConfig(device->configs());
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
    restoreConfirmed();
}

void TavoController::restoreConfirmed()
{
    qDebug() << "restore tavo config";
    // The local list stays as it is until the keypad has been reset.
    m_session->reset([this](const OpResult &reset) { onRestored(reset); });
    emit busyStarted(Busy::Mask, QCoreApplication::translate("TavoWidget", "restore tavo config ......"));
}

void TavoController::onRestored(const OpResult &reset)
{
    emit busyFinished();
    if (reset.ok) {
        // The veil goes and the welcome page comes in this turn of the event
        // loop. Replacing the local list (two files written, the list made
        // anew) waits for the next turn, and what follows it for the one
        // after: the window is painted and takes input in between.
        showPage(WelcomePage);
        atNextTurn([this] { restorePresetsAndReopen(); });
        return;
    }
    // Told before the message, which a window shows.
    emit restoreFinished(false);
    emit messageRequested(QCoreApplication::translate(
        "TavoWidget",
        "Failed to restore factory Settings,  please check Bluetooth connected, and sure not sleep, then try again!"));
    // Polling runs while the message is up; if it has found the keypad and
    // read it meanwhile, stay on the pages it filled.
    if (!m_deviceShown)
        showPage(WelcomePage);
}

void TavoController::restorePresetsAndReopen()
{
    QList<TAVO_CONFIG_DATA_NODE> presets;
    DefaultConfigData::defaultConfigs(presets);
    // The old list is kept and the presets written on the pool: two files
    // written to the disk would hold the window still for a frame or more.
    m_library->restorePresetsInBackground(presets, [this](bool restored, const QString &keptCopy) {
        const QString told = restoreMessage(restored, keptCopy);
        // Told once the store holds the presets, before the toast or the
        // message, which a window shows.
        emit restoreFinished(true);
        // Opens the keypad again; the connection report starts a fresh read.
        m_watch->openNow();
        atNextTurn([this, told] {
            emit windowRefreshRequested();
            // Told once the keypad is being opened again: a message the user
            // leaves open does not hold the fresh read back.
            if (told.isEmpty())
                emit toastRequested(QCoreApplication::translate("TavoWidget", "restore success"));
            else
                emit messageRequested(told);
        });
    });
}

QString TavoController::restoreMessage(bool restored, const QString &keptCopy) const
{
    if (!restored) {
        return m_library->failureMessage(QCoreApplication::translate(
            "TavoWidget", "The keypad was reset, but the local list could not be replaced by the presets."));
    }
    if (keptCopy.isEmpty())
        return QString();
    // A toast is gone after a second: the name of the copy needs a message
    // the user closes. A file name has no place to wrap, so it goes on two
    // lines, after its first dot.
    const QString name = QFileInfo(keptCopy).fileName();
    const int dot = name.indexOf(QLatin1Char('.')) + 1;
    return QCoreApplication::translate("TavoWidget", "Factory settings restored; the previous local list is kept as") +
           QStringLiteral("\\n") + name.left(dot) + QStringLiteral("\\n") + name.mid(dot);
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
    if (!insertMoreConfig(config)) {
        reportStoreFailure(
            QCoreApplication::translate("TavoWidget", "The new configuration “%1” could not be saved.").arg(name));
        return;
    }
    editLocalConfig();
    emit windowRefreshRequested();
}

bool TavoController::isNameTaken(const QString &name) const
{
    return m_library->isNameTaken(name);
}

bool TavoController::insertMoreConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    return m_library->addConfig(config);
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
    if (confirmed && !m_library->removeConfig(m_toDelete))
        reportStoreFailure(QCoreApplication::translate("TavoWidget", "“%1” could not be deleted.").arg(m_toDelete));
    emit windowRefreshRequested();
}

void TavoController::importConfigs(const QString &path)
{
    const ConfigTransfer::ImportReport report = ConfigTransfer::importFile(m_library, path);
    qDebug() << "import" << path << ":" << ConfigTransfer::summary(report, false);
    emit windowRefreshRequested();
    if (report.isComplete()) {
        emit toastRequested(ConfigTransfer::summary(report, true));
        return;
    }
    // The summary first, then what was left out and why: the message has
    // room for two more lines, the first reason and "…" when there are
    // more (the summary counts them).
    QStringList lines{ConfigTransfer::summary(report, true)};
    if (report.error.isEmpty()) {
        ConfigTransfer::ImportReport leftOut = report;
        leftOut.entries.clear();
        leftOut.writeError.clear();
        for (const ConfigTransfer::ImportEntry &entry : report.entries) {
            if (entry.outcome == ConfigTransfer::ImportEntry::Outcome::Invalid ||
                entry.outcome == ConfigTransfer::ImportEntry::Outcome::ListFull)
                leftOut.entries.append(entry);
        }
        const QStringList reasons = ConfigTransfer::describe(leftOut, true);
        if (reasons.size() <= 2)
            lines += reasons;
        else
            lines << reasons.first() << QStringLiteral("…");
    }
    emit messageRequested(lines.join(QLatin1Char('\n')));
}

void TavoController::exportCurrentConfig(const QString &path)
{
    const ConfigListModel *local = m_library->localModel();
    if (local->currentRow() < 0)
        return;
    ConfigFile::Message error;
    const int count = ConfigTransfer::exportConfigs(m_library, {local->currentConfig().name}, false, path, &error);
    if (count < 0) {
        qDebug() << "export to" << path << "failed:" << error.english();
        emit messageRequested(error.translated());
        return;
    }
    qDebug() << "exported" << count << "to" << path;
    emit toastRequested(ConfigTransfer::exported(count, true));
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
