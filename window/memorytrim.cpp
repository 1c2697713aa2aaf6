#include "window/memorytrim.h"

#include <QDebug>
#include <QElapsedTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#elif defined(Q_OS_WIN)
#include <malloc.h>
#endif

MemoryTrim::MemoryTrim(QObject *parent) : QObject(parent), m_trim(&MemoryTrim::trimHeap)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &MemoryTrim::run);
}

void MemoryTrim::trimHeap()
{
#if defined(__GLIBC__)
    // Every arena, the pool threads' included; the whole free pages inside
    // the heap too, not only its top.
    malloc_trim(0);
#elif defined(Q_OS_WIN)
    _heapmin();
#endif
}

void MemoryTrim::request()
{
    // Started again: the trim waits for the last of the work.
    m_settle.start();
}

void MemoryTrim::run()
{
    QElapsedTimer clock;
    clock.start();
    if (m_trim)
        m_trim();
    ++m_count;
    qDebug() << "memory trimmed in" << clock.elapsed() << "ms";
}
