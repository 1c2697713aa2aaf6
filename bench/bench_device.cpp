// How much a full read and a full write cost above the pauses the keypad
// needs between reports (the pacing floor). Runs against the virtual keypad,
// which answers at once, so what is left above the floor is the link's own
// work, the keypad model and the sleeps overshooting.
//
// Counters of the read and the write:
//   mean_ms       wall time of one operation
//   floor_ms      the pauses it must take (a read: 87 rows of 45 ms, 30 ms for
//                 the first request, 3 selects of 15 ms: 3990 ms)
//   overhead_pct  how far above the floor, in % of it
//   min_gap_ms    the shortest time between two reports the keypad saw (its
//                 time-stamped trace); the device needs at least 15 ms
//   cpu_ms        CPU time of the calling thread per operation: what the
//                 pauses cost the machine besides the link's own work

#include "device/bluehiddev.h"
#include "sim/virtualtavo.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

// The pauses of each operation, counted along its algorithm, in units of
// the 15 ms pacing.
// Read: the request for row 0 (a pause before the request, one before the
// reply); three slots of 29 rows, each row a request, a reply and one more
// pause; three select frames.
constexpr int kReadPauses = 2 + 3 * 29 * 3 + 3;
// Write: the exchange for row 0 (2), the select (1) and name (1) frames,
// 27 key records and the settings record with two pauses each.
constexpr int kWritePauses = 2 + 1 + 1 + 28 * 2;
// Feature reports the keypad sees: 88 requests and their replies and 3
// selects; 2 for row 0, then 30 frames.
constexpr int kReadReports = 88 * 2 + 3;
constexpr int kWriteReports = 2 + 30;

void silentLog(QtMsgType, const QMessageLogContext &, const QString &) {}

void reportAgainstFloor(benchmark::State &state, double totalMs, int pauses)
{
    const double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["mean_ms"] = meanMs;
    const double floorMs = pauses * BlueHidDev::pacingMs();
    if (floorMs <= 0)
        return;
    state.counters["floor_ms"] = floorMs;
    state.counters["overhead_ms"] = meanMs - floorMs;
    state.counters["overhead_pct"] = (meanMs - floorMs) / floorMs * 100.0;
}

// CPU time of the calling thread, in ms.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// What the keypad saw of one operation: how many reports, and the shortest
// time between two of them.
struct Reports
{
    int count = 0;
    double minGapMs = 0;
};

Reports reportsSeen()
{
    Reports seen;
    VirtualTavo::Clock::time_point previous;
    double shortest = 1e9;
    for (const VirtualTavo::TraceEntry &entry : VirtualTavo::instance().trace()) {
        if (entry.op != VirtualTavo::Op::Send && entry.op != VirtualTavo::Op::Get)
            continue;
        if (seen.count++ > 0)
            shortest = std::min(shortest, std::chrono::duration<double, std::milli>(entry.time - previous).count());
        previous = entry.time;
    }
    seen.minGapMs = shortest;
    return seen;
}

// Time and CPU time of the operations, and the shortest gap of all of them.
struct Totals
{
    double wallMs = 0;
    double cpuMs = 0;
    double minGapMs = 1e9;

    void add(double wall, double cpu, const Reports &seen)
    {
        wallMs += wall;
        cpuMs += cpu;
        minGapMs = std::min(minGapMs, seen.minGapMs);
    }
};

void reportTotals(benchmark::State &state, const Totals &totals, int pauses)
{
    reportAgainstFloor(state, totals.wallMs, pauses);
    state.counters["cpu_ms"] = totals.cpuMs / static_cast<double>(state.iterations());
    state.counters["min_gap_ms"] = totals.minGapMs;
}

void BM_FullRead(benchmark::State &state)
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.reset();
    keypad.setActiveSlot(1);
    BlueHidDev link;
    link.hidDevStart();
    Totals totals;
    for (auto _ : state) {
        keypad.clearTrace();
        QList<TAVO_CONFIG_DATA_NODE> records;
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = link.readHidDevConfig(records);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cpu = threadCpuMs() - cpuStart;
        const Reports seen = reportsSeen();
        if (!ok || records.size() != 3 || seen.count != kReadReports) {
            state.SkipWithError("the read did not go as the protocol says");
            return;
        }
        totals.add(wall, cpu, seen);
        benchmark::DoNotOptimize(records);
    }
    reportTotals(state, totals, kReadPauses);
}

void BM_FullWrite(benchmark::State &state)
{
    VirtualTavo &keypad = VirtualTavo::instance();
    keypad.reset();
    BlueHidDev link;
    link.hidDevStart();
    const TAVO_CONFIG_DATA_NODE config = VirtualTavo::factoryConfigurations().at(2);
    Totals totals;
    for (auto _ : state) {
        keypad.clearTrace();
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = link.writeHidDevConfig(1, config);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cpu = threadCpuMs() - cpuStart;
        const Reports seen = reportsSeen();
        if (!ok || seen.count != kWriteReports) {
            state.SkipWithError("the write did not go as the protocol says");
            return;
        }
        totals.add(wall, cpu, seen);
    }
    reportTotals(state, totals, kWritePauses);
}

// One pause on its own: what the system adds to a 15 ms sleep. A read takes
// 182 sleeps and a write 32 (back-to-back pauses are one sleep), so on a
// busy machine most of the overhead above the floor is this, times those.
void BM_PacingSleep(benchmark::State &state)
{
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QThread::msleep(BlueHidDev::kPacingMs);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    reportAgainstFloor(state, totalMs, 1);
}

// The same read and write with the pauses set to zero: the work of the link
// and of the keypad model alone.
void BM_FullReadWithoutPauses(benchmark::State &state)
{
    BlueHidDev::setPacingMs(0);
    BM_FullRead(state);
    BlueHidDev::setPacingMs(BlueHidDev::kPacingMs);
}

void BM_FullWriteWithoutPauses(benchmark::State &state)
{
    BlueHidDev::setPacingMs(0);
    BM_FullWrite(state);
    BlueHidDev::setPacingMs(BlueHidDev::kPacingMs);
}

} // namespace

BENCHMARK(BM_FullReadWithoutPauses)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullWriteWithoutPauses)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PacingSleep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);
BENCHMARK(BM_FullRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FullWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char **argv)
{
    // The read logs a dump of 1741 bytes; it is not what is measured.
    qInstallMessageHandler(silentLog);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
