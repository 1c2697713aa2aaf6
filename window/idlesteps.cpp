#include "window/idlesteps.h"

IdleSteps::IdleSteps(QObject *parent) : QObject(parent)
{
    // A zero timer fires once the events pending have been handled: the
    // next step waits for input and painting.
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &IdleSteps::runOne);
}

void IdleSteps::add(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
    if (!m_turn.isActive())
        m_turn.start();
}

void IdleSteps::finish()
{
    m_turn.stop();
    while (!m_steps.empty())
        runOne();
}

void IdleSteps::runOne()
{
    if (m_steps.empty())
        return;
    // Taken off first: a step may add steps or finish the others.
    std::function<void()> step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    if (!m_steps.empty()) {
        if (!m_turn.isActive())
            m_turn.start();
    } else if (!m_turn.isActive()) {
        emit finished();
    }
}
