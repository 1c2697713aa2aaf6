#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Gives back to the system the memory that a burst of work has freed, once
// that work has settled. The C library keeps freed memory for the next
// allocations (that of the pool's threads in arenas of their own), so after
// a read, which parses, merges and writes the store and builds the pages
// and the editor, the program would go on holding megabytes it no longer
// uses.
//
// Whoever ends such work calls request(). The trim runs once, kSettleMs
// after the last request: a few requests in a row make one trim, and
// nothing wakes the program afterwards.
class MemoryTrim : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSettleMs = 400;

    using Trim = std::function<void()>;

    explicit MemoryTrim(QObject *parent = nullptr);

    // What the trim does: malloc_trim() with glibc, _heapmin() on Windows,
    // nothing elsewhere.
    void setTrim(Trim trim) { m_trim = std::move(trim); }
    static void trimHeap();

    // Work that freed memory has ended.
    void request();
    // Whether a trim waits for the work to settle.
    bool isPending() const { return m_settle.isActive(); }
    // Trims made so far.
    int count() const { return m_count; }

private:
    void run();

    QTimer m_settle;
    Trim m_trim;
    int m_count = 0;
};
