// Plans: one ordinary plan goes up at once; scheduled plans follow the time of day or rotate,
// each for its own duration, on the manual clock.
#include "decoder/plans.h"
#include <mutex>
#include <thread>

#include "decoder/apply_lock.h"
#include "decoder/multi_plan_thread.h"
#include "decoder/tours.h"
#include "decoder_fixture.h"
#include "platform/thread.h"

namespace keldan::test {
namespace {

constexpr int64_t kHour = 3600;

class PlansTest : public DecoderTest {
  protected:
    // A plan whose one window 0 has one source and sits at a left edge that tells plans apart.
    static void fill(SDK_NVD_PLAN& plan, int64_t type, int64_t edge, int64_t dwell = 5) {
        plan.type = type;
        addSource(addWindow(plan, 0, 0, edge, 0, edge + 1024, 1024),
                  deviceSource("10.60.0.1", dwell));
    }
    // The left edges of the layouts put on screen, in order.
    static std::vector<uint32_t> laidOut() {
        std::vector<uint32_t> edges;
        for (int32_t i = 0;; ++i) {
            const int32_t index = QXSIM_JournalFind("QXNETSDK_OperateSplit", i);
            if (index < 0) break;
            QXSIM_CALL call;
            QXSIM_JournalEntry(index, &call);
            if (call.args[1] != QXNETSDK_SPLIT_SET_LAYOUT) continue;
            const auto request = recordAs<SplitLayoutRequest>("QXNETSDK_OperateSplit", i);
            if (request.count > 0)
                edges.push_back(
                    recordAs<WindowRect>("QXNETSDK_OperateSplit", i, sizeof request).left);
        }
        return edges;
    }
    // Rotation plans of these durations, each with its window at a left edge 2048 further on.
    static std::unique_ptr<SDK_NVD_PLAN[]> rotation(std::vector<int64_t> minutes) {
        auto plans = makePlans(minutes.size());
        for (size_t i = 0; i < minutes.size(); ++i) {
            fill(plans[i], SDK_NVD_PLAN_ROTATION, static_cast<int64_t>(i) * 2048);
            plans[i].minutes = minutes[i];
        }
        return plans;
    }
    // Time-of-day plans of these windows (hours after midnight), laid out like rotation().
    static std::unique_ptr<SDK_NVD_PLAN[]> timeOfDay(
        std::vector<std::pair<int64_t, int64_t>> hours) {
        auto plans = makePlans(hours.size());
        for (size_t i = 0; i < hours.size(); ++i) {
            fill(plans[i], SDK_NVD_PLAN_TIME_OF_DAY, static_cast<int64_t>(i) * 2048);
            plans[i].start = hours[i].first * kHour;
            plans[i].end = hours[i].second * kHour;
        }
        return plans;
    }
    // Moves both clocks on by `seconds` in one step: every worker steps once.
    [[nodiscard]] bool jump(int64_t seconds) { return clock->advanceSeconds(seconds); }
};

TEST_F(PlansTest, AnOrdinaryPlanIsAppliedAtOnce) {
    openWindow(1);
    auto plan = makePlan();
    SDK_NVD_WINDOW& first = addWindow(*plan, 0, 0, 0, 0, 0x100000000LL + 4096, 8192);
    addSource(first, deviceSource("10.60.0.1", 5));
    addSource(first, urlSource("rtsp://10.60.0.2:554/live", 5));
    addWindow(*plan, 0, 1, 4096, 0, 8192, 8192);  // no source

    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-2", plan.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(1));

    EXPECT_EQ(splitTypes(), (std::vector<int64_t>{7, 13, 8}));
    const auto modes = callsOf("QXNETSDK_SetSplitMode");
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].args[1], 1);
    EXPECT_EQ(modes[0].args[2], 3000);
    const auto mode = recordAs<SplitModeRecord>("QXNETSDK_SetSplitMode");
    EXPECT_EQ(mode.size, 16u);
    EXPECT_EQ(mode.value4, 2000u);
    EXPECT_EQ(mode.value8, 0u);
    EXPECT_EQ(mode.value12, 3u);
    const auto layout = recordAs<SplitLayoutRequest>("QXNETSDK_OperateSplit", 2);
    EXPECT_EQ(layout.size, 40u);
    EXPECT_EQ(layout.channel, 1);
    ASSERT_EQ(layout.count, 2u);
    EXPECT_EQ(recordAs<WindowRect>("QXNETSDK_OperateSplit", 2, sizeof layout).right, 4096u);
    const auto windows = windowsOf(1);
    ASSERT_EQ(windows.size(), 2u);

    // The tour's first step shows each window's first source; a window without any a blank one.
    const auto shown = switches();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_STREQ(shown[0].address, "10.60.0.1");
    EXPECT_EQ(shown[1].window, 1u);
    EXPECT_STREQ(shown[1].address, "");
    const auto blank = recordAs<TourSourceRecord>("QXNETSDK_SetSplitSource", 1);
    EXPECT_EQ(blank.size, 5780u);
    EXPECT_EQ(blank.value4, 1u);
    EXPECT_EQ(blank.value212, 0u);
    ASSERT_NE(decoder::tourOf(1), nullptr);
    EXPECT_TRUE(decoder::tourOf(1)->running());
}

TEST_F(PlansTest, PlanSourcesCarryTheirKindsFields) {
    auto plan = makePlan();
    SDK_NVD_WINDOW& window = addWindow(*plan, 0, 0);
    SDK_NVD_SOURCE address = deviceSource("10.60.0.3", 4);
    std::memset(address.userName, 'u', sizeof address.userName);
    std::memset(address.password, 'p', sizeof address.password);
    addSource(window, address);
    addSource(window, urlSource("rtsp://10.60.0.4/x", 4));
    SDK_NVD_SOURCE other = deviceSource("10.60.0.5", 4);
    other.kind = 9;
    addSource(window, other);
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(1));
    ASSERT_TRUE(advanceSeconds(8));

    const auto first = recordAs<TourSourceRecord>("QXNETSDK_SetSplitSource", 0);
    EXPECT_STREQ(first.address, "10.60.0.3");
    EXPECT_STREQ(first.url, "10.60.0.3");  // plans carry the address as the URL too
    EXPECT_EQ(first.valueA, 1);
    EXPECT_EQ(first.valueB, 2);
    EXPECT_EQ(first.valueC, 0);  // and no value C
    EXPECT_EQ(std::string(first.userName), std::string(16, 'u'));
    EXPECT_EQ(std::string(first.password), std::string(16, 'p'));
    EXPECT_EQ(first.dwell, 4);
    const auto second = recordAs<TourSourceRecord>("QXNETSDK_SetSplitSource", 1);
    EXPECT_STREQ(second.address, "10.60.0.4");
    EXPECT_STREQ(second.url, "rtsp://10.60.0.4/x");
    EXPECT_EQ(second.urlMode, 148u);
    EXPECT_EQ(second.valueA, 0);
    const auto third = recordAs<TourSourceRecord>("QXNETSDK_SetSplitSource", 2);
    EXPECT_EQ(third.value4, 1u);
    EXPECT_STREQ(third.address, "");
    EXPECT_EQ(third.dwell, 0);
}

TEST_F(PlansTest, ScenesAreLaidOutInTurnAndTheirToursAddUp) {
    auto plan = makePlan();
    addSource(addWindow(*plan, 0, 0, 0, 0, 4096, 4096), deviceSource("10.60.0.6", 3));
    addSource(addWindow(*plan, 1, 1, 4096, 0, 8192, 4096), deviceSource("10.60.0.7", 3));
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{0, 4096}));
    decoder::_stru_current_play_info state;
    EXPECT_TRUE(decoder::tourOf(0)->StateOf(0, state));
    EXPECT_TRUE(decoder::tourOf(0)->StateOf(1, state));
}

TEST_F(PlansTest, ASceneWithoutWindowsEndsTheApplicationWithoutATour) {
    auto plan = makePlan();
    addSource(addWindow(*plan, 0, 0), deviceSource("10.60.0.8", 3));
    plan->sceneCount = 2;  // the second scene has no window

    EXPECT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 1, 0), SDK_FAILED);

    EXPECT_EQ(laidOut().size(), 1u);
    EXPECT_EQ(decoder::tourOf(0), nullptr);
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, "screen-1", 0, 1), SDK_FAILED);
    EXPECT_EQ(decoderSleepers(), 0);
}

TEST_F(PlansTest, ANewPlanReplacesTheScreensTour) {
    auto plan = makePlan();
    fill(*plan, 0, 0);
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(1));
    const auto before = decoder::tourOf(0);
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(1));
    EXPECT_FALSE(before->running());
    EXPECT_NE(decoder::tourOf(0), before);
    EXPECT_EQ(decoderSleepers(), 1);
}

TEST_F(PlansTest, ArgumentsThatCannotBeUsedGiveMinusOne) {
    auto plan = makePlan();
    EXPECT_EQ(SDK_SetNvdPlan(0, "screen-1", plan.get(), 1, 0), SDK_FAILED);
    EXPECT_EQ(SDK_SetNvdPlan(login, nullptr, plan.get(), 1, 0), SDK_FAILED);
    EXPECT_EQ(SDK_SetNvdPlan(login, "screen-1", nullptr, 1, 0), SDK_FAILED);
    EXPECT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 0, 0), SDK_FAILED);
    // More plans than could ever be copied: refused before any is read.
    EXPECT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), INT64_MAX, 0), SDK_FAILED);
    EXPECT_EQ(SDK_StopNvdPlan(login, nullptr), SDK_FAILED);
    EXPECT_TRUE(journalFunctions().empty());
    EXPECT_EQ(decoder::planSchedulerCount(), 0u);
}

TEST_F(PlansTest, AThreadThatCannotStartFailsTheCall) {
    auto plans = makePlans(2);
    fill(plans[0], 3, 0);
    fill(plans[1], 3, 1024);
    platform::failNextThreadStarts(1);
    EXPECT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_FAILED);
    EXPECT_EQ(decoder::planSchedulerCount(), 0u);

    platform::failNextThreadStarts(1);
    EXPECT_EQ(SDK_SetNvdPlan(login, "screen-1", &plans[0], 1, 0), SDK_FAILED);
    EXPECT_EQ(decoder::tourOf(0), nullptr);
}

TEST_F(PlansTest, ARotationPlanOfItsOwnIsAppliedOnceAndStays) {
    auto plan = makePlan();
    fill(*plan, 3, 0);
    plan->minutes = 1;
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(2));  // the scheduler and the tour it started
    EXPECT_EQ(laidOut().size(), 1u);

    ASSERT_TRUE(jump(61));
    ASSERT_TRUE(clock->advanceMillis(50));
    ASSERT_TRUE(jump(300));
    ASSERT_TRUE(settle(2));

    EXPECT_EQ(laidOut().size(), 1u);
    decoder::PlanScreenState state;
    ASSERT_TRUE(decoder::planSchedulerOf(login)->StateOf("screen-1", state));
    EXPECT_EQ(state.duration, 60);
    EXPECT_EQ(state.position, 0);
}

TEST_F(PlansTest, RotationPlansFollowEachOtherForTheirOwnDurations) {
    auto plans = rotation({1, 2});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{0});

    ASSERT_TRUE(jump(59));
    EXPECT_EQ(laidOut().size(), 1u);
    ASSERT_TRUE(jump(1));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{0, 2048}));
    ASSERT_TRUE(jump(119));
    EXPECT_EQ(laidOut().size(), 2u);
    ASSERT_TRUE(jump(1));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{0, 2048, 0}));
}

TEST_F(PlansTest, ARotationPlanOfNoDurationStays) {
    auto plans = rotation({0, 1});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));
    ASSERT_TRUE(jump(3600));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{0});
}

TEST_F(PlansTest, TimeOfDayPlansFollowTheClockAndTheEndKeepsThePlan) {
    // 2026-03-01 12:00 UTC now: on to 11:00 the next day.
    ASSERT_TRUE(jump(23 * kHour));
    auto plans = timeOfDay({{8, 12}, {12, 18}});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{0});

    ASSERT_TRUE(jump(kHour));  // 12:00:00: the end of the first plan still keeps it
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{0});
    ASSERT_TRUE(jump(1));  // 12:00:01
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{0, 2048}));
    ASSERT_TRUE(jump(7 * kHour));  // 19:00:01: no plan, the last one stays
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{0, 2048}));
}

TEST_F(PlansTest, ATimeOfDayPlanWhoseStartIsAfterItsEndSpansMidnight) {
    auto plans = timeOfDay({{22, 6}, {6, 22}});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{2048});  // 12:00

    ASSERT_TRUE(jump(11 * kHour));  // 23:00
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{2048, 0}));
    ASSERT_TRUE(jump(4 * kHour));  // 03:00: still the night plan
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut().size(), 2u);
    ASSERT_TRUE(jump(3 * kHour + 1));  // 06:00:01
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{2048, 0, 2048}));
}

TEST_F(PlansTest, AScreenWhoseFirstPlanIsOrdinaryIsNeverScheduled) {
    auto plans = makePlans(2);
    fill(plans[0], 0, 0);
    fill(plans[1], 3, 2048);
    plans[1].minutes = 1;
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(1));
    ASSERT_TRUE(jump(600));
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(laidOut().empty());
    EXPECT_EQ(decoder::planSchedulerOf(login)->PlanCount("screen-1"), 2u);
}

TEST_F(PlansTest, StoppingDropsTheScheduleAndKeepsWhatIsShown) {
    auto plans = rotation({1, 1});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));

    EXPECT_EQ(SDK_StopNvdPlan(login, "screen-1"), SDK_OK);
    EXPECT_EQ(SDK_StopNvdPlan(login, "no-such-screen"), SDK_OK);
    EXPECT_EQ(SDK_StopNvdPlan(login + 1000, "screen-1"), SDK_OK);

    EXPECT_EQ(decoder::planSchedulerOf(login)->PlanCount("screen-1"), 0u);
    ASSERT_TRUE(jump(120));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{0});
    EXPECT_TRUE(decoder::tourOf(0)->running());
}

TEST_F(PlansTest, AnOrdinaryPlanDropsTheScreensSchedule) {
    auto plans = rotation({1, 1});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));
    auto ordinary = makePlan();
    fill(*ordinary, 0, 4096);

    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", ordinary.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(2));
    ASSERT_TRUE(jump(120));
    ASSERT_TRUE(settle(2));

    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{0, 4096}));
    EXPECT_EQ(decoder::planSchedulerOf(login)->PlanCount("screen-1"), 0u);
}

TEST_F(PlansTest, NewPlansForAScreenStartItOver) {
    auto plans = rotation({1, 1});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));
    plans[0].scenes[0].windows[0].left = 1024;
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(clock->advanceMillis(50));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), (std::vector<uint32_t>{0, 1024}));
    EXPECT_EQ(decoder::planSchedulerCount(), 1u);
}

// A scheduler that picked a plan waits for the apply lock while the host replaces the screen's
// plans: the plan it picked is no longer wanted and does not go up; the new one does.
TEST_F(PlansTest, APlanReplacedWhileItWaitedToBeAppliedIsNotApplied) {
    auto plans = rotation({1, 1});
    {
        std::unique_lock<std::mutex> applying(decoder::planApplyLock());
        ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", &plans[0], 1, 0), SDK_OK);
        const auto scheduler = decoder::planSchedulerOf(login);
        decoder::PlanScreenState state;
        while (!scheduler->StateOf("screen-1", state))  // picked: now it waits for the lock
            std::this_thread::yield();
        ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", &plans[1], 1, 0), SDK_OK);
    }
    ASSERT_TRUE(settle(1));
    ASSERT_TRUE(clock->advanceMillis(50));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{2048});
}

TEST_F(PlansTest, LogoutEndsTheSchedulerAndLeavesTheTours) {
    auto plans = rotation({1, 1});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    ASSERT_TRUE(settle(2));

    EXPECT_EQ(SDK_Logout(login), SDK_OK);

    EXPECT_EQ(decoder::planSchedulerOf(login), nullptr);
    EXPECT_EQ(decoderSleepers(), 1);  // the tour
    ASSERT_TRUE(jump(120));
    EXPECT_EQ(laidOut(), std::vector<uint32_t>{0});
}

TEST_F(PlansTest, CleanupEndsEverySchedulerAndTourBeforeTheLibraryStops) {
    auto plans = rotation({1, 1});
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-1", plans.get(), 2, 0), SDK_OK);
    auto ordinary = makePlan();
    fill(*ordinary, 0, 4096);
    ASSERT_EQ(SDK_SetNvdPlan(login, "screen-2", ordinary.get(), 1, 0), SDK_OK);
    ASSERT_TRUE(settle(3));

    EXPECT_EQ(SDK_CleanUp(), SDK_OK);

    EXPECT_EQ(decoder::planSchedulerCount(), 0u);
    EXPECT_EQ(decoder::tourCount(), 0u);
    EXPECT_EQ(clock->sleepers(), 0);
    const auto names = journalFunctions();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "QXNETSDK_Cleanup");
    const size_t calls = names.size();
    ASSERT_TRUE(clock->advanceSeconds(120));
    EXPECT_EQ(journalFunctions().size(), calls);
}

}  // namespace
}  // namespace keldan::test
