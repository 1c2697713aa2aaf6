/*
 * Reports when the keypad may have been plugged in, unplugged or changed, and when the computer
 * wakes from sleep. On Linux, start() records both clocks and arms a far-off wall-clock timerfd;
 * when it is cancelled, onWakeCheck compares the boot and monotonic clocks. Where no timerfd can
 * be armed, the repeating wake-check timer does the comparison instead. With libudev, a socket
 * notifier drains hidraw reports into handleEvent, and the single-shot settle timer merges each
 * burst into one keypadNodesChanged. Both watches share the destructor's teardown, and closing
 * either one more than once is harmless because each close nulls or resets what it freed.
 */
#include "device/hidhotplugmonitor.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSocketNotifier>

#ifdef TAVOKIT_HAVE_LIBUDEV
#include <libudev.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#endif

namespace {

#ifdef Q_OS_LINUX
// Gives whole milliseconds: 5 s and 250000000 ns become 5250.
qint64 clockMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
#endif

} // namespace

// Each report restarts the single-shot settle timer, so a burst yields one keypadNodesChanged 200
// ms after its last report. The wake-check timer repeats but only runs once start finds no
// timerfd.
HidHotplugMonitor::HidHotplugMonitor(QObject *parent) : QObject(parent), m_settle(this), m_wakeCheck(this)
{
    m_settle.setObjectName(QStringLiteral("hotplugSettle"));
    m_wakeCheck.setObjectName(QStringLiteral("wakeCheck"));
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &HidHotplugMonitor::keypadNodesChanged);
    m_wakeCheck.setInterval(kWakeCheckMs);
    connect(&m_wakeCheck, &QTimer::timeout, this, &HidHotplugMonitor::onWakeCheck);
}

HidHotplugMonitor::~HidHotplugMonitor()
{
    closeUdev();
    closeClockWatch();
}

bool HidHotplugMonitor::start()
{
#ifdef Q_OS_LINUX
    // These baselines make the first wake check measure from start rather than from zero.
    m_lastBootMs = clockMs(CLOCK_BOOTTIME);
    m_lastMonotonicMs = clockMs(CLOCK_MONOTONIC);
    // A later start with the watch already armed neither re-arms it nor starts polling.
    if (m_clockWatch < 0 && !armClockWatch())
        m_wakeCheck.start();
#endif
#ifdef TAVOKIT_HAVE_LIBUDEV
    // A second start keeps the existing monitor instead of opening another.
    if (m_listening)
        return true;
    // Without a running udev there are no reports to wait for.
    if (::access("/run/udev/control", F_OK) != 0) {
        qDebug() << "hot-plug: udev is not running, the keypad is looked for every few seconds";
        return false;
    }
    m_udev = udev_new();
    m_monitor = m_udev ? udev_monitor_new_from_netlink(m_udev, "udev") : nullptr;
    // Any failed step frees what was already created through closeUdev, so no half-built monitor
    // stays behind.
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        qDebug() << "hot-plug: no udev monitor, the keypad is looked for every few seconds";
        closeUdev();
        return false;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HidHotplugMonitor::onUdevReadable);
    m_listening = true;
    qDebug() << "hot-plug: listening to udev for hidraw nodes";
    return true;
#else
    return false;
#endif
}

void HidHotplugMonitor::closeUdev()
{
    delete m_notifier;
    m_notifier = nullptr;
#ifdef TAVOKIT_HAVE_LIBUDEV
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
#endif
    m_monitor = nullptr;
    m_udev = nullptr;
    m_listening = false;
}

bool HidHotplugMonitor::armClockWatch()
{
#ifdef Q_OS_LINUX
    if (m_clockWatch < 0) {
        // CLOCK_REALTIME, because TFD_TIMER_CANCEL_ON_SET only applies to an absolute realtime
        // timer.
        m_clockWatch = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_clockWatch < 0) {
            qDebug() << "wake-up watch: no timerfd, the clocks are compared every few seconds";
            return false;
        }
    }
    // Due in some hundred years: it only ever ends by being cancelled.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    itimerspec due{};
    // 100 × 366 × 24 × 3600 = 3162240000 seconds past now.
    due.it_value.tv_sec = now.tv_sec + static_cast<time_t>(100) * 366 * 24 * 3600;
    // Called again after each cancellation; without re-arming, no further clock jump would be
    // reported.
    if (::timerfd_settime(m_clockWatch, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &due, nullptr) != 0) {
        qDebug() << "wake-up watch: the timer cannot be armed, the clocks are compared every few seconds";
        closeClockWatch();
        return false;
    }
    if (!m_clockNotifier) {
        m_clockNotifier = new QSocketNotifier(m_clockWatch, QSocketNotifier::Read, this);
        connect(m_clockNotifier, &QSocketNotifier::activated, this, &HidHotplugMonitor::onClockWatchReadable);
    }
    return true;
#else
    return false;
#endif
}

void HidHotplugMonitor::onClockWatchReadable()
{
#ifdef Q_OS_LINUX
    // ECANCELED: the wall clock jumped against the monotonic clock, by a
    // resume or by someone setting it. The clocks tell which.
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_clockWatch, &expirations, sizeof expirations);
    // errno is saved before onWakeCheck and qDebug can overwrite it.
    const int error = errno;
    // EAGAIN means nothing was pending, so the clocks are not compared.
    if (got < 0 && error == EAGAIN)
        return;
    onWakeCheck();
    // A failed re-arm has already closed the watch, so the periodic check takes over from here.
    if (!armClockWatch())
        m_wakeCheck.start();
#endif
}

void HidHotplugMonitor::closeClockWatch()
{
    delete m_clockNotifier;
    m_clockNotifier = nullptr;
#ifdef Q_OS_LINUX
    if (m_clockWatch >= 0)
        ::close(m_clockWatch);
#endif
    m_clockWatch = -1;
}

void HidHotplugMonitor::onUdevReadable()
{
#ifdef TAVOKIT_HAVE_LIBUDEV
    // The socket does not block: take every report that is waiting.
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        const char *action = udev_device_get_action(device);
        const char *devpath = udev_device_get_devpath(device);
        const char *devnode = udev_device_get_devnode(device);
        handleEvent(QString::fromLatin1(action ? action : ""), QString::fromLocal8Bit(devpath ? devpath : ""),
                    QString::fromLocal8Bit(devnode ? devnode : ""));
        udev_device_unref(device);
    }
#endif
}

void HidHotplugMonitor::handleEvent(const QString &action, const QString &devpath, const QString &devnode)
{
    if (!isKeypadDevpath(devpath))
        return;
    // Any action other than add, change or remove (for example "bind") is dropped without touching
    // the timer.
    const bool removed = action == QLatin1String("remove");
    if (!removed && action != QLatin1String("add") && action != QLatin1String("change"))
        return;
    qDebug().noquote() << QStringLiteral("hot-plug: %1 %2").arg(action, devnode);
    if (removed)
        emit keypadNodeRemoved(devnode);
    m_settle.start();
}

bool HidHotplugMonitor::isKeypadDevpath(const QString &devpath)
{
    // The HID device's name in sysfs is bus:vendor:product.instance, in
    // upper-case hexadecimal; the hidraw node sits below it.
    static const QRegularExpression keypad(QStringLiteral("/[0-9A-F]{4}:1915:1C0[01]\\.[0-9A-F]{4}/hidraw/"),
                                           QRegularExpression::CaseInsensitiveOption);
    // "/0005:1915:1C01.000A/hidraw/" matches, while product 1C02 or a path without "/hidraw/" does
    // not.
    return keypad.match(devpath).hasMatch();
}

bool HidHotplugMonitor::sleptBetween(qint64 bootElapsedMs, qint64 monotonicElapsedMs)
{
    // The comparison is strict. A boot clock that ran 62000 ms against 2000 ms monotonic gives
    // 60000, which counts as sleep. A gap of exactly 2000 does not.
    return bootElapsedMs - monotonicElapsedMs > kSleepThresholdMs;
}

void HidHotplugMonitor::onWakeCheck()
{
#ifdef Q_OS_LINUX
    const qint64 boot = clockMs(CLOCK_BOOTTIME);
    const qint64 monotonic = clockMs(CLOCK_MONOTONIC);
    // The baselines are replaced on every check, so each check measures only the time since the
    // previous one.
    const bool slept = sleptBetween(boot - m_lastBootMs, monotonic - m_lastMonotonicMs);
    m_lastBootMs = boot;
    m_lastMonotonicMs = monotonic;
    if (slept) {
        qDebug() << "woke from sleep";
        emit resumed();
    }
#endif
}
