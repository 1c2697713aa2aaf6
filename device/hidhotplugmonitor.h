#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;
struct udev;
struct udev_monitor;

// Tells when the keypad may have come or gone, so that it is looked for at
// once instead of at the next poll: udev's reports of hidraw nodes being
// added, changed or removed (filtered to the keypad's vendor and product),
// and the computer waking from sleep (seen as the boot clock running ahead
// of the monotonic clock, which stands still while the system sleeps).
//
// Neither wakes the program while nothing happens: udev's reports come on a
// socket, and waking from sleep is told by the kernel itself. It treats a
// resume as a change of the wall clock against the monotonic one and ends a
// wall-clock timer armed with TFD_TIMER_CANCEL_ON_SET; one is kept armed far
// in the future, and the clocks are compared when it ends. Only where no
// such timer can be had are the clocks compared every few seconds.
//
// Where udev cannot be reached the monitor stays silent about nodes; the
// caller keeps its poll as the fallback.
class HidHotplugMonitor : public QObject
{
    Q_OBJECT

public:
    // The nodes of one plug-in arrive one by one within a few milliseconds:
    // their reports are taken together.
    static constexpr int kSettleMs = 200;
    // How often the clocks are compared without a wall-clock timer, and how
    // much sleep counts.
    static constexpr int kWakeCheckMs = 2000;
    static constexpr int kSleepThresholdMs = 2000;

    explicit HidHotplugMonitor(QObject *parent = nullptr);
    ~HidHotplugMonitor() override;

    // Starts watching. False when udev's reports cannot be had (watching
    // for wake-ups goes on all the same).
    bool start();
    bool isListening() const { return m_listening; }
    // True when waking from sleep is told by the kernel, without a
    // periodic check.
    bool watchesWakeUpsWithoutPolling() const { return m_clockWatch >= 0; }

    // One report of udev about a hidraw node: its action ("add", "change",
    // "remove"), its device path in sysfs and its node in /dev. Reports
    // that do not concern the keypad are ignored.
    void handleEvent(const QString &action, const QString &devpath, const QString &devnode);

    // True when a sysfs device path lies under a HID device of the keypad
    // (bus:1915:1C00.n over Bluetooth, bus:1915:1C01.n through the receiver).
    static bool isKeypadDevpath(const QString &devpath);
    // True when, between two checks, the boot clock ran that much further
    // than the monotonic clock: the system slept in between.
    static bool sleptBetween(qint64 bootElapsedMs, qint64 monotonicElapsedMs);

signals:
    // A node of the keypad was added, changed or removed; sent once the
    // reports of one plug-in or unplug have all come.
    void keypadNodesChanged();
    // A node of the keypad went away; sent at once.
    void keypadNodeRemoved(const QString &node);
    // The computer woke from sleep.
    void resumed();

private:
    void onUdevReadable();
    void onWakeCheck();
    void closeUdev();
    // The wall-clock timer that ends when the clocks jump apart.
    bool armClockWatch();
    void onClockWatchReadable();
    void closeClockWatch();

    struct udev *m_udev = nullptr;
    struct udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    bool m_listening = false;
    QTimer m_settle;
    QTimer m_wakeCheck;
    int m_clockWatch = -1;
    QSocketNotifier *m_clockNotifier = nullptr;
    qint64 m_lastBootMs = 0;
    qint64 m_lastMonotonicMs = 0;
};
