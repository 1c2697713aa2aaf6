#include "tests/support/warningcatcher.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_lock;
QStringList g_warnings;
QtMessageHandler g_passOn = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform the tests run on cannot raise a window (dialogs
    // ask to be raised when shown); that says nothing of the program.
    static const QString offscreenRaise = QStringLiteral("This plugin does not support raise()");
    if ((type == QtWarningMsg || type == QtCriticalMsg) && message != offscreenRaise) {
        QMutexLocker locker(&g_lock);
        g_warnings << message;
    }
    if (g_passOn)
        g_passOn(type, context, message);
}
} // namespace

WarningCatcher::WarningCatcher(Previous previous)
{
    {
        QMutexLocker locker(&g_lock);
        g_warnings.clear();
    }
    m_previous = qInstallMessageHandler(collectWarnings);
    g_passOn = previous == PassOn ? m_previous : nullptr;
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(m_previous);
    g_passOn = nullptr;
}

QStringList WarningCatcher::warnings() const
{
    QMutexLocker locker(&g_lock);
    return g_warnings;
}
