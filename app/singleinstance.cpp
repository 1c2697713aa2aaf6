#include "app/singleinstance.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The user's own id in the names, so that no two users ever share them.
QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

SingleInstance::SingleInstance(const QString &folder) : m_folder(folder.isEmpty() ? defaultFolder() : folder) {}

SingleInstance::~SingleInstance()
{
    // The socket first: a start that finds no lock must not find a socket
    // that nobody answers.
    m_channel.close();
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
#ifdef Q_OS_UNIX
    // No runtime folder of this user (the one in the environment belongs to
    // someone else, as under sudo): a private folder of our own.
    const QString fallback = QDir::tempPath() + QStringLiteral("/tavokit-") + userTag();
    QDir().mkdir(fallback);
    ::chmod(QFile::encodeName(fallback).constData(), 0700);
    return InstanceChannel::isPrivateFolder(fallback) ? fallback : QString();
#else
    return QDir::tempPath();
#endif
}

QString SingleInstance::lockPath() const
{
    return m_folder + QStringLiteral("/tavokit-") + userTag() + QStringLiteral(".lock");
}

QString SingleInstance::serverName() const
{
#ifdef Q_OS_UNIX
    return m_folder + QStringLiteral("/tavokit-") + userTag() + QStringLiteral(".socket");
#else
    return QStringLiteral("tavokit-") + userTag();
#endif
}

SingleInstance::Role SingleInstance::acquire()
{
    if (m_role == Role::First)
        return m_role;
    if (m_folder.isEmpty())
        return m_role = Role::Unguarded;
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(lockPath());
        // Held as long as the instance runs, however long: stale only when
        // its process is gone.
        m_lock->setStaleLockTime(0);
    }
    if (m_lock->tryLock(0) ||
        (m_lock->error() == QLockFile::LockFailedError && removeBrokenLock() && m_lock->tryLock(0))) {
        m_channel.listen(serverName());
        return m_role = Role::First;
    }
    return m_role = m_lock->error() == QLockFile::LockFailedError ? Role::Second : Role::Unguarded;
}

bool SingleInstance::removeBrokenLock()
{
    // A lock that names its process is the lock file's own business (a
    // process that is gone, or is another program now, does not hold it).
    // One that names none (cut short by a full disk, say) is broken when
    // nobody holds it: a live instance keeps its lock file locked.
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock->getLockInfo(&pid, &host, &application))
        return false;
    const QString path = lockPath();
    // Written a moment ago by a start that is still writing it.
    if (QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime()) < kFreshLockMs)
        return false;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = unheld && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
#else
    return QFile::remove(path);
#endif
}

SingleInstance::Role SingleInstance::acquireWithin(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (acquire() == Role::Second && !deadline.hasExpired())
        QThread::msleep(50);
    return m_role;
}

bool SingleInstance::handOver(int timeoutMs)
{
    const QJsonObject activate{{QStringLiteral("command"), QStringLiteral("activate")}};
    QJsonObject answer;
    // Any answer: the instance lives and has heard.
    return send(activate, &answer, timeoutMs, timeoutMs) == Outcome::Answered;
}

SingleInstance::Outcome SingleInstance::send(const QJsonObject &request, QJsonObject *answer, int startTimeoutMs,
                                             int answerTimeoutMs)
{
    QDeadlineTimer deadline(startTimeoutMs);
    const QDeadlineTimer busyDeadline(kBusyTimeoutMs);
    bool busy = false;
    for (;;) {
        // The first instance may be starting: its socket comes right after
        // its lock.
        bool delivered = false;
        *answer = InstanceChannel::request(serverName(), request, answerTimeoutMs, nullptr, &delivered);
        if (!answer->isEmpty() && !isBusyAnswer(*answer))
            return Outcome::Answered;
        if (answer->isEmpty() && delivered) {
            // A busy instance (a command alone) carries nothing out: taken
            // without a word, the request met it ending.
            if (busy && acquireWithin(kEndingGraceMs) != Role::Second)
                return Outcome::BecameFirst;
            // Taken but not answered in time: asking again could do it twice.
            return Outcome::NoAnswer;
        }
        // Busy: it lives and works; wait for it as long as it may take.
        if (!answer->isEmpty()) {
            deadline = busyDeadline;
            busy = true;
        }
        if (deadline.hasExpired())
            return Outcome::NoAnswer;
        QThread::msleep(answer->isEmpty() ? 100 : 50);
        // It may have ended: then this start runs in its place.
        if (acquire() != Role::Second)
            return Outcome::BecameFirst;
    }
}

QJsonObject SingleInstance::busyAnswer(const QString &why)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("busy"), true}, {QStringLiteral("error"), why}};
}

bool SingleInstance::isBusyAnswer(const QJsonObject &answer)
{
    return answer.value(QStringLiteral("busy")).toBool();
}

qint64 SingleInstance::holderPid() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock && m_lock->getLockInfo(&pid, &host, &application))
        return pid;
    return 0;
}
