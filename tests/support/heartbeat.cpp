#include "tests/support/heartbeat.h"

#include <algorithm>
#include <functional>

Heartbeat::Heartbeat(int intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Heartbeat::beat);
}

void Heartbeat::beat()
{
    const Clock::time_point now = Clock::now();
    m_gaps.append({m_last, now});
    m_last = now;
}

void Heartbeat::start()
{
    m_gaps.clear();
    m_started = m_last = Clock::now();
    m_timer.start();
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
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}
