#include "tests/support/warningcatcher.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_lock;
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtWarningMsg)
        return;
    QMutexLocker locker(&g_lock);
    g_warnings << message;
}
} // namespace

WarningCatcher::WarningCatcher()
{
    {
        QMutexLocker locker(&g_lock);
        g_warnings.clear();
    }
    m_previous = qInstallMessageHandler(collectWarnings);
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(m_previous);
}

QStringList WarningCatcher::warnings() const
{
    QMutexLocker locker(&g_lock);
    return g_warnings;
}
