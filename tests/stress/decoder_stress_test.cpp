// Decoder tours and plans started and stopped on host threads while other host threads open,
// move, fill and close windows of the same screens, pause and resume toured windows and read
// the screens, and a clock thread moves the manual clock on after every host step, so that
// every tour and plan scheduler steps again and again meanwhile. No data race, no deadlock, no
// worker that fails to settle; once SDK_CleanUp has returned no worker is left and nothing more
// is switched on the decoder.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "adapter_fixture.h"
#include "decoder_plans.h"
#include "manual_clock.h"
#include "stress_fixture.h"

namespace keldan::test {
namespace {

constexpr int kTourIterations = 48;  // per tour thread
constexpr int kPlanIterations = 24;
constexpr int kWindowIterations = 100;  // per window thread
constexpr int kPauseIterations = 150;
constexpr int kWindowsPerPlan = 3;
// Each tick moves the clock past every source's dwell: every toured window switches, and a
// rotation of one-minute plans changes plan every other tick.
constexpr int64_t kTickSeconds = 30;
constexpr int kTicksAfterCleanUp = 4;
const char* const kScreens[] = {"screen-1", "screen-2"};

enum Role { kTours, kPlans, kWindows, kPauses };
constexpr Role kRoles[] = {kTours, kTours, kPlans, kWindows, kWindows, kPauses};
constexpr int kHostThreads = sizeof kRoles / sizeof kRoles[0];

const char* screenOf(int turn) {
    return kScreens[turn % 2];
}

// Moves the manual clock on by a tick each time a host thread has taken a step, until it is
// stopped: the ticks are bounded by the host steps.
class Ticker {
  public:
    Ticker(ManualClock& clock, FaultLog& faults)
        : clock_(clock), faults_(faults), thread_([this] { run(); }) {}
    ~Ticker() { stop(); }

    void stepped() {
        std::lock_guard<std::mutex> guard(lock_);
        ++steps_;
        changed_.notify_one();
    }
    void stop() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            stopping_ = true;
            changed_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
    }
    int64_t ticks() const { return ticks_.load(); }

  private:
    void run() {
        labelThisThread("clock");
        int64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> guard(lock_);
                changed_.wait(guard, [&] { return stopping_ || steps_ > seen; });
                if (stopping_) return;
                seen = steps_;
            }
            if (!clock_.advanceSeconds(kTickSeconds)) {
                faults_.add("the decoder's workers did not settle after tick " +
                            std::to_string(ticks_.load()));
                return;
            }
            ticks_.fetch_add(1);
        }
    }

    ManualClock& clock_;
    FaultLog& faults_;
    std::mutex lock_;
    std::condition_variable changed_;
    int64_t steps_ = 0;
    bool stopping_ = false;
    std::atomic<int64_t> ticks_{0};
    std::thread thread_;
};

class DecoderStressTest : public StressTest {
  protected:
    // Switches the stand-in decoder has journalled.
    int32_t switchCount() const { return QXSIM_DecoderSwitches(decoder_, nullptr, 0); }

    // An ordinary plan whose windows tour two sources each.
    static std::unique_ptr<SDK_NVD_PLAN> touredPlan(int thread) {
        auto plan = makePlan();
        for (int64_t w = 0; w < kWindowsPerPlan; ++w) {
            SDK_NVD_WINDOW& window = addWindow(*plan, 0, w, w * 1024, 0, w * 1024 + 1024, 1024);
            const std::string address = "10.61." + std::to_string(thread) + "." + std::to_string(w);
            addSource(window, deviceSource(address.c_str(), 1));
            addSource(window, urlSource(("rtsp://" + address + ":554/live").c_str(), 2));
        }
        return plan;
    }

    // Two rotation plans of a minute each.
    static std::unique_ptr<SDK_NVD_PLAN[]> rotation() {
        auto plans = makePlans(2);
        for (int64_t i = 0; i < 2; ++i) {
            plans[i].type = SDK_NVD_PLAN_ROTATION;
            plans[i].minutes = 1;
            addSource(addWindow(plans[i], 0, 0, i * 2048, 0, i * 2048 + 2048, 2048),
                      deviceSource("10.62.0.1", 1));
        }
        return plans;
    }

    void tours(int index, StressBoard::Progress& progress, Ticker& ticker) {
        const std::unique_ptr<SDK_NVD_PLAN> plan = touredPlan(index);
        for (int i = 0; i < kTourIterations; ++i) {
            progress.iteration.store(i);
            const char* screen = screenOf(index + i);
            const int64_t set = inside(
                "SDK_SetNvdPlan", [&] { return SDK_SetNvdPlan(login_, screen, plan.get(), 1, 0); });
            if (set != SDK_OK)
                faults.add(std::string("a toured plan for ") + screen +
                           " failed: " + std::to_string(set));
            ticker.stepped();
        }
    }

    void plans(StressBoard::Progress& progress, Ticker& ticker) {
        const std::unique_ptr<SDK_NVD_PLAN[]> plans = rotation();
        for (int i = 0; i < kPlanIterations; ++i) {
            progress.iteration.store(i);
            const char* screen = screenOf(i / 2);
            const int64_t result =
                i % 2 == 0
                    ? inside("SDK_SetNvdPlan",
                             [&] { return SDK_SetNvdPlan(login_, screen, plans.get(), 2, 0); })
                    : inside("SDK_StopNvdPlan", [&] { return SDK_StopNvdPlan(login_, screen); });
            if (result != SDK_OK)
                faults.add(std::string(i % 2 == 0 ? "scheduling " : "stopping ") + "the plans of " +
                           screen + " failed: " + std::to_string(result));
            ticker.stepped();
        }
    }

    void windows(int index, StressBoard::Progress& progress, Ticker& ticker) {
        auto sources = std::make_unique<SDK_NVD_SOURCE_LIST>();
        sources->count = 2;
        sources->sources[0] = deviceSource("10.63.0.1");
        sources->sources[1] = deviceSource("10.63.0.2");
        for (int i = 0; i < kWindowIterations; ++i) {
            progress.iteration.store(i);
            const char* screen = screenOf(index + i);
            uint64_t window = 0;
            uint64_t second = 0;
            const int64_t opened = inside("SDK_OpenNvdWindow", [&] {
                return SDK_OpenNvdWindow(login_, screen, 0, 0, 2048, 2048, &window, &second);
            });
            ticker.stepped();
            if (opened != SDK_OK) continue;
            opens_.fetch_add(1);
            const auto number = static_cast<uint32_t>(window);
            const int64_t results[] = {
                inside(
                    "SDK_MoveNvdWindow",
                    [&] { return SDK_MoveNvdWindow(login_, screen, number, 2048, 0, 4096, 2048); }),
                inside("SDK_SetNvdWindowPlay",
                       [&] { return SDK_SetNvdWindowPlay(login_, screen, number, sources.get()); }),
                inside("SDK_CloseNvdWindow",
                       [&] { return SDK_CloseNvdWindow(login_, screen, number); }),
            };
            for (int64_t result : results) {
                if (result != SDK_OK)
                    faults.add(std::string("a window call on ") + screen +
                               " failed: " + std::to_string(result));
            }
            ticker.stepped();
        }
    }

    // Pauses and resumes toured windows and reads the screens; either may find no tour or no
    // window at that moment.
    void pauses(StressBoard::Progress& progress, Ticker& ticker) {
        auto scene = std::make_unique<SDK_NVD_SCENE>();
        for (int i = 0; i < kPauseIterations; ++i) {
            progress.iteration.store(i);
            const char* screen = screenOf(i);
            const int64_t toured = inside("SDK_SetNvdWindowVideoToor", [&] {
                return SDK_SetNvdWindowVideoToor(login_, screen, i % kWindowsPerPlan,
                                                 static_cast<uint8_t>(i / 2 % 2));
            });
            const int64_t read = inside(
                "SDK_GetNvdScene", [&] { return SDK_GetNvdScene(login_, screen, scene.get()); });
            if ((toured != SDK_OK && toured != SDK_FAILED) ||
                (read != SDK_OK && read != SDK_FAILED))
                faults.add("pausing or reading " + std::string(screen) + " gave " +
                           std::to_string(toured) + ", " + std::to_string(read));
            ticker.stepped();
        }
    }

    ScopedManualClock clock_;  // installed before the adapter starts
    int64_t decoder_ = 0;
    int64_t login_ = 0;
    std::atomic<int64_t> opens_{0};
};

TEST_F(DecoderStressTest, ToursAndPlansStartAndStopWhileHostsChangeTheWindows) {
    const QXSIM_DEVICE device = simDevice("10.30.0.1", 8000, 41);
    decoder_ = QXSIM_AddDevice(&device);
    ASSERT_GT(decoder_, 0);
    Watch& messages = watches.make("decoder messages");
    login_ = login(device, 1, messages);
    ASSERT_GT(login_, 0);

    Ticker ticker(*clock_, faults);
    StressBoard::instance().step("host threads tour, plan and change windows");
    HostThreads hosts(kHostThreads, "host", [&](int index, StressBoard::Progress& progress) {
        switch (kRoles[index]) {
            case kTours:
                return tours(index, progress, ticker);
            case kPlans:
                return plans(progress, ticker);
            case kWindows:
                return windows(index, progress, ticker);
            case kPauses:
                return pauses(progress, ticker);
        }
    });
    hosts.join();

    // The clock still ticks while the adapter cleans up with tours and schedulers running.
    StressBoard::instance().step("cleanup while the tours step");
    ticker.stepped();
    inside("SDK_CleanUp", [] { return SDK_CleanUp(); });
    ticker.stop();
    const int32_t switched = switchCount();

    StressBoard::instance().step("after the cleanup");
    EXPECT_EQ(clock_->sleepers(), 0) << "a worker outlived SDK_CleanUp";
    for (int i = 0; i < kTicksAfterCleanUp; ++i)
        ASSERT_TRUE(clock_->advanceSeconds(kTickSeconds));
    EXPECT_EQ(switchCount(), switched) << "a window was switched after SDK_CleanUp returned";
    EXPECT_GT(ticker.ticks(), 0);
    EXPECT_GT(opens_.load(), 0);
    EXPECT_GT(QXSIM_JournalCount("QXNETSDK_SetSplitSource"), 0);
    expectNoFaults();
}

}  // namespace
}  // namespace keldan::test
