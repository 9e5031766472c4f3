// Scale: 10,000 logins of 10,000 simulated cameras in one process, while 256 live streams and
// events of 64 busy cameras keep arriving. Measures what an idle login costs the adapter in
// memory, what an unused device costs the stand-in library, and how long 10,000 logins, their
// logouts and SDK_CleanUp take.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fleet.h"
#include "keldan.h"
#include "qxsim.h"

namespace {

using keldan::bench::FleetDevice;

// Also the divisor of the per-login and per-device figures, and the first fleet index of the busy
// devices: the idle ones take 0 to 9999, the busy ones 10000 to 10063.
constexpr int kIdleDevices = 10000;
constexpr int kBusyDevices = 64;
constexpr uint8_t kChannels = 4;                // busy devices: 64 x 4 = 256 live streams
// Must not exceed kBusyDevices, since stopBusyPart indexes busy with each value below it.
constexpr int kListeningDevices = 16;           // busy devices with an event schedule
constexpr uint32_t kEventPeriodMs = 50;         // per listening device
constexpr int64_t kIdleLoginTarget = 4096;      // bytes per idle login, the adapter's share
constexpr int64_t kUnusedDeviceTarget = 20480;  // bytes per unused device, the stand-in's

// What reaches the host of the busy devices.
std::atomic<int64_t> liveBlocks{0};
// Not set back to zero between benchmarks, so the totals main prints span the first start of the
// busy part and each restart in CleanUp.
std::atomic<int64_t> events{0};
std::atomic<int64_t> alarmStates{0};

// Relaxed order is enough here and in onMessage: the counters guard no other data, and main reads
// them only after SDK_CleanUp.
void onLive(int64_t, void*, uint64_t) {
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
}

void onMessage(int64_t kind, void*, uint64_t) {
    if (kind == SDK_KIND_EVENT) events.fetch_add(1, std::memory_order_relaxed);
    if (kind == SDK_KIND_ALARM_STATE) alarmStates.fetch_add(1, std::memory_order_relaxed);
}

void idleHost(int64_t, void*, uint64_t) {}

std::vector<FleetDevice> idle;
std::vector<FleetDevice> busy;
// After a failed loginIdle this holds the logins made before the failure, so logoutIdle can still
// end them.
std::vector<int64_t> idleLogins;

struct BusyPart {
    std::vector<int64_t> logins;
    std::vector<int64_t> streams;
};
BusyPart running;

// Needs busy filled and SDK_Init done. On failure it returns at once and leaves what it has
// started in running; nothing is rolled back.
bool startBusyPart() {
    running = {};
    const uint8_t options[2] = {0, 1};  // events with their pictures
    for (size_t i = 0; i < busy.size(); ++i) {
        const int64_t login = keldan::bench::loginThroughAdapter(
            busy[i], 100000 + static_cast<int64_t>(i), &onMessage, 0);
        if (login <= 0) return false;
        running.logins.push_back(login);
        for (int64_t channel = 0; channel < kChannels; ++channel) {
            // The second argument numbers the streams from 1 across all busy devices: for i = 2
            // and channel = 1, nine streams have been started already, so it is 10.
            const int64_t live = SDK_StartRealPlay(
                login, static_cast<int64_t>(running.streams.size()) + 1, channel, 0, 0, 0, &onLive);
            if (live <= 0) return false;
            running.streams.push_back(live);
        }
        if (static_cast<int>(i) < kListeningDevices) {
            if (SDK_StartIvaListen(login, options) != SDK_OK) return false;
            QXSIM_SetEventSchedule(busy[i].device, kEventPeriodMs,
                                   QXSIM_SCHEDULE_VEHICLES | QXSIM_SCHEDULE_OBJECTS);
        }
    }
    return true;
}

// Undoes startBusyPart from the event source inwards: schedules off, then the streams, then
// listening and the logins the streams were opened on.
void stopBusyPart() {
    for (int i = 0; i < kListeningDevices; ++i)
        QXSIM_SetEventSchedule(busy[static_cast<size_t>(i)].device, 0, 0);
    for (const int64_t live : running.streams)
        SDK_StopRealPlay(live);
    for (const int64_t login : running.logins) {
        SDK_StopListen(login);
        SDK_Logout(login);
    }
    running = {};
}

bool loginIdle() {
    idleLogins.clear();
    for (size_t i = 0; i < idle.size(); ++i) {
        const int64_t login =
            keldan::bench::loginThroughAdapter(idle[i], static_cast<int64_t>(i) + 1, &idleHost, i);
        if (login <= 0) return false;
        idleLogins.push_back(login);
    }
    return true;
}

void logoutIdle() {
    for (const int64_t login : idleLogins)
        SDK_Logout(login);
    idleLogins.clear();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void perLogin(benchmark::State& state, double seconds) {
    state.SetIterationTime(seconds);
    // Summed over the iterations and reported as their mean.
    benchmark::Counter& counter = state.counters["us_per_login"];
    counter.flags = benchmark::Counter::kAvgIterations;
    // 0.5 s for 10,000 logins adds 0.5 * 1e6 / 10000 = 50 us; iterations of 50, 60 and 70 us sum
    // to 180 and are reported as 60.
    counter.value += seconds * 1e6 / kIdleDevices;
}

// Only the span handed to perLogin counts, as the benchmark runs on manual time; the logouts stay
// outside it. SkipWithError does not leave the loop body, so logoutIdle runs after a failed login
// too.
void Login(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!loginIdle()) state.SkipWithError("a login failed");
        perLogin(state, secondsSince(start));
        logoutIdle();
    }
}

void Logout(benchmark::State& state) {
    for (auto _ : state) {
        if (!loginIdle()) state.SkipWithError("a login failed");
        const auto start = std::chrono::steady_clock::now();
        logoutIdle();
        perLogin(state, secondsSince(start));
    }
}

// SDK_CleanUp with 10,000 idle logins, the busy logins, their 256 streams and events running.
void CleanUp(benchmark::State& state) {
    for (auto _ : state) {
        if (!loginIdle()) state.SkipWithError("a login failed");
        const auto start = std::chrono::steady_clock::now();
        SDK_CleanUp();
        state.SetIterationTime(secondsSince(start));
        // SDK_CleanUp has ended these logins, so the handles are dropped without SDK_Logout.
        idleLogins.clear();
        // Outside the timed span. startBusyPart replaces the old handles in running with new ones,
        // which the next iteration and main's stopBusyPart rely on.
        if (SDK_Init(nullptr, 0) != SDK_OK || !startBusyPart())
            state.SkipWithError("could not start again");
    }
}

struct MemoryFigures {
    int64_t standInPerDevice = 0;
    int64_t libraryPerLogin = 0;
    int64_t adapterPerLogin = 0;
    int64_t residentPerLogin = 0;
};

// Measured while nothing else runs: the stand-in's share of an unused device, the library's
// share of a login (the same logins straight through the library), and the adapter's share of
// an idle login (SDK_Login and SDK_SetMessCallback, less the library's share).
bool measureMemory(MemoryFigures& figures) {
    const int64_t beforeDevices = keldan::bench::allocatedBytes();
    idle = keldan::bench::addFleet(0, kIdleDevices, kChannels);
    if (idle.empty()) return false;
    figures.standInPerDevice = (keldan::bench::allocatedBytes() - beforeDevices) / kIdleDevices;

    // Stays initialised on success: main starts the busy part without another SDK_Init.
    if (SDK_Init(nullptr, 0) != SDK_OK) return false;
    // Grows through the same push_back calls as idleLogins does later, so the host's own list of
    // handles drops out when the library's share is subtracted.
    std::vector<int64_t> direct;
    const int64_t beforeLibrary = keldan::bench::allocatedBytes();
    for (const FleetDevice& device : idle)
        direct.push_back(keldan::bench::loginThroughLibrary(device));
    figures.libraryPerLogin = (keldan::bench::allocatedBytes() - beforeLibrary) / kIdleDevices;
    // Ended before the next baseline is taken, so the adapter's logins do not come on top of
    // these.
    for (const int64_t login : direct)
        QXNETSDK_Logout(login);

    const int64_t beforeAdapter = keldan::bench::allocatedBytes();
    const int64_t residentBefore = keldan::bench::residentBytes();
    if (!loginIdle()) return false;
    // If the heap grows by 60,000,000 bytes, that is 6000 per login; with a library share of 2500
    // the adapter's is 3500, inside the 4096 target.
    figures.adapterPerLogin =
        (keldan::bench::allocatedBytes() - beforeAdapter) / kIdleDevices - figures.libraryPerLogin;
    // Whole process, with the library's share left in. Pages that the direct logins left resident
    // can be used again, so this may fall below the heap figure.
    figures.residentPerLogin = (keldan::bench::residentBytes() - residentBefore) / kIdleDevices;
    logoutIdle();
    return true;
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

// The order matters: memory is measured before the busy devices exist, since their streams and
// events would allocate between the readings. The exit code reflects the arguments, the set-up and
// the two memory targets, not the timings.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    QXSIM_Reset();
    QXSIM_SetJournalLimit(0);  // 10,000 logins would otherwise fill it
    MemoryFigures memory;
    if (!measureMemory(memory)) {
        std::fprintf(stderr, "could not set up the fleet\n");
        return 1;
    }
    busy = keldan::bench::addFleet(kIdleDevices, kBusyDevices, kChannels);
    if (busy.empty() || !startBusyPart()) {
        std::fprintf(stderr, "could not start the busy devices\n");
        return 1;
    }

    const std::string logins = std::to_string(kIdleDevices);
    // A fixed count, because the benchmark library would otherwise pick one from the timed part
    // alone and repeat the untimed logins and restarts as often.
    benchmark::RegisterBenchmark(("Scale/Login/" + logins).c_str(), Login)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Scale/Logout/" + logins).c_str(), Logout)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Scale/CleanUp/" + logins).c_str(), CleanUp)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    // If the CleanUp benchmark ran, these are the handles of its last restart.
    stopBusyPart();
    SDK_CleanUp();
    benchmark::Shutdown();

    std::printf("\nmemory, measured while nothing else ran:\n");
    std::printf("  adapter, per idle login: %lld bytes (target <= %lld) %s\n",
                static_cast<long long>(memory.adapterPerLogin),
                static_cast<long long>(kIdleLoginTarget),
                verdict(memory.adapterPerLogin <= kIdleLoginTarget));
    std::printf(
        "  stand-in library, per login: %lld bytes; process resident, per login: %lld "
        "bytes\n",
        static_cast<long long>(memory.libraryPerLogin),
        static_cast<long long>(memory.residentPerLogin));
    std::printf("  stand-in library, per unused device: %lld bytes (target <= %lld) %s\n",
                static_cast<long long>(memory.standInPerDevice),
                static_cast<long long>(kUnusedDeviceTarget),
                verdict(memory.standInPerDevice <= kUnusedDeviceTarget));
    std::printf(
        "while the benchmarks ran: %lld live blocks, %lld events, %lld alarm states "
        "arrived from the %d busy devices\n",
        static_cast<long long>(liveBlocks.load()), static_cast<long long>(events.load()),
        static_cast<long long>(alarmStates.load()), kBusyDevices);
    QXSIM_Reset();
    const bool met = memory.adapterPerLogin <= kIdleLoginTarget &&
                     memory.standInPerDevice <= kUnusedDeviceTarget;
    return met ? 0 : 1;
}
