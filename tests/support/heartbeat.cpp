/*
 * Times the gaps between beats of a precise timer, recording for each the wall-clock span and the
 * CPU time this thread used within it. start() clears the record and anchors the first gap, stop()
 * closes the last gap with one final beat, and the queries read the gaps afterwards.
 */
#include "tests/support/heartbeat.h"

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <time.h>
#endif

Heartbeat::Heartbeat(int intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Heartbeat::beat);
}

qint64 Heartbeat::threadCpuNs()
{
#ifdef Q_OS_UNIX
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#endif
    // Off Unix every reading is 0, so each gap's cpuNs, and with it longestBusyMs(), is 0.
    return 0;
}

void Heartbeat::beat()
{
    const Clock::time_point now = Clock::now();
    const qint64 cpuNs = threadCpuNs();
    // A gap runs from the previous beat to this one, so start() must set m_last first or the first
    // gap would begin at the clock's epoch.
    m_gaps.append({m_last, now, cpuNs - m_lastCpuNs});
    m_last = now;
    m_lastCpuNs = cpuNs;
}

void Heartbeat::start()
{
    m_gaps.clear();
    m_started = m_last = Clock::now();
    m_lastCpuNs = threadCpuNs();
    m_timer.start();
}

double Heartbeat::longestBusyMs() const
{
    qint64 longest = 0;
    for (const Gap &gap : m_gaps)
        longest = qMax(longest, gap.cpuNs);
    return double(longest) / 1e6;
}

void Heartbeat::stop()
{
    m_timer.stop();
    beat();
    m_stopped = m_last;
}

qint64 Heartbeat::elapsedMs() const
{
    return msBetween(m_started, m_stopped);
}

QList<qint64> Heartbeat::gaps(Clock::time_point from, Clock::time_point to) const
{
    QList<qint64> parts;
    for (const Gap &gap : m_gaps) {
        // Clipping to the window: a gap from 10 to 30 ms with from at 20 ms yields only its 10 ms
        // inside.
        const Clock::time_point start = qMax(gap.from, from);
        const Clock::time_point end = qMin(gap.to, to);
        if (end > start)
            parts.append(msBetween(start, end));
    }
    std::sort(parts.begin(), parts.end(), std::greater<qint64>());
    return parts;
}

QStringList Heartbeat::longGaps(qint64 limitMs) const
{
    QStringList where;
    for (const Gap &gap : m_gaps) {
        const qint64 ms = msBetween(gap.from, gap.to);
        if (ms > limitMs)
            where.append(QStringLiteral("%1+%2").arg(msBetween(m_started, gap.from)).arg(ms));
    }
    return where;
}

qint64 Heartbeat::msBetween(Clock::time_point from, Clock::time_point to)
{
    // Truncates to whole milliseconds, so a 4.9 ms gap counts as 4.
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}
