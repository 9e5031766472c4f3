// Decoder workers: SDK_CleanUp with 64 running tours and 16 plan schedulers (target <= 5 ms),
// SDK_StopNvdPlan and the logout of a decoder with running tours (each <= 1 ms), and the
// steady cost of a rotation plan per minute of scheduler steps against one copy of a plan (the
// copy the scheduler must not make at every step).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_arguments.h"
#include "decoder/multi_plan_thread.h"
#include "decoder/plans.h"
#include "decoder/tours.h"
#include "keldan.h"
#include "platform/clock.h"
#include "qxsim.h"
#include "ratio_report.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr int kScreens = 64;
constexpr int kSchedulers = 16;
constexpr int kLogoutTours = 8;

QXSIM_DEVICE decoderDevice() {
    QXSIM_DEVICE device{};
    std::snprintf(device.address, sizeof device.address, "10.70.0.1");
    device.port = 8000;
    std::snprintf(device.userName, sizeof device.userName, "admin");
    std::snprintf(device.password, sizeof device.password, "bench");
    device.deviceType = 41;
    return device;
}

std::string screenName(int k) {
    return "screen-" + std::to_string(k + 1);
}

// A decoder whose wall has 64 screens of one output each, 8 by 8 cells.
int64_t addDecoder() {
    const QXSIM_DEVICE device = decoderDevice();
    const int64_t id = QXSIM_AddDevice(&device);
    auto wall = std::make_unique<MonitorWallRecord>();
    wall->size = sizeof(MonitorWallRecord);
    wall->screenCount = kScreens;
    for (int k = 0; k < kScreens; ++k) {
        WallBlockRecord& block = wall->screens[k];
        block.size = sizeof block;
        block.firstColumn = block.lastColumn = k % 8;
        block.firstRow = block.lastRow = k / 8;
        block.outputCount = 1;
        block.outputs[0].size = sizeof(WallOutputEntry);
        block.outputs[0].output = k;
        std::snprintf(block.screenId, sizeof block.screenId, "%s", screenName(k).c_str());
    }
    QXSIM_SetDecoderWalls(id, wall.get(), 1);
    return id;
}

int64_t loginDecoder() {
    const QXSIM_DEVICE device = decoderDevice();
    SDK_LOGIN_INFO info{};
    info.port = device.port;
    std::memcpy(info.address, device.address, sizeof info.address);
    std::memcpy(info.userName, device.userName, sizeof device.userName);
    std::memcpy(info.password, device.password, sizeof device.password);
    return SDK_Login(1, &info, nullptr);
}

// One window with one source: a tour of one switch a second.
std::unique_ptr<SDK_NVD_PLAN> onePlan(int64_t type, int64_t minutes = 0) {
    auto plan = std::make_unique<SDK_NVD_PLAN>();
    plan->type = type;
    plan->minutes = minutes;
    plan->sceneCount = 1;
    SDK_NVD_WINDOW& window = plan->scenes[0].windows[0];
    plan->scenes[0].windowCount = 1;
    window.right = 8192;
    window.bottom = 8192;
    window.sourceCount = 1;
    window.sources[0].kind = SDK_NVD_SOURCE_DEVICE;
    std::snprintf(window.sources[0].address, sizeof window.sources[0].address, "10.70.1.1");
    window.sources[0].dwell = 1;
    return plan;
}

bool start() {
    QXSIM_Reset();
    return SDK_Init(nullptr, 0) == SDK_OK && addDecoder() > 0;
}

void stop() {
    SDK_CleanUp();
    QXSIM_Reset();
}

// Until the screen of this channel has a running tour: the plan on it has been applied.
void waitForTour(int channel) {
    for (;;) {
        const auto tour = keldan::decoder::tourOf(channel);
        if (tour && tour->running()) return;
        std::this_thread::yield();
    }
}

// 48 tours of ordinary plans and 16 plan schedulers with a tour each come down: the whole
// SDK_CleanUp, or (`workersOnly`) the decoder's share of it alone.
void cleanUpWithWorkers(benchmark::State& state, bool workersOnly) {
    const auto ordinary = onePlan(0);
    const auto rotation = onePlan(SDK_NVD_PLAN_ROTATION, 60);
    for (auto _ : state) {
        if (!start()) return state.SkipWithError("no decoder");
        // Ordinary plans on the first 48 screens, one scheduler for each of the other 16.
        const int64_t login = loginDecoder();
        for (int k = 0; k < kScreens - kSchedulers; ++k)
            SDK_SetNvdPlan(login, screenName(k).c_str(), ordinary.get(), 1, 0);
        for (int k = kScreens - kSchedulers; k < kScreens; ++k)
            SDK_SetNvdPlan(loginDecoder(), screenName(k).c_str(), rotation.get(), 1, 0);
        for (int k = kScreens - kSchedulers; k < kScreens; ++k)
            waitForTour(k);
        state.counters["tours"] = static_cast<double>(keldan::decoder::tourCount());
        state.counters["schedulers"] = static_cast<double>(keldan::decoder::planSchedulerCount());
        const auto before = Steady::now();
        if (workersOnly) {
            keldan::decoder::StopAllPlanSchedulers();
            keldan::decoder::StopAllTours();
        } else {
            SDK_CleanUp();
        }
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - before).count());
        SDK_CleanUp();
        QXSIM_Reset();
    }
}

void CleanUpWithToursAndSchedulers(benchmark::State& state) {
    cleanUpWithWorkers(state, false);
}

void StopDecoderWorkers(benchmark::State& state) {
    cleanUpWithWorkers(state, true);
}

// The same cleanup of a logged-in decoder with nothing running: the reference.
void CleanUpIdle(benchmark::State& state) {
    for (auto _ : state) {
        if (!start()) return state.SkipWithError("no decoder");
        loginDecoder();
        const auto before = Steady::now();
        SDK_CleanUp();
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - before).count());
        QXSIM_Reset();
    }
}

void StopNvdPlan(benchmark::State& state) {
    if (!start()) return state.SkipWithError("no decoder");
    const int64_t login = loginDecoder();
    const auto rotation = onePlan(SDK_NVD_PLAN_ROTATION, 60);
    for (auto _ : state) {
        keldan::decoder::removeTour(0);
        SDK_SetNvdPlan(login, "screen-1", rotation.get(), 1, 0);
        waitForTour(0);
        const auto before = Steady::now();
        SDK_StopNvdPlan(login, "screen-1");
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - before).count());
    }
    stop();
}

// A decoder with eight running tours logs out; with `scheduled` its plan scheduler ends too.
void Logout(benchmark::State& state, bool scheduled) {
    if (!start()) return state.SkipWithError("no decoder");
    const auto ordinary = onePlan(0);
    const auto rotation = onePlan(SDK_NVD_PLAN_ROTATION, 60);
    for (auto _ : state) {
        const int64_t login = loginDecoder();
        for (int k = 0; k < kLogoutTours; ++k)
            SDK_SetNvdPlan(login, screenName(k).c_str(), ordinary.get(), 1, 0);
        if (scheduled) {
            keldan::decoder::removeTour(kLogoutTours);
            SDK_SetNvdPlan(login, screenName(kLogoutTours).c_str(), rotation.get(), 1, 0);
            waitForTour(kLogoutTours);
        }
        const auto before = Steady::now();
        SDK_Logout(login);
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - before).count());
    }
    state.counters["tours"] = static_cast<double>(keldan::decoder::tourCount());
    stop();
}

void LogoutWithTours(benchmark::State& state) {
    Logout(state, false);
}

void LogoutWithToursAndScheduler(benchmark::State& state) {
    Logout(state, true);
}

// Steady time that moves only when the benchmark moves it; sleepers wait for their stop.
class SteppedClock final : public keldan::platform::Clock {
  public:
    int64_t steadyNanos() override { return now.load(); }
    int64_t calendarSeconds() override { return now.load() / keldan::platform::kNanosPerSecond; }
    bool sleepUntil(keldan::platform::StopSignal& signal, int64_t) override {
        std::unique_lock<std::mutex> lock(signal.mutex);
        signal.condition.wait(lock, [&] { return signal.requested(); });
        return false;
    }
    void wakeSleepers() override {}
    std::atomic<int64_t> now{1'000'000'000'000};
};

// One minute of scheduler steps (1200 at 50 ms) on a screen whose single rotation plan's
// duration has passed: the next position is the current one, so nothing is copied or applied.
void RotationMinute(benchmark::State& state) {
    if (!start()) return state.SkipWithError("no decoder");
    const int64_t login = loginDecoder();
    SteppedClock clock;
    keldan::platform::installClock(&clock);
    {
        keldan::decoder::CMultiPlanThread scheduler(login);  // not started: stepped here
        const auto plan = onePlan(SDK_NVD_PLAN_ROTATION, 1);
        auto copies = keldan::decoder::CMultiPlanThread::copyPlans(plan.get(), 1);
        scheduler.SetScreenPlans("screen-1", std::move(*copies));
        scheduler.Step();  // applies the plan
        clock.now += 61 * keldan::platform::kNanosPerSecond;
        for (auto _ : state) {
            for (int step = 0; step < 1200; ++step) {
                clock.now += 50 * keldan::platform::kNanosPerMilli;
                scheduler.Step();
            }
        }
    }
    keldan::decoder::StopAllTours();
    keldan::platform::installClock(nullptr);
    stop();
}

// One whole copy of a plan record: what a step that copied before deciding would cost, 1200
// times a minute.
void PlanCopy(benchmark::State& state) {
    const auto plan = onePlan(SDK_NVD_PLAN_ROTATION, 1);
    for (auto _ : state) {
        auto copy = std::make_unique<SDK_NVD_PLAN>(*plan);
        benchmark::DoNotOptimize(copy.get());
    }
}

// Times in ns, as the ratio table reads them.
BENCHMARK(CleanUpWithToursAndSchedulers)->UseManualTime()->Iterations(10);
BENCHMARK(StopDecoderWorkers)->UseManualTime()->Iterations(10);
BENCHMARK(CleanUpIdle)->UseManualTime()->Iterations(10);
BENCHMARK(StopNvdPlan)->UseManualTime()->Iterations(50);
BENCHMARK(LogoutWithTours)->UseManualTime()->Iterations(50);
BENCHMARK(LogoutWithToursAndScheduler)->UseManualTime()->Iterations(50);
BENCHMARK(RotationMinute);
BENCHMARK(PlanCopy);

}  // namespace

int main(int argc, char** argv) {
    if (!keldan::bench::initialize(argc, argv, 3)) return 1;
    const auto figures = keldan::bench::runWithRatios(
        {{"CleanUpWithToursAndSchedulers", "CleanUpIdle"},
         {"StopDecoderWorkers", "CleanUpIdle"},
         {"StopNvdPlan", "StopNvdPlan"},
         {"LogoutWithTours", "LogoutWithTours"},
         {"LogoutWithToursAndScheduler", "LogoutWithToursAndScheduler"},
         {"RotationMinute", "PlanCopy"}});
    std::printf("\n");
    for (const auto& figure : figures) {
        if (figure.subject == "CleanUpWithToursAndSchedulers")
            std::printf(
                "SDK_CleanUp with %d tours and %d plan schedulers: %.2f ms (target <= 5 ms; "
                "%.2f ms with nothing running)\n",
                kScreens, kSchedulers, figure.subjectNs / 1e6, figure.referenceNs / 1e6);
        if (figure.subject == "StopDecoderWorkers")
            std::printf("  of which stopping the schedulers and tours: %.2f ms\n",
                        figure.subjectNs / 1e6);
        if (figure.subject == "StopNvdPlan")
            std::printf("SDK_StopNvdPlan: %.1f us (target <= 1 ms)\n", figure.subjectNs / 1e3);
        if (figure.subject == "LogoutWithTours")
            std::printf("SDK_Logout of a decoder with %d running tours: %.1f us (target <= 1 ms)\n",
                        kLogoutTours, figure.subjectNs / 1e3);
        if (figure.subject == "LogoutWithToursAndScheduler")
            std::printf("  the same with a plan scheduler to end: %.1f us\n",
                        figure.subjectNs / 1e3);
        if (figure.subject == "RotationMinute")
            std::printf(
                "a rotation plan's steady cost: %.1f us per minute, %.4f of one plan copy "
                "(a copy at every step would be 1200)\n",
                figure.subjectNs / 1e3, figure.ratio);
    }
    return 0;
}
