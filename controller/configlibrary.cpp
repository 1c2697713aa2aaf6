#include "controller/configlibrary.h"

#include "model/apppaths.h"
#include "store/json.h"
#include "store/storedconfigs.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>

ConfigLibrary::ConfigLibrary(QObject *parent)
    : QObject(parent), m_stored(std::make_unique<StoredConfigs>(Json::loadArray())),
      m_deviceModel(new ConfigListModel(this)), m_localModel(new ConfigListModel(this))
{}

ConfigLibrary::~ConfigLibrary() = default;

int ConfigLibrary::storedCount() const
{
    return m_stored->count();
}

bool ConfigLibrary::isFull() const
{
    const int count = m_stored->count();
    qDebug() << "config num" << count;
    return count >= Json::kCapacity;
}

bool ConfigLibrary::isNameTaken(const QString &name) const
{
    return m_stored->contains(name);
}

QList<TAVO_CONFIG_DATA_NODE> ConfigLibrary::storedConfigs() const
{
    return m_stored->configs();
}

bool ConfigLibrary::mergeDeviceConfigs(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs)
{
    const Undo undo = undoPoint();
    QList<TAVO_CONFIG_DATA_NODE> localConfigs;
    const bool changed = m_stored->merge(deviceConfigs, localConfigs);
    // The list is the store's own records, as the merge left them.
    m_localModel->setConfigs(localConfigs, localConfigs.isEmpty() ? -1 : 0);
    if (!changed || write(undo))
        return true;
    // The file holds the list as it was before the merge: the local page
    // lists what it holds, but for what the keypad holds as it is, and
    // stays on the configuration it was on where that is still listed.
    QList<TAVO_CONFIG_DATA_NODE> stored;
    for (const TAVO_CONFIG_DATA_NODE &config : m_stored->configs()) {
        const bool onKeypad =
            std::any_of(deviceConfigs.cbegin(), deviceConfigs.cend(), [&config](const TAVO_CONFIG_DATA_NODE &device) {
                return device.name == config.name && Json::isSameConfig(device, config);
            });
        if (!onKeypad)
            stored << config;
    }
    const QString current = undo.currentRow >= 0 ? undo.listed.value(undo.currentRow).name : QString();
    int row = stored.isEmpty() ? -1 : 0;
    for (int i = 0; i < stored.size(); ++i) {
        if (stored.at(i).name == current) {
            row = i;
            break;
        }
    }
    m_localModel->setConfigs(stored, row);
    return false;
}

void ConfigLibrary::appendLocalConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    m_localModel->appendConfigs(configs);
    if (!configs.isEmpty())
        m_localModel->setCurrentRow(0);
}

bool ConfigLibrary::addConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    const Undo undo = undoPoint();
    m_localModel->insertConfig(0, config);
    m_localModel->setCurrentRow(0);
    m_stored->put(config, StoredConfigs::Place::Front);
    return write(undo);
}

bool ConfigLibrary::editLocalConfig(int row, const TAVO_CONFIG_DATA_NODE &oldConfig,
                                    const TAVO_CONFIG_DATA_NODE &newConfig)
{
    const Undo undo = undoPoint();
    // The list may have been read anew since the edit began: then the row
    // of that name is the one edited.
    if (m_localModel->config(row).name != oldConfig.name)
        row = m_localModel->indexOfName(oldConfig.name);
    m_localModel->setConfig(row, newConfig);
    m_stored->edit(oldConfig, newConfig);
    return write(undo);
}

bool ConfigLibrary::editStoredConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    const Undo undo = undoPoint(false);
    m_stored->edit(oldConfig, newConfig);
    return write(undo);
}

bool ConfigLibrary::removeConfig(const QString &name)
{
    const Undo undo = undoPoint();
    const int previous = m_localModel->currentRow();
    const int removed = m_localModel->indexOfName(name);
    m_localModel->removeConfig(removed);
    int next = removed >= 0 ? removed : previous;
    if (next > 0)
        --next;
    if (next >= 0 && next < m_localModel->rowCount())
        m_localModel->setCurrentRow(next);

    m_stored->remove(name);
    return write(undo);
}

bool ConfigLibrary::replaceStore(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    const Undo undo = undoPoint(false);
    m_stored->replaceAll(configs);
    return write(undo);
}

bool ConfigLibrary::restorePresets(const QList<TAVO_CONFIG_DATA_NODE> &presets, QString *keptCopy)
{
    keptCopy->clear();
    QString copy;
    QString error;
    QString reason;
    if (!Json::keepCopy(QStringLiteral("before-reset"), m_stored->array(), &copy, &error, &reason)) {
        m_lastError = error;
        m_lastReason = reason;
        qWarning().noquote() << "local configurations not replaced by the presets:" << error;
        emit storeWriteFailed(error);
        return false;
    }
    if (!copy.isEmpty())
        qDebug() << "local configurations kept as" << copy;
    if (!replaceStore(presets))
        return false;
    *keptCopy = copy;
    return true;
}

QString ConfigLibrary::keepConfig(const TAVO_CONFIG_DATA_NODE &config, const QSet<QString> &taken)
{
    TAVO_CONFIG_DATA_NODE kept = config;
    kept.name = m_stored->freeName(config.name, taken);
    // Like a new configuration, but even a full store takes it: the user's
    // work is not dropped for want of room.
    return addConfig(kept) ? kept.name : QString();
}

QString ConfigLibrary::failureMessage(const QString &what) const
{
    // The texts keep the main window's translation context. "\n" (a
    // backslash and an n) starts a line of its own in a message box.
    QString message = what;
    if (!m_lastReason.isEmpty())
        message += QStringLiteral("\\n") + m_lastReason;
    return message + QStringLiteral("\\n") +
           QCoreApplication::translate("TavoWidget", "Nothing was changed on this computer.");
}

ConfigLibrary::Undo ConfigLibrary::undoPoint(bool withList) const
{
    Undo undo;
    undo.stored = m_stored->array();
    undo.hasList = withList;
    if (withList) {
        undo.listed = m_localModel->configs();
        undo.currentRow = m_localModel->currentRow();
    }
    return undo;
}

bool ConfigLibrary::write(const Undo &undo)
{
    QString error;
    QString reason;
    if (Json::saveArray(m_stored->array(), &error, &reason)) {
        m_lastError.clear();
        m_lastReason.clear();
        return true;
    }
    m_lastError = error;
    m_lastReason = reason;
    qWarning().noquote() << "local configurations not saved:" << error;
    // The file keeps what it held; so do the memory and the list on view.
    m_stored = std::make_unique<StoredConfigs>(undo.stored);
    if (undo.hasList)
        m_localModel->setConfigs(undo.listed, undo.currentRow);
    emit storeWriteFailed(error);
    return false;
}
