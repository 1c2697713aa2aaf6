#include "controller/configlibrary.h"

#include "model/apppaths.h"
#include "store/json.h"
#include "store/storedconfigs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>

struct ConfigLibrary::MergeOutcome
{
    StoredConfigs list;
    QList<TAVO_CONFIG_DATA_NODE> localConfigs;
    bool changed = false;
    bool written = false;
    QString error;
};

struct ConfigLibrary::RestoreOutcome
{
    StoredConfigs list;
    bool kept = false;
    bool written = false;
    QString copy;
    QString error;
    QString reason;
};

ConfigLibrary::ConfigLibrary(QObject *parent)
    : QObject(parent), m_stored(std::make_unique<StoredConfigs>(Json::loadArray())),
      m_deviceModel(new ConfigListModel(this)), m_localModel(new ConfigListModel(this))
{}

ConfigLibrary::~ConfigLibrary()
{
    // A merge still writing would write after the program (or a test) has
    // gone on to another file.
    for (QFuture<void> &task : m_poolTasks)
        task.waitForFinished();
}

template <typename Outcome>
void ConfigLibrary::onPool(const std::function<Outcome()> &work, const std::function<void(const Outcome &)> &done)
{
    ++m_merging;
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done] {
        watcher->deleteLater();
        --m_merging;
        done(watcher->result());
    });
    const QFuture<Outcome> task = QtConcurrent::run(work);
    watcher->setFuture(task);
    m_poolTasks.erase(std::remove_if(m_poolTasks.begin(), m_poolTasks.end(),
                                     [](const QFuture<void> &finished) { return finished.isFinished(); }),
                      m_poolTasks.end());
    m_poolTasks.append(task);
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
    const StoredConfigs previous = *m_stored;
    const QString current = m_localModel->currentConfig().name;
    QList<TAVO_CONFIG_DATA_NODE> localConfigs;
    const bool changed = m_stored->merge(deviceConfigs, localConfigs);
    if (!changed || write(previous)) {
        // The list is the store's own records, as the merge left them.
        m_localModel->setConfigs(localConfigs, localConfigs.isEmpty() ? -1 : 0);
        return true;
    }
    // The file holds the list as it was before the merge: the local page
    // lists what it holds, but for what the keypad holds as it is, and
    // stays on the configuration it was on where that is still listed.
    QList<TAVO_CONFIG_DATA_NODE> listed;
    for (const TAVO_CONFIG_DATA_NODE &config : m_stored->configs()) {
        const bool onKeypad =
            std::any_of(deviceConfigs.cbegin(), deviceConfigs.cend(), [&config](const TAVO_CONFIG_DATA_NODE &device) {
                return device.name == config.name && Json::isSameConfig(device, config);
            });
        if (!onKeypad)
            listed << config;
    }
    int row = listed.isEmpty() ? -1 : 0;
    for (int i = 0; i < listed.size(); ++i) {
        if (listed.at(i).name == current) {
            row = i;
            break;
        }
    }
    m_localModel->setConfigs(listed, row);
    return false;
}

void ConfigLibrary::mergeDeviceConfigsInBackground(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs,
                                                   const std::function<void(bool)> &finished)
{
    const quint64 generation = m_generation;
    const StoredConfigs list = *m_stored;
    onPool<MergeOutcome>(
        [list, deviceConfigs] {
            MergeOutcome outcome;
            outcome.list = list;
            outcome.changed = outcome.list.merge(deviceConfigs, outcome.localConfigs);
            if (outcome.changed)
                outcome.written = Json::saveArray(outcome.list.array(), &outcome.error);
            return outcome;
        },
        [this, deviceConfigs, generation, finished](const MergeOutcome &outcome) {
            onMerged(outcome, deviceConfigs, generation, finished);
        });
}

void ConfigLibrary::onMerged(const MergeOutcome &outcome, const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs,
                             quint64 generation, const std::function<void(bool)> &finished)
{
    bool ok = true;
    if (generation != m_generation) {
        // The store changed while the copy was merged (and the copy may have
        // been written over that change): merge what the store holds now.
        ok = mergeDeviceConfigs(deviceConfigs);
    } else if (outcome.changed && !outcome.written) {
        // The file still holds what it held, and so does the store: the
        // merge made here says why and lists what the file holds.
        ok = mergeDeviceConfigs(deviceConfigs);
    } else {
        *m_stored = outcome.list;
        ++m_generation;
        m_localModel->setConfigs(outcome.localConfigs, outcome.localConfigs.isEmpty() ? -1 : 0);
        if (outcome.changed) {
            m_lastError.clear();
            m_lastReason.clear();
        }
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
    const StoredConfigs previous = *m_stored;
    m_stored->put(config, StoredConfigs::Place::Front);
    if (!write(previous))
        return false;
    m_localModel->insertConfig(0, config);
    m_localModel->setCurrentRow(0);
    return true;
}

bool ConfigLibrary::editLocalConfig(int row, const TAVO_CONFIG_DATA_NODE &oldConfig,
                                    const TAVO_CONFIG_DATA_NODE &newConfig)
{
    const StoredConfigs previous = *m_stored;
    m_stored->edit(oldConfig, newConfig);
    if (!write(previous))
        return false;
    // The list may have been read anew since the edit began: then the row
    // of that name is the one edited.
    if (m_localModel->config(row).name != oldConfig.name)
        row = m_localModel->indexOfName(oldConfig.name);
    m_localModel->setConfig(row, newConfig);
    return true;
}

bool ConfigLibrary::editStoredConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig)
{
    const StoredConfigs previous = *m_stored;
    m_stored->edit(oldConfig, newConfig);
    return write(previous);
}

bool ConfigLibrary::removeConfig(const QString &name)
{
    const StoredConfigs previous = *m_stored;
    m_stored->remove(name);
    if (!write(previous))
        return false;

    const int current = m_localModel->currentRow();
    const int removed = m_localModel->indexOfName(name);
    m_localModel->removeConfig(removed);
    int next = removed >= 0 ? removed : current;
    if (next > 0)
        --next;
    if (next >= 0 && next < m_localModel->rowCount())
        m_localModel->setCurrentRow(next);
    return true;
}

bool ConfigLibrary::replaceStore(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    const StoredConfigs previous = *m_stored;
    m_stored->replaceAll(configs);
    return write(previous);
}

ConfigLibrary::RestoreOutcome ConfigLibrary::restoreOnCopy(const StoredConfigs &list,
                                                           const QList<TAVO_CONFIG_DATA_NODE> &presets)
{
    RestoreOutcome outcome;
    if (!Json::keepCopy(QStringLiteral("before-reset"), list.array(), &outcome.copy, &outcome.error, &outcome.reason))
        return outcome;
    outcome.kept = true;
    outcome.list.replaceAll(presets);
    outcome.written = Json::saveArray(outcome.list.array(), &outcome.error, &outcome.reason);
    return outcome;
}

bool ConfigLibrary::takeRestore(const RestoreOutcome &outcome, const QList<TAVO_CONFIG_DATA_NODE> &presets,
                                quint64 generation, QString *keptCopy)
{
    keptCopy->clear();
    if (!outcome.kept) {
        writeFailed("local configurations not replaced by the presets:", outcome.error, outcome.reason);
        return false;
    }
    if (!outcome.copy.isEmpty())
        qDebug() << "local configurations kept as" << outcome.copy;
    if (generation != m_generation) {
        // The store changed while the file was kept: the presets go over
        // what it holds now.
        if (!replaceStore(presets))
            return false;
    } else if (!outcome.written) {
        writeFailed("local configurations not saved:", outcome.error, outcome.reason);
        return false;
    } else {
        *m_stored = outcome.list;
        ++m_generation;
        m_lastError.clear();
        m_lastReason.clear();
    }
    // The keypad has just been reset: none of the presets is known to be on
    // it yet, so the local list shows them all until the next read merges.
    m_localModel->setConfigs(presets, presets.isEmpty() ? -1 : 0);
    *keptCopy = outcome.copy;
    return true;
}

void ConfigLibrary::restorePresetsInBackground(const QList<TAVO_CONFIG_DATA_NODE> &presets,
                                               const std::function<void(bool, const QString &)> &finished)
{
    const quint64 generation = m_generation;
    const StoredConfigs list = *m_stored;
    onPool<RestoreOutcome>([list, presets] { return restoreOnCopy(list, presets); },
                           [this, presets, generation, finished](const RestoreOutcome &outcome) {
                               QString keptCopy;
                               const bool ok = takeRestore(outcome, presets, generation, &keptCopy);
                               if (finished)
                                   finished(ok, keptCopy);
                           });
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

QString ConfigLibrary::freeName(const QString &name, const QSet<QString> &reserved) const
{
    return m_stored->freeName(name, reserved);
}

bool ConfigLibrary::appendConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs)
{
    if (configs.isEmpty())
        return true;
    const StoredConfigs previous = *m_stored;
    for (const TAVO_CONFIG_DATA_NODE &config : configs)
        m_stored->put(config, StoredConfigs::Place::End);
    if (!write(previous))
        return false;
    const int first = m_localModel->rowCount();
    m_localModel->appendConfigs(configs);
    m_localModel->setCurrentRow(first);
    return true;
}

bool ConfigLibrary::write(const StoredConfigs &previous)
{
    ++m_generation;
    QString error;
    QString reason;
    if (Json::saveArray(m_stored->array(), &error, &reason)) {
        m_lastError.clear();
        m_lastReason.clear();
        return true;
    }
    // The file keeps what it held; so does the memory. The lists change
    // only after a write that succeeded.
    m_stored = std::make_unique<StoredConfigs>(previous);
    writeFailed("local configurations not saved:", error, reason);
    return false;
}

void ConfigLibrary::writeFailed(const char *what, const QString &error, const QString &reason)
{
    m_lastError = error;
    m_lastReason = reason;
    qWarning().noquote() << what << error;
    emit storeWriteFailed(error);
}
