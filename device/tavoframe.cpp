#include "device/tavoframe.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace TavoFrame {

namespace {
std::atomic<int> g_pacingMs{kDefaultPacingMs};
} // namespace

void start(unsigned char *frame, uint8_t type)
{
    std::memset(frame, 0, kSize);
    frame[0] = kReportId;
    frame[1] = kMarker;
    frame[2] = type;
}

void finish(unsigned char *frame)
{
    frame[kSize - 1] = checksum(frame);
}

uint8_t checksum(const unsigned char *frame)
{
    unsigned sum = 0;
    for (int i = 1; i < kSize - 1; ++i)
        sum += frame[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

void buildReadRow(unsigned char *frame, int row)
{
    start(frame, kReadRow);
    frame[3] = static_cast<unsigned char>(row);
    finish(frame);
}

void setPacingMs(int ms)
{
    g_pacingMs.store(std::max(0, ms));
}

int pacingMs()
{
    return g_pacingMs.load();
}

#ifdef Q_OS_LINUX
namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Sleeps to a moment on the monotonic clock. A sleep cut short by a signal
// goes back to sleep until the same moment, and the thread does not run at
// all until then.
void sleepUntil(long long ns)
{
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(ns / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(ns % 1000000000LL);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// How late the last sleeps woke after the moment they asked for. The
// system adds much the same to every sleep (on a virtual machine often a
// tenth of a millisecond); over the 182 sleeps of a read it adds up. A
// pause asks to be woken that much earlier, as little as the recent sleeps
// were late at least, and sleeps again for the rest when it woke before
// its moment, so no pause is ever shorter than the keypad needs.
class WakeLateness
{
public:
    long long aheadNs(long long lengthNs) const
    {
        long long least = kUnknown;
        for (long long late : m_recent)
            least = std::min(least, late);
        if (least == kUnknown)
            return 0;
        return std::clamp(least - kMarginNs, 0LL, std::min(kMaxAheadNs, lengthNs / 2));
    }
    void add(long long lateNs)
    {
        m_recent[m_next] = std::max(0LL, lateNs);
        m_next = (m_next + 1) % kKept;
    }

private:
    static constexpr int kKept = 16;
    static constexpr long long kUnknown = std::numeric_limits<long long>::max();
    static constexpr long long kMarginNs = 10000;
    static constexpr long long kMaxAheadNs = 2000000;
    std::array<long long, kKept> m_recent = makeUnknown();
    int m_next = 0;

    static std::array<long long, kKept> makeUnknown()
    {
        std::array<long long, kKept> recent{};
        recent.fill(kUnknown);
        return recent;
    }
};

// One for the process: the pauses of one operation follow each other on
// one thread, and a lock that is never contended costs next to nothing.
std::mutex g_latenessLock;
WakeLateness g_lateness;

long long aheadNs(long long lengthNs)
{
    const std::lock_guard<std::mutex> lock(g_latenessLock);
    return g_lateness.aheadNs(lengthNs);
}

void addLateness(long long lateNs)
{
    const std::lock_guard<std::mutex> lock(g_latenessLock);
    g_lateness.add(lateNs);
}

} // namespace
#endif

void pause(int times)
{
    // Pauses that follow each other with no report between them are taken
    // as one sleep: the device sees the same gaps, the thread wakes less
    // often and oversleeps less.
    if (times <= 0 || pacingMs() <= 0)
        return;
    const std::chrono::nanoseconds length = std::chrono::milliseconds(times * pacingMs());
#ifdef Q_OS_LINUX
    // Sleep to a deadline on the monotonic clock rather than for a length,
    // so the pause never ends early. The kernel may wake a thread up to its
    // timer slack late (50 us by default) to group wake-ups: the pause asks
    // for its own moment and gives the thread its slack back afterwards.
    const long long end = monotonicNs() + length.count();
    const int slack = prctl(PR_GET_TIMERSLACK);
    prctl(PR_SET_TIMERSLACK, 1UL);
    const long long aim = end - aheadNs(length.count());
    sleepUntil(aim);
    const long long woke = monotonicNs();
    addLateness(woke - aim);
    if (woke < end)
        sleepUntil(end);
    if (slack > 0)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack));
#else
    const auto deadline = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_until(deadline);
#endif
}

Exchange exchangeRow(hid_device *device, unsigned char *buffer, int row, int pausesBefore)
{
    buildReadRow(buffer, row);
    pause(pausesBefore);
    if (!device || ::hid_send_feature_report(device, buffer, kSize) < 0)
        return Exchange::SendFailed;

    std::memset(buffer, 0, kSize);
    buffer[0] = kReportId;
    pause();
    const int received = device ? ::hid_get_feature_report(device, buffer, kSize) : -1;
    if (received < 0)
        return Exchange::GetFailed;
    // What the device did not send reads as zero, whatever the driver left
    // in the rest of the buffer.
    if (received < kSize)
        std::memset(buffer + received, 0, static_cast<size_t>(kSize - received));
    return Exchange::Ok;
}

bool isProtocolReply(const unsigned char *reply)
{
    return reply[1] == kMarker || reply[0] == kMarker;
}

} // namespace TavoFrame
