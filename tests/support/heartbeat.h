#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

// Beats every 5 ms (or as often as asked) on the GUI thread while it runs
// and keeps the gaps between beats: how long the window could not paint or
// take input.
class Heartbeat : public QObject
{
public:
    // The clock of the virtual keypad's trace too, so that gaps can be
    // set against what the keypad was doing.
    using Clock = std::chrono::steady_clock;

    explicit Heartbeat(int intervalMs = 5);

    void start();
    // The time since the last beat counts as a gap too.
    void stop();

    qint64 elapsedMs() const;
    // The gaps, or their parts that lie within [from, to], longest first.
    QList<qint64> gaps(Clock::time_point from = Clock::time_point::min(),
                       Clock::time_point to = Clock::time_point::max()) const;
    qint64 longestMs() const { return gaps().value(0); }
    // The most CPU time the thread spent within one gap, in ms: a gap the
    // thread spent working, told apart from one where the system ran
    // something else (a shared machine takes a core away for tens of ms
    // now and then). Zero where the platform has no clock per thread.
    double longestBusyMs() const;
    // "start+length" of each gap longer than limitMs, in ms from the start:
    // where to look when a figure grows.
    QStringList longGaps(qint64 limitMs) const;

    static qint64 msBetween(Clock::time_point from, Clock::time_point to);

private:
    struct Gap
    {
        Clock::time_point from;
        Clock::time_point to;
        qint64 cpuNs;
    };

    void beat();
    static qint64 threadCpuNs();

    QTimer m_timer;
    Clock::time_point m_started;
    Clock::time_point m_stopped;
    Clock::time_point m_last;
    qint64 m_lastCpuNs = 0;
    QList<Gap> m_gaps;
};
