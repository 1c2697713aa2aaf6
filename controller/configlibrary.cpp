#include "controller/configlibrary.h"

#include "store/json.h"
#include "store/storedconfigs.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>

struct ConfigLibrary::MergeOutcome
{
    QJsonArray list;
    QList<TAVO_CONFIG_DATA_NODE> localConfigs;
    bool changed = false;
    bool written = false;
    QString error;
};

ConfigLibrary::ConfigLibrary(QObject *parent)
    : QObject(parent), m_stored(std::make_unique<StoredConfigs>(Json::loadArray())),
      m_deviceModel(new ConfigListModel(this)), m_localModel(new ConfigListModel(this))
{}

ConfigLibrary::~ConfigLibrary()
{
    // A merge still writing would write after the program (or a test) has
    // gone on to another file.
    for (QFuture<void> &task : m_mergeTasks)
        task.waitForFinished();
}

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

void ConfigLibrary::mergeDeviceConfigsInBackground(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs,
                                                   const std::function<void(bool)> &finished)
{
    ++m_merging;
    const quint64 generation = m_generation;
    const QJsonArray list = m_stored->array();
    auto *watcher = new QFutureWatcher<MergeOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [=] {
        watcher->deleteLater();
        onMerged(watcher->result(), deviceConfigs, generation, finished);
    });
    const QFuture<MergeOutcome> task = QtConcurrent::run([list, deviceConfigs] {
        MergeOutcome outcome;
        StoredConfigs stored(list);
        outcome.changed = stored.merge(deviceConfigs, outcome.localConfigs);
        outcome.list = stored.array();
        if (outcome.changed)
            outcome.written = Json::saveArray(outcome.list, &outcome.error);
        return outcome;
    });
    watcher->setFuture(task);
    m_mergeTasks.erase(std::remove_if(m_mergeTasks.begin(), m_mergeTasks.end(),
                                      [](const QFuture<void> &done) { return done.isFinished(); }),
                       m_mergeTasks.end());
    m_mergeTasks.append(task);
}

void ConfigLibrary::onMerged(const MergeOutcome &outcome, const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs,
                             quint64 generation, const std::function<void(bool)> &finished)
{
    --m_merging;
    bool ok = true;
    if (generation != m_generation) {
        // The store changed while the copy was merged (and the copy may have
        // been written over that change): merge what the store holds now.
        ok = mergeDeviceConfigs(deviceConfigs);
    } else {
        *m_stored = StoredConfigs(outcome.list);
        ++m_generation;
        m_localModel->setConfigs(outcome.localConfigs, outcome.localConfigs.isEmpty() ? -1 : 0);
        if (outcome.changed)
            ok = noteWrite(outcome.written, outcome.error);
    }
    if (finished)
        finished(ok);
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

bool ConfigLibrary::write()
{
    ++m_generation;
    QString error;
    const bool written = Json::saveArray(m_stored->array(), &error);
    return noteWrite(written, error);
}

bool ConfigLibrary::noteWrite(bool written, const QString &error)
{
    if (written) {
        m_lastError.clear();
        return true;
    }
    m_lastError = error;
    emit storeWriteFailed(error);
    return false;
}
