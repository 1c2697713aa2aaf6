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
    // Asks again until the lock comes free or timeoutMs have passed: for an
    // instance that is ending (it has let its socket go, not yet its lock).
    Role acquireWithin(int timeoutMs);
    Role role() const { return m_role; }

    // The second start's part: asks the running instance to come forward.
    // False when it did not answer within timeoutMs, or when it ended
    // meanwhile and this start took its place (role() is First then).
    bool handOver(int timeoutMs = 5000);

    enum class Outcome {
        // The running instance answered.
        Answered,
        // It ended meanwhile: this start holds the lock now.
        BecameFirst,
        // It did not answer in time.
        NoAnswer,
    };
    // Sends a request to the running instance and waits up to answerTimeoutMs
    // for its answer. While the instance is starting (its socket not there
    // yet) the request is made again for up to startTimeoutMs; while it
    // answers that it is busy (a command without a window holds the lock
    // and the keypad) it is made again for up to kBusyTimeoutMs; when the
    // lock comes free meanwhile, this start takes it. A busy instance never
    // carries a request out: when it takes one and ends without a word,
    // this start waits for its lock.
    Outcome send(const QJsonObject &request, QJsonObject *answer, int startTimeoutMs, int answerTimeoutMs);

    // The answer of an instance that cannot take requests now.
    static QJsonObject busyAnswer(const QString &why);
    static bool isBusyAnswer(const QJsonObject &answer);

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
    // How long an ending instance may hold its lock after its socket.
    static constexpr int kEndingGraceMs = 3000;
    // A lock file younger than this may still be being written.
    static constexpr qint64 kFreshLockMs = 2000;
    // How long a start waits for a busy instance: longer than a factory
    // reset and the read after it.
    static constexpr qint64 kBusyTimeoutMs = 120000;

    bool removeBrokenLock();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    InstanceChannel m_channel;
    Role m_role = Role::Unguarded;
};
