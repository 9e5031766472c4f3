// Soak: live streams, playbacks, events and logins coming and going for a long while (10
// minutes unless SOAK_SECONDS or --soak_seconds says otherwise). Resident memory must stay flat
// after the warm-up (at the end less than 1% above what it was just after the warm-up), and
// nothing may be lost: the stand-in counts what it hands the adapter and numbers its live
// blocks, the host counts what it gets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fleet.h"
#include "keldan.h"
#include "platform/process_memory.h"
#include "qxsim.h"
#include "soak_host.h"

namespace {

using keldan::bench::FleetDevice;
using keldan::bench::SoakWatch;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultSeconds = 600;
constexpr int kStreamDevices = 16;
constexpr uint8_t kChannels = 4;  // a live stream each, and one playback
constexpr int kChurnDevices = 256;
constexpr int kChurnThreads = 2;
constexpr int kChurnLoginsPerSecond = 50;  // per churn thread
constexpr QXSIM_STREAM_SETTINGS kStream{50, 1024, 0};
constexpr QXSIM_JOB_SETTINGS kJobs{20, 1024, 1};
constexpr uint32_t kVehiclePeriodMs = 250;  // per stream device
constexpr int64_t kBlocksPerCycle = 100;    // on each live stream before a cycle ends
constexpr int kPlainEventsPerCycle = 5;
constexpr int32_t kJournalLimit = 1000;
constexpr double kGrowthLimitPercent = 1.0;
constexpr int kReadingsPerSecond = 5;

// Two heap arenas for the whole process instead of up to eight per core: with a hundred and
// more threads coming and going, which thread lands on which arena is chance, and each arena's
// free pages move the resident figure by more than the 1% the soak looks for.
constexpr int kHeapArenas = 2;

struct Sample {
    int64_t second;
    int64_t resident;
    int64_t allocated;
};

struct Figures {
    int seconds = 0;
    int warmUpSeconds = 0;
    int64_t cycles = 0;
    int64_t churnLogins = 0;
    int64_t failures = 0;
    int64_t plainRaised = 0;
    QXSIM_SENT_COUNTS sent{};
    int64_t residentWarm = 0;
    int64_t residentEnd = 0;
    int64_t allocatedWarm = 0;
    int64_t allocatedEnd = 0;
    int64_t allocatedStopped = 0;    // every worker stopped, every login ended
    int64_t allocatedCleanedUp = 0;  // after SDK_CleanUp and the stand-in's reset
    double growthPercent = 0;
};

int soakSeconds(int& argc, char** argv) {
    int seconds = kDefaultSeconds;
    if (const char* text = std::getenv("SOAK_SECONDS")) seconds = std::atoi(text);
    const std::string flag = "--soak_seconds=";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind(flag, 0) != 0) continue;
        seconds = std::atoi(argv[i] + flag.size());
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }
    return std::max(seconds, 10);
}

// One sample for second `second` of the run: the median of readings spread over that second,
// since a single reading lands on whatever the allocator holds at that moment.
Sample sampleOfSecond(Clock::time_point start, int second) {
    std::array<Sample, kReadingsPerSecond> readings{};
    for (int i = 0; i < kReadingsPerSecond; ++i) {
        std::this_thread::sleep_until(start + std::chrono::seconds(second - 1) +
                                      std::chrono::seconds(i + 1) / kReadingsPerSecond);
        // The free pages the heap keeps in reserve go back first, so that the figure follows
        // the memory in use rather than the heap's high-water marks.
        keldan::platform::releaseFreeHeapPages();
        readings[static_cast<size_t>(i)] =
            Sample{second, keldan::bench::residentBytes(), keldan::bench::allocatedBytes()};
    }
    const auto middle = readings.begin() + kReadingsPerSecond / 2;
    std::nth_element(readings.begin(), middle, readings.end(),
                     [](const Sample& a, const Sample& b) { return a.resident < b.resident; });
    return *middle;
}

// The median of samples [from, to) of the list: resident memory moves up and down with what
// the allocator holds from moment to moment, and a median over a window follows its level.
Sample medianOf(std::vector<Sample> samples, size_t from, size_t to) {
    to = std::min(to, samples.size());
    if (to <= from) return Sample{0, 0, 0};
    const auto first = samples.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = samples.begin() + static_cast<std::ptrdiff_t>(to);
    const auto byResident = [](const Sample& x, const Sample& y) {
        return x.resident < y.resident;
    };
    const auto byAllocated = [](const Sample& x, const Sample& y) {
        return x.allocated < y.allocated;
    };
    const auto middle = first + (last - first) / 2;
    std::nth_element(first, middle, last, byResident);
    const int64_t resident = middle->resident;
    std::nth_element(first, middle, last, byAllocated);
    return Sample{samples[to - 1].second, resident, middle->allocated};
}

class Soak {
  public:
    Figures run(int seconds) {
        Figures figures;
        figures.seconds = seconds;
        // Until the process has met every kind of thread and allocation it will see: a fifth
        // of the run, at most two minutes.
        figures.warmUpSeconds = std::clamp(seconds / 5, 5, 120);
        QXSIM_Reset();
        QXSIM_SetJournalLimit(kJournalLimit);
        if (SDK_Init(nullptr, 0) != SDK_OK) {
            ++figures.failures;
            return figures;
        }
        streamDevices_ = keldan::bench::addFleet(0, kStreamDevices, kChannels);
        churnDevices_ = keldan::bench::addFleet(kStreamDevices, kChurnDevices, 1);
        for (const FleetDevice& device : streamDevices_) {
            QXSIM_SetStreamSettings(device.device, &kStream);
            QXSIM_SetJobSettings(device.device, &kJobs);
            QXSIM_SetEventSchedule(device.device, kVehiclePeriodMs, QXSIM_SCHEDULE_VEHICLES);
        }

        std::vector<std::thread> workers;
        for (int i = 0; i < kStreamDevices; ++i)
            workers.emplace_back([this, i] { streamCycles(i); });
        for (int i = 0; i < kChurnThreads; ++i)
            workers.emplace_back([this, i] { churn(i); });

        std::vector<Sample> samples;
        const auto start = Clock::now();
        const int reportEvery = std::max(10, seconds / 10);
        for (int second = 1; second <= seconds; ++second) {
            samples.push_back(sampleOfSecond(start, second));
            if (second % reportEvery != 0) continue;
            std::fprintf(stderr, "  %4d s: resident %.2f MB, heap %.2f MB, %lld cycles\n", second,
                         samples.back().resident / 1e6, samples.back().allocated / 1e6,
                         static_cast<long long>(cycles_.load()));
        }
        stopping_.store(true);
        for (std::thread& worker : workers)
            worker.join();
        for (const FleetDevice& device : streamDevices_)
            QXSIM_SetEventSchedule(device.device, 0, 0);
        QXSIM_SentCounts(&figures.sent);
        figures.allocatedStopped = keldan::bench::allocatedBytes();
        SDK_CleanUp();
        QXSIM_Reset();
        figures.allocatedCleanedUp = keldan::bench::allocatedBytes();

        // Resident memory just after the warm-up and at the end, each the median of a window
        // of a quarter of the time after the warm-up.
        const auto warm = static_cast<size_t>(figures.warmUpSeconds);
        const size_t window = std::max<size_t>((samples.size() - warm) / 4, 5);
        const Sample atWarm = medianOf(samples, warm, warm + window);
        const Sample atEnd = medianOf(samples, samples.size() - window, samples.size());
        figures.residentWarm = atWarm.resident;
        figures.residentEnd = atEnd.resident;
        figures.allocatedWarm = atWarm.allocated;
        figures.allocatedEnd = atEnd.allocated;
        figures.growthPercent = 100.0 * static_cast<double>(atEnd.resident - atWarm.resident) /
                                static_cast<double>(std::max<int64_t>(atWarm.resident, 1));
        figures.cycles = cycles_.load();
        figures.churnLogins = churnLogins_.load();
        figures.failures += failures_.load();
        figures.plainRaised = plainRaised_.load();
        return figures;
    }

  private:
    // A stream device, over and over: log in, listen, four live streams and a playback, plain
    // events raised by the device, then everything stopped again and the login ended.
    void streamCycles(int index) {
        const FleetDevice& device = streamDevices_[static_cast<size_t>(index)];
        SoakWatch messages;
        SoakWatch live[kChannels];
        SoakWatch playback;
        const SDK_TIME from{56, 2026, 1, 10, 8, 0, 0};
        const SDK_TIME to{56, 2026, 1, 10, 9, 0, 0};
        const uint8_t options[2] = {0, 1};
        int64_t nextId = int64_t{index} * 1'000'000'000;
        while (!stopping_.load()) {
            messages.reopen();
            const int64_t login = keldan::bench::loginThroughAdapter(
                device, index + 1, &keldan::bench::onSoakMessage, messages.user());
            if (login <= 0) {
                failures_.fetch_add(1);
                continue;
            }
            SDK_StartIvaListen(login, options);
            int64_t streams[kChannels] = {};
            for (int64_t channel = 0; channel < kChannels; ++channel) {
                live[channel].reopen();
                streams[channel] =
                    SDK_StartRealPlay(login, ++nextId, channel, 0, live[channel].user(), 0,
                                      &keldan::bench::onSoakLive);
                if (streams[channel] <= 0) failures_.fetch_add(1);
            }
            playback.reopen();
            const int64_t playbackId = ++nextId;
            const int64_t played = SDK_StartPlayBackByTimeEx(
                playbackId, login, 0, 0, &from, &to, 0, &keldan::bench::onSoakPlayback,
                playback.user(), &keldan::bench::onSoakPlayback, playback.user());
            if (played <= 0) failures_.fetch_add(1);
            for (int event = 0; event < kPlainEventsPerCycle; ++event) {
                QXSIM_MESSAGE message{};
                message.channel = event % kChannels;
                message.eventNumber = static_cast<int32_t>(nextId % 1'000'000) + event;
                if (QXSIM_RaiseDeviceMessage(login, 0x218A, &message, 1) == 1)
                    plainRaised_.fetch_add(1);
            }
            waitForBlocks(live);

            if (played > 0) SDK_StopPlayBack(played, playbackId);
            playback.open.store(false);
            for (int channel = 0; channel < kChannels; ++channel) {
                if (streams[channel] > 0) SDK_StopRealPlay(streams[channel]);
                live[channel].open.store(false);
            }
            SDK_StopListen(login);
            if (SDK_Logout(login) != SDK_OK) failures_.fetch_add(1);
            messages.open.store(false);
            cycles_.fetch_add(1);
        }
    }

    // Until every live stream has delivered a cycle's blocks, or the soak ends.
    void waitForBlocks(SoakWatch (&live)[kChannels]) {
        const auto limit = Clock::now() + std::chrono::seconds(30);
        while (!stopping_.load() && Clock::now() < limit) {
            const bool done = std::all_of(std::begin(live), std::end(live), [](const SoakWatch& w) {
                return w.delivered.load() >= kBlocksPerCycle;
            });
            if (done) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Idle devices logging in and out at a steady pace.
    void churn(int index) {
        SoakWatch messages;
        auto next = Clock::now();
        for (size_t turn = static_cast<size_t>(index); !stopping_.load(); turn += kChurnThreads) {
            const FleetDevice& device = churnDevices_[turn % churnDevices_.size()];
            messages.reopen();
            const int64_t login = keldan::bench::loginThroughAdapter(
                device, 1000 + index, &keldan::bench::onSoakMessage, messages.user());
            if (login <= 0 || SDK_Logout(login) != SDK_OK) failures_.fetch_add(1);
            messages.open.store(false);
            churnLogins_.fetch_add(1);
            next += std::chrono::microseconds(1'000'000 / kChurnLoginsPerSecond);
            std::this_thread::sleep_until(next);
        }
    }

    std::vector<FleetDevice> streamDevices_;
    std::vector<FleetDevice> churnDevices_;
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> cycles_{0};
    std::atomic<int64_t> churnLogins_{0};
    std::atomic<int64_t> failures_{0};
    std::atomic<int64_t> plainRaised_{0};
};

Figures figures;

void SoakRun(benchmark::State& state, int seconds) {
    for (auto _ : state) {
        Soak soak;
        figures = soak.run(seconds);
        state.SetIterationTime(figures.seconds);
    }
    const keldan::bench::SoakTotals& totals = keldan::bench::soakTotals();
    state.counters["live_blocks"] = static_cast<double>(totals.liveBlocks.load());
    state.counters["events"] =
        static_cast<double>(totals.vehicleEvents.load() + totals.plainEvents.load());
    state.counters["rss_growth_pct"] = figures.growthPercent;
}

struct Check {
    const char* what;
    int64_t sent;
    int64_t received;
};

}  // namespace

int main(int argc, char** argv) {
    keldan::platform::limitHeapArenas(kHeapArenas);
    const int seconds = soakSeconds(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RegisterBenchmark(("Soak/" + std::to_string(seconds) + "s").c_str(), SoakRun,
                                 seconds)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const keldan::bench::SoakTotals& totals = keldan::bench::soakTotals();
    const Check checks[] = {
        {"live blocks", figures.sent.liveBlocks, totals.liveBlocks.load()},
        {"playback blocks", figures.sent.jobBlocks, totals.playbackBlocks.load()},
        {"vehicle events", figures.sent.pictureEvents, totals.vehicleEvents.load()},
        {"event pictures", figures.sent.pictureEvents, totals.pictures.load()},
        {"plain events", figures.plainRaised, totals.plainEvents.load()},
    };
    bool passed = true;
    std::printf("\nsoak of %d s (warm-up %d s): %lld stream cycles, %lld churn logins\n",
                figures.seconds, figures.warmUpSeconds, static_cast<long long>(figures.cycles),
                static_cast<long long>(figures.churnLogins));
    for (const Check& check : checks) {
        const bool equal = check.sent == check.received;
        passed &= equal;
        std::printf("  %-16s sent %lld, received %lld %s\n", check.what,
                    static_cast<long long>(check.sent), static_cast<long long>(check.received),
                    equal ? "" : "LOST");
    }
    std::printf("  alarm states received %lld (of %lld device messages)\n",
                static_cast<long long>(totals.alarmStates.load()),
                static_cast<long long>(figures.sent.messages));
    const int64_t faults = totals.sequenceGaps.load() + totals.late.load() + figures.failures;
    passed &= faults == 0;
    std::printf(
        "  live block numbers missing: %lld, deliveries after a stop or logout: %lld, "
        "failed calls: %lld\n",
        static_cast<long long>(totals.sequenceGaps.load()),
        static_cast<long long>(totals.late.load()), static_cast<long long>(figures.failures));
    const bool flat = figures.growthPercent < kGrowthLimitPercent;
    passed &= flat;
    std::printf(
        "  resident memory: %.2f MB after the warm-up, %.2f MB at the end: %+.2f%% "
        "(limit %.0f%%) %s\n",
        figures.residentWarm / 1e6, figures.residentEnd / 1e6, figures.growthPercent,
        kGrowthLimitPercent, flat ? "flat" : "GROWING");
    std::printf(
        "  heap in use: %.2f MB after the warm-up, %.2f MB at the end, %.2f MB once "
        "everything stopped, %.2f MB after SDK_CleanUp\n",
        figures.allocatedWarm / 1e6, figures.allocatedEnd / 1e6, figures.allocatedStopped / 1e6,
        figures.allocatedCleanedUp / 1e6);
    std::printf("%s\n", passed ? "soak passed" : "SOAK FAILED");
    return passed ? 0 : 1;
}
