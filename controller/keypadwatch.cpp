#include "controller/keypadwatch.h"

#include "controller/devicesession.h"
#include "device/hidhotplugmonitor.h"

#include <QDebug>

KeypadWatch::KeypadWatch(DeviceSession *session, int firstOpenDelayMs, int pollIntervalMs,
                         std::function<bool()> isShown, QObject *parent)
    : QObject(parent), m_session(session), m_firstOpenDelayMs(firstOpenDelayMs), m_isShown(std::move(isShown)),
      m_hotplug(new HidHotplugMonitor(this))
{
    m_pollTimer.setInterval(pollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] {
        qDebug() << "timer";
        openNow();
    });
    connect(m_hotplug, &HidHotplugMonitor::keypadNodesChanged, this, &KeypadWatch::onKeypadNodesChanged);
    connect(m_hotplug, &HidHotplugMonitor::keypadNodeRemoved, this, &KeypadWatch::onKeypadNodeRemoved);
    connect(m_hotplug, &HidHotplugMonitor::resumed, this, &KeypadWatch::onResumed);
}

void KeypadWatch::start()
{
    QTimer::singleShot(m_firstOpenDelayMs, this, &KeypadWatch::openNow);
    m_hotplug->start();
}

void KeypadWatch::openNow()
{
    // One attempt at a time: a poll or a report that comes while one is
    // under way would only find the same keypad twice.
    if (m_opening)
        return;
    m_opening = true;
    m_session->open([this](const OpResult &) { m_opening = false; });
}

// While the window waits (polling), a keypad plugged in is opened at once;
// the poll stays for what udev does not report.
void KeypadWatch::onKeypadNodesChanged()
{
    if (m_pollTimer.isActive())
        openNow();
}

// The node in use went away: the keypad is lost at once. A request still
// under way finds out for itself.
void KeypadWatch::onKeypadNodeRemoved(const QString &node)
{
    if (m_isShown() && !m_session->isBusy() && node == m_session->openNode())
        emit keypadLost();
}

void KeypadWatch::onResumed()
{
    if (m_pollTimer.isActive())
        openNow();
    else if (m_isShown() && !m_session->isBusy())
        m_session->verify();
}
