#include "device/tavoframe.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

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

void pause(int times)
{
    if (times <= 0 || pacingMs() <= 0)
        return;
    // The system wakes a sleeping thread up to a millisecond late; over the
    // hundreds of pauses of a full read that adds up. Sleep most of the pause
    // and wait out the rest against the clock, so each gap is the device's
    // 15 ms and barely more.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(times * pacingMs());
    constexpr auto kWakeUpMargin = std::chrono::microseconds(1500);
    const auto sleepFor = deadline - Clock::now() - kWakeUpMargin;
    if (sleepFor > Clock::duration::zero())
        std::this_thread::sleep_for(sleepFor);
    while (Clock::now() < deadline)
        std::this_thread::yield();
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
