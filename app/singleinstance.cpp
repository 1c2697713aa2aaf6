#include "app/singleinstance.h"

SingleInstance::SingleInstance(const QString &key)
    : m_memory(key)
{
}

bool SingleInstance::anotherInstanceRunning()
{
#ifndef Q_OS_WIN
    {
        // Attaching and detaching again removes a segment that nobody else
        // is attached to: the leftover of a crashed instance.
        QSharedMemory stale(m_memory.key());
        if (stale.attach())
            stale.detach();
    }
#endif
    if (m_memory.attach(QSharedMemory::ReadWrite)) {
        m_memory.detach();
        return true;
    }
    if (m_memory.create(1, QSharedMemory::ReadWrite))
        return false;
    // Another copy created it between our attach and create.
    if (m_memory.error() == QSharedMemory::AlreadyExists)
        return true;
    // Any other failure: start-up goes on as the first instance.
    return false;
}
