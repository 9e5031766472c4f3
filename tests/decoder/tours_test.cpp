// Window tours on the manual clock: each window shows its sources for their dwell times, the
// host pauses and resumes windows, a decoder login moves every tour to its handle, and a tour
// thread starts once and stops at once.
#include "decoder/tours.h"
#include "decoder/plan_thread.h"
#include "decoder/screens.h"
#include "decoder/source_records.h"
#include "decoder_fixture.h"
#include "platform/clock.h"

namespace keldan::test {
namespace {

class ToursTest : public DecoderTest {
  protected:
    // Puts one window with sources of these dwell times on screen-1 and waits for the tour's
    // first step; the steady time of that step.
    int64_t tourOneWindow(std::vector<int64_t> dwells) {
        auto plan = makePlan();
        SDK_NVD_WINDOW& window = addWindow(*plan, 0, 0);
        int source = 0;
        for (int64_t dwell : dwells) {
            char address[32];
            std::snprintf(address, sizeof address, "10.50.0.%d", ++source);
            addSource(window, deviceSource(address, dwell));
        }
        const int64_t started = platform::clock().steadyNanos();
        EXPECT_EQ(SDK_SetNvdPlan(login, "screen-1", plan.get(), 1, 0), SDK_OK);
        EXPECT_TRUE(settle(1));
        return started;
    }

    // The addresses shown, with the seconds since `start` at which they were switched to.
    std::vector<std::pair<int64_t, std::string>> shownSince(int64_t start) const {
        std::vector<std::pair<int64_t, std::string>> shown;
        for (const QXSIM_DECODER_SWITCH& entry : switches()) {
            if (entry.kind == QXSIM_SWITCH_SPLIT_SOURCE)
                shown.emplace_back((entry.steadyNanos - start) / platform::kNanosPerSecond,
                                   entry.address);
        }
        return shown;
    }

    using Shown = std::vector<std::pair<int64_t, std::string>>;
};

TEST_F(ToursTest, EachSourceStaysForItsDwellTimeAndZeroEndsTheCycle) {
    const int64_t start = tourOneWindow({5, 0, 10});
    EXPECT_EQ(shownSince(start), (Shown{{0, "10.50.0.1"}}));

    ASSERT_TRUE(advanceSeconds(4));
    EXPECT_EQ(shownSince(start).size(), 1u);
    ASSERT_TRUE(advanceSeconds(1));
    EXPECT_EQ(shownSince(start), (Shown{{0, "10.50.0.1"}, {5, "10.50.0.2"}}));
    ASSERT_TRUE(advanceSeconds(30));
    EXPECT_EQ(shownSince(start).size(), 2u);  // paused on the source of dwell 0

    // Resuming takes the current source's dwell time again: still 0.
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, "screen-1", 0, 1), SDK_OK);
    ASSERT_TRUE(advanceSeconds(20));
    EXPECT_EQ(shownSince(start).size(), 2u);

    const auto calls = callsOf("QXNETSDK_SetSplitSource");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].args[0], login);
    EXPECT_EQ(calls[1].args[1], 0);  // channel
    EXPECT_EQ(calls[1].args[2], 0);  // window
    EXPECT_EQ(calls[1].args[3], 1);  // one source
    EXPECT_EQ(calls[1].args[4], 1000);
}

TEST_F(ToursTest, OneSourceIsSentAgainAfterEachDwell) {
    const int64_t start = tourOneWindow({2});
    ASSERT_TRUE(advanceSeconds(5));
    EXPECT_EQ(shownSince(start), (Shown{{0, "10.50.0.1"}, {2, "10.50.0.1"}, {4, "10.50.0.1"}}));
}

TEST_F(ToursTest, APausedWindowWaitsAndAResumedOneSwitchesAtTheNextStep) {
    const int64_t start = tourOneWindow({3, 3});
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, "screen-1", 0, 0), SDK_OK);
    ASSERT_TRUE(advanceSeconds(10));
    EXPECT_EQ(shownSince(start).size(), 1u);

    // The last switch was 10 s ago: the resumed window moves on at the next step.
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, "screen-1", 0, 1), SDK_OK);
    ASSERT_TRUE(advanceSeconds(1));
    EXPECT_EQ(shownSince(start), (Shown{{0, "10.50.0.1"}, {11, "10.50.0.2"}}));
}

TEST_F(ToursTest, PausingAScreenWithoutATourFailsAndAnUnknownWindowChangesNothing) {
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, "screen-1", 0, 0), SDK_FAILED);
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, nullptr, 0, 0), SDK_FAILED);
    const int64_t start = tourOneWindow({2});
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, "screen-2", 0, 0), SDK_FAILED);
    EXPECT_EQ(SDK_SetNvdWindowVideoToor(0, "screen-1", 7, 0), SDK_OK);
    ASSERT_TRUE(advanceSeconds(2));
    EXPECT_EQ(shownSince(start).size(), 2u);
}

TEST_F(ToursTest, ALoginOfAnotherDecoderMovesEveryTourToItsHandle) {
    tourOneWindow({1});
    const int64_t other = loginDecoder("10.30.0.2");
    ASSERT_GT(other, 0);
    QXSIM_JournalClear();

    ASSERT_TRUE(advanceSeconds(1));

    const auto calls = callsOf("QXNETSDK_SetSplitSource");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], other);
    EXPECT_EQ(decoder::tourOf(0)->login(), other);
}

TEST_F(ToursTest, AFailedSwitchIsNotRetried) {
    const int64_t start = tourOneWindow({2, 2});
    QXSIM_FailCall("QXNETSDK_SetSplitSource", 1, QXNETSDK_ERROR_TIMEOUT);
    ASSERT_TRUE(advanceSeconds(3));
    EXPECT_EQ(shownSince(start), (Shown{{0, "10.50.0.1"}}));
    ASSERT_TRUE(advanceSeconds(1));
    EXPECT_EQ(shownSince(start), (Shown{{0, "10.50.0.1"}, {4, "10.50.0.1"}}));
    EXPECT_EQ(callsOf("QXNETSDK_GetLastError").size(), 1u);
}

// The tour object on its own, without a thread where the steps are the test's.
class PlanThreadTest : public DecoderTest {
  protected:
    TourSourceRecord source(int32_t dwell) {
        TourSourceRecord record = decoder::blankSource();
        record.dwell = dwell;
        return record;
    }
};

TEST_F(PlanThreadTest, PausingOrResumingBeforeTheFirstStepHasNoLastingEffect) {
    openWindow(0);
    decoder::CPlanThread tour;
    tour.AddSource(0, source(4));
    tour.AddSource(0, source(6));
    EXPECT_TRUE(tour.SetWindowEnabled(0, true));  // not started: nothing to resume from
    decoder::_stru_current_play_info state;
    ASSERT_TRUE(tour.StateOf(0, state));
    EXPECT_EQ(state.position, -1);
    EXPECT_EQ(state.dwell, 0);
    EXPECT_TRUE(tour.SetWindowEnabled(0, false));
    EXPECT_FALSE(tour.SetWindowEnabled(3, false));

    tour.Step();

    ASSERT_TRUE(tour.StateOf(0, state));
    EXPECT_EQ(state.position, 0);
    EXPECT_EQ(state.dwell, 4);
}

TEST_F(PlanThreadTest, AddingASourceStartsTheWindowAgain) {
    decoder::CPlanThread tour;
    tour.AddSource(0, source(4));
    tour.Step();
    tour.AddSource(0, source(6));
    decoder::_stru_current_play_info state;
    ASSERT_TRUE(tour.StateOf(0, state));
    EXPECT_EQ(state.position, -1);
}

TEST_F(PlanThreadTest, AStopRequestEndsAStepBeforeTheNextWindow) {
    decoder::CPlanThread tour;
    for (int64_t window = 0; window < 3; ++window)
        tour.AddSource(window, source(1));
    tour.RequestStop();
    tour.Step();
    EXPECT_EQ(callsOf("QXNETSDK_SetSplitSource").size(), 0u);
}

TEST_F(PlanThreadTest, StartingARunningTourDoesNothing) {
    decoder::CPlanThread tour;
    tour.AddSource(0, source(1));
    ASSERT_TRUE(tour.Start(login, "screen-1"));
    ASSERT_TRUE(settle(1));
    EXPECT_TRUE(tour.Start(login, "screen-2"));
    EXPECT_TRUE(tour.running());
    ASSERT_TRUE(clock->advanceSeconds(1));
    EXPECT_EQ(decoderSleepers(), 1);
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_SetSplitSource"))
        EXPECT_EQ(call.args[1], 0);  // still screen-1
    tour.Stop();
    EXPECT_FALSE(tour.running());
    EXPECT_EQ(decoderSleepers(), 0);
}

TEST_F(PlanThreadTest, StopForgetsTheStatesAndKeepsTheSources) {
    decoder::CPlanThread tour;
    tour.AddSource(0, source(1));
    ASSERT_TRUE(tour.Start(login, "screen-1"));
    ASSERT_TRUE(settle(1));
    tour.Stop();
    decoder::_stru_current_play_info state;
    EXPECT_FALSE(tour.StateOf(0, state));
}

}  // namespace
}  // namespace keldan::test
