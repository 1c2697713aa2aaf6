#include "controller/configlibrary.h"

#include "store/json.h"
#include "store/storedconfigs.h"

#include <QDebug>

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
    QList<TAVO_CONFIG_DATA_NODE> localConfigs;
    const bool changed = m_stored->merge(deviceConfigs, localConfigs);
    // The list is the store's own records, as the merge left them.
    m_localModel->setConfigs(localConfigs, localConfigs.isEmpty() ? -1 : 0);
    return changed ? write() : true;
}

void ConfigLibrary::appendLocalConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    m_localModel->appendConfigs(configs);
    if (!configs.isEmpty())
        m_localModel->setCurrentRow(0);
}

bool ConfigLibrary::addConfig(const TAVO_CONFIG_DATA_NODE &config)
{
    m_localModel->insertConfig(0, config);
    m_localModel->setCurrentRow(0);
    m_stored->put(config, StoredConfigs::Place::Front);
    return write();
}

bool ConfigLibrary::editLocalConfig(int row, const TAVO_CONFIG_DATA_NODE &oldConfig,
                                    const TAVO_CONFIG_DATA_NODE &newConfig)
{
    // The list may have been read anew since the edit began: then the row
    // of that name is the one edited.
    if (m_localModel->config(row).name != oldConfig.name)
        row = m_localModel->indexOfName(oldConfig.name);
    m_localModel->setConfig(row, newConfig);
    return editStoredConfig(oldConfig, newConfig);
}

bool ConfigLibrary::editStoredConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    m_stored->edit(oldConfig, newConfig);
    return write();
}

bool ConfigLibrary::removeConfig(const QString &name)
{
    const int previous = m_localModel->currentRow();
    const int removed = m_localModel->indexOfName(name);
    m_localModel->removeConfig(removed);
    int next = removed >= 0 ? removed : previous;
    if (next > 0)
        --next;
    if (next >= 0 && next < m_localModel->rowCount())
        m_localModel->setCurrentRow(next);

    m_stored->remove(name);
    return write();
}

bool ConfigLibrary::replaceStore(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    m_stored->replaceAll(configs);
    return write();
}

QString ConfigLibrary::freeName(const QString &name, const QSet<QString> &reserved) const
{
    return m_stored->freeName(name, reserved);
}

bool ConfigLibrary::appendConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    if (configs.isEmpty())
        return true;
    const int first = m_localModel->rowCount();
    m_localModel->appendConfigs(configs);
    m_localModel->setCurrentRow(first);
    for (const TAVO_CONFIG_DATA_NODE &config : configs)
        m_stored->put(config, StoredConfigs::Place::End);
    return write();
}

bool ConfigLibrary::write()
{
    QString error;
    if (Json::saveArray(m_stored->array(), &error)) {
        m_lastError.clear();
        return true;
    }
    m_lastError = error;
    emit storeWriteFailed(error);
    return false;
}
