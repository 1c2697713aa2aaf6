#pragma once

#include "model/configlistmodel.h"
#include "model/tavoconfigdatanode.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class StoredConfigs;

// The configurations the program knows: the keypad's three (deviceModel,
// current row the active slot) and those kept on the computer that the
// local page lists (localModel, current row the one on view), with the
// local store behind them.
//
// The store is read once, when the library is made, and kept in memory;
// every change is written through one place, and the local list follows
// only once the file holds it. A change whose write fails is taken back in
// memory, so that the memory and the list show what the file holds (it
// keeps its previous content: writes are atomic); the operation returns
// false, the log gets a warning with the path and the system's words, and
// storeWriteFailed tells the same. failureMessage() puts it for the user.
// Views follow the models' own signals.
class ConfigLibrary : public QObject
{
    Q_OBJECT

public:
    explicit ConfigLibrary(QObject *parent = nullptr);
    ~ConfigLibrary() override;

    ConfigListModel *deviceModel() const { return m_deviceModel; }
    ConfigListModel *localModel() const { return m_localModel; }

    // The store.
    int storedCount() const;
    // True with 100 or more stored configurations; logs the count.
    bool isFull() const;
    bool isNameTaken(const QString &name) const;
    QList<TAVO_CONFIG_DATA_NODE> storedConfigs() const;

    // Brings the device's configurations (as the keypad answered) into the
    // store and lists the stored ones that differ from them.
    bool mergeDeviceConfigs(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs);
    // The same with the merge and the file's writing on a pool thread, so
    // that the caller's thread goes on meanwhile: the store and the local
    // list change when it is done, and then finished (if given) hears what
    // mergeDeviceConfigs would have returned. Should the store change in the
    // meantime, the merge is made again on what it holds then.
    void mergeDeviceConfigsInBackground(const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs,
                                        const std::function<void(bool)> &finished = {});
    // Whether a merge of mergeDeviceConfigsInBackground or a restore of
    // restorePresetsInBackground is under way.
    bool isMerging() const { return m_merging > 0; }
    // Lists more configurations at the end of the local list, selecting
    // its first row; the store is not touched.
    void appendLocalConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs);
    // A new configuration: the first of the store and of the local list,
    // and the current row.
    bool addConfig(const TAVO_CONFIG_DATA_NODE &config);
    // An edited local configuration: row row of the local list shows it (or,
    // when that row no longer holds oldConfig's name, the first row that
    // does), and it replaces the stored one named like oldConfig (or is
    // appended).
    bool editLocalConfig(int row, const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig);
    // An edited device configuration replaces its stored copy (or is appended).
    bool editStoredConfig(const TAVO_CONFIG_DATA_NODE &oldConfig, const TAVO_CONFIG_DATA_NODE &newConfig);
    // Removes the first local row and the first stored configuration of
    // that name; the row above the removed one becomes current (the new
    // first row when the first was removed).
    bool removeConfig(const QString &name);
    // The store holds exactly these configurations.
    bool replaceStore(const QList<TAVO_CONFIG_DATA_NODE> &configs);
    // After a factory reset of the keypad: the store holds exactly the
    // presets. What it held before is kept first, beside it, as
    // "tavoLocalConfig.before-reset-<date>-<time>.json". The copy and the
    // write are made on the thread pool; the store and the local list (the
    // presets, at once) change here when they are done, and finished gets
    // whether it worked and the copy's path (empty when the store held no
    // configuration). When the copy cannot be made, nothing is replaced.
    void restorePresetsInBackground(const QList<TAVO_CONFIG_DATA_NODE> &presets,
                                    const std::function<void(bool, const QString &)> &finished);
    // A configuration that did not reach the keypad, kept as the first of
    // the local list and of the store, and the current row. It keeps its
    // name unless a stored configuration or one of taken bears it; then it
    // gets the store's derived name ("Pen-01"). Returns the name it is kept
    // under; empty when the write failed.
    QString keepConfig(const TAVO_CONFIG_DATA_NODE &config, const QSet<QString> &taken);

    // name itself when no stored configuration (and nothing in reserved)
    // bears it, else the first free name the store's rule derives from it
    // ("Pen-01").
    QString freeName(const QString &name, const QSet<QString> &reserved = {}) const;
    // Configurations brought in from outside (a file): added at the end of
    // the store and of the local list in one write, the first of them the
    // current row. Their names are the caller's business (freeName).
    bool appendConfigs(const QList<TAVO_CONFIG_DATA_NODE> &configs);

    // Why the last write failed, with the path; empty after one that
    // succeeded.
    QString lastError() const { return m_lastError; }
    // The message for the user about the last failed write: what failed
    // (already translated), the system's words, and that nothing was
    // changed on this computer.
    QString failureMessage(const QString &what) const;

signals:
    void storeWriteFailed(const QString &error);

private:
    struct MergeOutcome;
    struct RestoreOutcome;

    // The file work of a restore, on a copy of the store: keep the file
    // beside it, write the presets. Runs on any thread.
    static RestoreOutcome restoreOnCopy(const StoredConfigs &list, const QList<TAVO_CONFIG_DATA_NODE> &presets);
    // Takes the outcome into the store and the local list (or tells why
    // not); a store changed since generation has the presets written anew.
    bool takeRestore(const RestoreOutcome &outcome, const QList<TAVO_CONFIG_DATA_NODE> &presets, quint64 generation,
                     QString *keptCopy);

    // Runs work on the thread pool and done with its outcome here; counted
    // by isMerging() until done has run, and waited for on destruction.
    template <typename Outcome>
    void onPool(const std::function<Outcome()> &work, const std::function<void(const Outcome &)> &done);
    // Writes the store; when that fails, the memory goes back to previous,
    // which the file still holds.
    bool write(const StoredConfigs &previous);
    // Records why the file could not be written (failureMessage tells it),
    // logs it after what and tells storeWriteFailed.
    void writeFailed(const char *what, const QString &error, const QString &reason);
    void onMerged(const MergeOutcome &outcome, const QList<TAVO_CONFIG_DATA_NODE> &deviceConfigs, quint64 generation,
                  const std::function<void(bool)> &finished);

    std::unique_ptr<StoredConfigs> m_stored;
    ConfigListModel *m_deviceModel = nullptr;
    ConfigListModel *m_localModel = nullptr;
    QString m_lastError;
    QString m_lastReason;
    // Counts the changes of the store, so that a merge made on a copy knows
    // whether it still applies.
    quint64 m_generation = 0;
    int m_merging = 0;
    QList<QFuture<void>> m_poolTasks;
};
