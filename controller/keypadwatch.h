#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class DeviceSession;
class HidHotplugMonitor;

// When to look for the keypad: a while after the start, then again and
// again while it is away (polling), at once when udev reports one of its
// nodes or the computer wakes up; and whether it is still there when the
// node in use goes away or the computer wakes while it is shown. Every
// attempt is a request of the device session, one at a time; what comes
// of it is the session's connectionChanged.
class KeypadWatch : public QObject
{
    Q_OBJECT

public:
    // isShown tells whether the pages show a keypad read since it was last
    // lost.
    KeypadWatch(DeviceSession *session, int firstOpenDelayMs, int pollIntervalMs, std::function<bool()> isShown,
                QObject *parent = nullptr);

    // Arms the first attempt and listens to udev and the clock.
    void start();
    // One attempt to open the keypad, unless one is under way.
    void openNow();
    // Polling runs while the keypad is away.
    void startPolling() { m_pollTimer.start(); }
    void stopPolling() { m_pollTimer.stop(); }
    const QTimer &pollTimer() const { return m_pollTimer; }
    HidHotplugMonitor *hotplugMonitor() const { return m_hotplug; }

signals:
    // The node in use went away while nothing was asked of the keypad.
    void keypadLost();

private:
    void onKeypadNodesChanged();
    void onKeypadNodeRemoved(const QString &node);
    void onResumed();

    DeviceSession *m_session = nullptr;
    int m_firstOpenDelayMs = 0;
    std::function<bool()> m_isShown;
    QTimer m_pollTimer;
    HidHotplugMonitor *m_hotplug = nullptr;
    // An attempt to open the keypad is under way.
    bool m_opening = false;
};
