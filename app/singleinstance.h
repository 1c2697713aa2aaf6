#pragma once

#include "app/instancechannel.h"

#include <QLockFile>
#include <QString>

#include <memory>

// One running instance per user. The first start takes a lock file in the
// user's runtime folder and listens on a local socket beside it; a second
// start finds the lock held and hands over through that socket: the running
// instance brings its window forward, the second start ends.
//
// Nothing a dead instance left behind blocks a start: the lock names its
// process, and a lock whose process is gone (or is another program now) is
// taken over; the socket is made anew. Other users have runtime folders of
// their own, and so does root.
class SingleInstance
{
public:
    enum class Role {
        // This start runs the program.
        First,
        // Another instance of this user runs: hand over and end.
        Second,
        // No lock could be had (no usable runtime folder): run unguarded.
        Unguarded,
    };

    // folder: where the lock and the socket live; empty for the user's
    // runtime folder.
    explicit SingleInstance(const QString &folder = QString());
    ~SingleInstance();

    // Tries to become the first instance; can be asked again.
    Role acquire();
    Role role() const { return m_role; }

    // The second start's part: asks the running instance to come forward.
    // False when it did not answer within timeoutMs.
    bool handOver(int timeoutMs = 5000);

    // The first instance's end of the line to later starts.
    InstanceChannel &channel() { return m_channel; }

    QString lockPath() const;
    QString serverName() const;
    // The process holding the lock (0 when unknown).
    qint64 holderPid() const;

    // The user's runtime folder, or a private folder in the temporary
    // folder where there is none; empty when neither can be trusted.
    static QString defaultFolder();

private:
    // A lock file younger than this may still be being written.
    static constexpr qint64 kFreshLockMs = 2000;

    bool removeBrokenLock();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    InstanceChannel m_channel;
    Role m_role = Role::Unguarded;
};
