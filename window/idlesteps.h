#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

// Work that can wait, done in idle time one short step at a time: each step
// runs at a turn of the event loop of its own, after the events pending
// then, so that input and painting are never held up by more than one
// step. Steps run in the order they were added.
class IdleSteps : public QObject
{
    Q_OBJECT

public:
    explicit IdleSteps(QObject *parent = nullptr);

    // Adds a step after those waiting; starts running them.
    void add(std::function<void()> step);
    // Runs every waiting step now, in order (someone needs their result).
    void finish();
    bool isIdle() const { return m_steps.empty(); }
    int pending() const { return static_cast<int>(m_steps.size()); }

signals:
    // The last waiting step has run.
    void finished();

private:
    void runOne();

    std::deque<std::function<void()>> m_steps;
    QTimer m_turn;
};
