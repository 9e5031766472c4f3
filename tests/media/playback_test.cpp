// Playback: callbacks and their records, pause, seek, speed, motion-only playback, stop, and
// the search of recorded motion frames.
#include <cstring>
#include <thread>

#include "frame/adapter_context.h"
#include "media/playback.h"
#include "media/progress.h"
#include "media_fixture.h"

namespace keldan::test {
namespace {

// Runs playbacks against the scripted library, with one recorder usually serving as both the data
// and the position callback. A playback has two keys: the library's handle, returned by the start,
// and the host's own identifier, under which the context keeps the callbacks and the speed state.
// Pause goes by handle, while speed and motion-only requests are looked up by identifier. The
// search tests at the end reuse the fixture for recorded motion frames, the last one on a manual
// clock.
class PlaybackTest : public MediaTest {
  protected:
    // Plays 08:00 to 09:00 on channel 1, a span of 3600 seconds on which the position test's
    // expected percentage depends. Returns the library's handle, or an error code when the open is
    // refused.
    int64_t start(int64_t id, HostRecorder& callbacks, int64_t streamType = 0) {
        const SDK_TIME from = sdkTime(2026, 1, 10, 8, 0, 0);
        const SDK_TIME to = sdkTime(2026, 1, 10, 9, 0, 0);
        return SDK_StartPlayBackByTimeEx(id, login, 1, streamType, &from, &to, 0,
                                         callbacks.callback(), callbacks.user(),
                                         callbacks.callback(), callbacks.user());
    }
};

TEST_F(PlaybackTest, DataAndPositionsReachTheHost) {
    const int64_t handle = start(5, host, 1);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(lastRecord<uint32_t>("QXNETSDK_SetDeviceMode"), 2u);  // stream type 1

    ASSERT_TRUE(QXSIM_StepJob(handle, 1, 1));

    const auto data = host.records<SDK_PLAYBACK_DATA>(SDK_KIND_PLAYBACK_DATA);
    ASSERT_EQ(data.size(), 1u);  // the header block of another data type is not forwarded
    EXPECT_EQ(data[0].playbackId, 5);
    EXPECT_EQ(data[0].format, 2u);
    EXPECT_EQ(data[0].length, 8192u);
    const auto positions = host.records<SDK_PLAYBACK_POSITION>(SDK_KIND_PLAYBACK_POSITION);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].playbackId, 5);
    // Integer division: 60 of 3600 seconds is 6000 / 3600, which gives 1.
    EXPECT_EQ(positions[0].percent, 60u * 100 / 3600);
    EXPECT_EQ(SDK_StopPlayBack(handle, 5), SDK_OK);
}

struct PercentCase {
    uint32_t total;
    uint32_t played;
    uint64_t percent;
};

// The first row needs 64-bit arithmetic: 1,000,000,000 * 100 does not fit in 32 bits, yet the
// result must be 25. The last row has a total of 0 and must give 0 instead of dividing by it.
constexpr PercentCase kPlaybackPercents[] = {
    {4'000'000'000u, 1'000'000'000u, 25}, {3600, 3600, 100}, {3600, 0, 0}, {0, 10, 0}};

TEST_F(PlaybackTest, PositionPercentages) {
    const int64_t handle = start(6, host);
    ASSERT_GT(handle, 0);
    for (const PercentCase& report : kPlaybackPercents) {
        // Emptied for each row, so that exactly one position is expected per report.
        host.clear();
        ASSERT_TRUE(QXSIM_ReportJobPosition(handle, report.total, report.played, 1));
        const auto positions = host.records<SDK_PLAYBACK_POSITION>(SDK_KIND_PLAYBACK_POSITION);
        ASSERT_EQ(positions.size(), 1u);
        EXPECT_EQ(positions[0].percent, report.percent) << report.total << " " << report.played;
    }
}

TEST_F(PlaybackTest, StartThatFailsForgetsItsCallbacks) {
    HostRecorder retry;
    for (int64_t refused : {int64_t{0}, int64_t{-2}}) {
        QXSIM_ScriptResult("QXNETSDK_PlayBackByTimeEx", refused, QXNETSDK_ERROR_NOT_FOUND, 1);
        EXPECT_EQ(start(7, host), SDK_E_OPEN_PLAYBACK);
        // A start has to undo both registrations, the callbacks and the memento, or the identifier
        // would stay taken.
        EXPECT_FALSE(frame::acquireContext()->playbacks.find(7));
        EXPECT_FALSE(frame::acquireContext()->playbackMementos.find(7));
    }
    // The same identifier again with another recorder. Had a refused start left its callbacks
    // behind, the data would go to host instead of retry.
    const int64_t handle = start(7, retry);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(QXSIM_StepJob(handle, 1, 1));
    EXPECT_EQ(host.count(), 0u);
    EXPECT_GT(retry.count(), 0u);
}

TEST_F(PlaybackTest, PlaybackUnderARunningIdentifierKeepsTheFirstCallbacks) {
    HostRecorder second;
    const int64_t first = start(8, host);
    ASSERT_GT(first, 0);
    // The second start under identifier 8 is refused by the library. Its cleanup must not remove
    // the entry that the running playback still uses.
    QXSIM_ScriptResult("QXNETSDK_PlayBackByTimeEx", 0, QXNETSDK_ERROR_NOT_FOUND, 1);
    EXPECT_EQ(start(8, second), SDK_E_OPEN_PLAYBACK);  // the running one keeps its holder
    ASSERT_TRUE(QXSIM_StepJob(first, 1, 1));
    EXPECT_GT(host.count(), 0u);
    const int64_t other = start(8, second);
    ASSERT_GT(other, 0);
    ASSERT_TRUE(QXSIM_StepJob(other, 1, 1));
    // Even a successful start under a running identifier does not replace the callbacks: the data
    // of the new handle does not reach the second recorder.
    EXPECT_EQ(second.count(), 0u);
}

TEST_F(PlaybackTest, PauseAndItsFailure) {
    const int64_t handle = start(9, host);
    ASSERT_EQ(SDK_PausePlayBack(handle, 1), SDK_OK);
    QXSIM_JOB_STATE state;
    ASSERT_TRUE(QXSIM_JobState(handle, &state));
    EXPECT_EQ(state.paused, 1);
    ASSERT_EQ(SDK_PausePlayBack(handle, 0), SDK_OK);
    // No job has this handle, so the library's refusal comes back as the pause error.
    EXPECT_EQ(SDK_PausePlayBack(handle + 1000, 1), SDK_E_PAUSE_PLAYBACK);
}

TEST_F(PlaybackTest, SeekMovesToTheTargetAsLocalTime) {
    // Central European time, two hours ahead of UTC in July. Ignoring daylight saving time would
    // shift the computed offset by 3600 seconds.
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const SDK_TIME from = sdkTime(2024, 7, 1, 12, 0, 0);  // 10:00 UTC, daylight saving time
    const SDK_TIME to = sdkTime(2024, 7, 1, 14, 0, 0);
    const int64_t handle = SDK_StartPlayBackByTimeEx(
        10, login, 1, 0, &from, &to, 0, host.callback(), host.user(), host.callback(), host.user());
    ASSERT_GT(handle, 0);

    // 1719828000 is 10:00 UTC, the playback's start, so the target lies 900 seconds into it, at
    // 12:15 local time. A successful seek returns the handle, not SDK_OK.
    EXPECT_EQ(SDK_SeekPlayBack(10, handle, 1719828000 + 900, 0), handle);

    const QXSIM_CALL seek = lastCall("QXNETSDK_SeekPlayBack");
    EXPECT_EQ(seek.args[1], 900);
    EXPECT_EQ(seek.args[2], 0xFFFFFFFF);
    QXSIM_JOB_STATE state;
    ASSERT_TRUE(QXSIM_JobState(handle, &state));
    EXPECT_EQ(state.done, 900u);
}

TEST_F(PlaybackTest, SeeksThatDoNothingOrFail) {
    const int64_t handle = start(11, host);
    // A target of 0, or a last argument other than 0, returns the handle as a success without a
    // call to the library, as the journal count below confirms.
    EXPECT_EQ(SDK_SeekPlayBack(11, handle, 0, 0), handle);
    EXPECT_EQ(SDK_SeekPlayBack(11, handle, 1767000000, 1), handle);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_SeekPlayBack"), 0);
    // The handle is valid here; the unknown identifier alone makes the seek fail.
    EXPECT_EQ(SDK_SeekPlayBack(999, handle, 1767000000, 0), SDK_E_SEEK_PLAYBACK);
    QXSIM_FailCall("QXNETSDK_SeekPlayBack", 1, QXNETSDK_ERROR_PARAMETER);
    EXPECT_EQ(SDK_SeekPlayBack(11, handle, 1767000000, 0), SDK_E_SEEK_PLAYBACK);
}

// The speed asked for is b / a, so {1, 4} is four times normal and {8, 1} an eighth. The other two
// fields are the numbers of library calls expected for the change.
struct ScaleCase {
    uint64_t a, b;
    int fast, slow;
};

// Each row starts from the speed the rows before it left.
constexpr ScaleCase kScales[] = {
    {1, 4, 2, 0},   // (1,1) -> (1,4): four times as fast
    {1, 4, 0, 0},   // the same speed again: nothing
    {1, 1, 0, 2},   // back to normal
    {2, 1, 0, 1},   // half speed
    {8, 1, 0, 2},   // an eighth
    {20, 1, 0, 0},  // 20 counts as 8
    {0, 5, 3, 0},   // a 0 asks for normal speed
    {1, 9, 3, 0},   // 9 counts as 8
};

TEST_F(PlaybackTest, SpeedChangesAsDoublingsAndHalvings) {
    const int64_t handle = start(12, host);
    // One playback serves all rows, so their order matters: {8, 1} needs two slow calls because
    // the row before it left half speed, where from normal speed it would need three.
    for (const ScaleCase& scale : kScales) {
        // The journal keeps counting across rows, so each row compares the difference.
        const int32_t fastBefore = QXSIM_JournalCount("QXNETSDK_FastPlayBack");
        const int32_t slowBefore = QXSIM_JournalCount("QXNETSDK_SlowPlayBack");
        ASSERT_EQ(SDK_PlayBackScale(12, handle, scale.a, scale.b), SDK_OK);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_FastPlayBack") - fastBefore, scale.fast)
            << scale.a << "/" << scale.b;
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_SlowPlayBack") - slowBefore, scale.slow)
            << scale.a << "/" << scale.b;
    }
    EXPECT_EQ(SDK_PlayBackScale(99, handle, 1, 2), SDK_FAILED);
}

TEST(SpeedStepsTest, RatiosRoundDownToPowersOfTwo) {
    using media::Speed;
    using media::SpeedSteps;
    // From 1 to a third of normal speed is a ratio of 3, rounded down to 2, hence one halving; the
    // flag is true for speeding up.
    EXPECT_EQ(media::speedSteps(Speed{1, 1}, Speed{3, 1}), (SpeedSteps{false, 1}));
    // Seven times as fast is rounded down to 4, hence two doublings.
    EXPECT_EQ(media::speedSteps(Speed{1, 1}, Speed{1, 7}), (SpeedSteps{true, 2}));
    // From an eighth to eight times normal is a factor of 64, or six doublings, the whole range
    // between the two limits.
    EXPECT_EQ(media::speedSteps(Speed{8, 1}, Speed{1, 8}), (SpeedSteps{true, 6}));
    EXPECT_EQ(media::requestedSpeed(0, 0), (Speed{1, 1}));
}

TEST_F(PlaybackTest, MotionOnlyPlayback) {
    const int64_t handle = start(13, host);
    const SDK_TIME from = sdkTime(2026, 1, 10, 8, 10, 0);
    const SDK_TIME to = sdkTime(2026, 1, 10, 8, 20, 0);

    // The region is packed into a 64-bit number, lowest byte first: 0x01 lands in region[0] and
    // 0x08 in region[7]. Success is 1 and failure 0 here, unlike the calls that return SDK_OK.
    EXPECT_EQ(SDK_SmartPlayback(13, &from, &to, 0x0807060504030201, 0), 1);

    // The caller passes the identifier alone; the handle comes from the registered playback.
    EXPECT_EQ(lastCall("QXNETSDK_SmartSearchPlayBack").args[0], handle);
    const auto request = lastRecord<QXNETSDK_SMART_PLAYBACK>("QXNETSDK_SmartSearchPlayBack");
    EXPECT_EQ(request.region[0], 1);
    EXPECT_EQ(request.region[7], 8);
    EXPECT_EQ(request.start.minute, 10u);
    EXPECT_EQ(request.end.minute, 20u);
    // The flag is inverted on its way to the library: a last argument of 0 sets wholeRegion to 1,
    // and 1 sets it to 0.
    EXPECT_EQ(request.wholeRegion, 1);
    EXPECT_EQ(SDK_SmartPlayback(13, &from, &to, 1, 1), 1);
    EXPECT_EQ(lastRecord<QXNETSDK_SMART_PLAYBACK>("QXNETSDK_SmartSearchPlayBack").wholeRegion, 0);
    EXPECT_EQ(SDK_SmartPlayback(99, &from, &to, 1, 0), 0);
    EXPECT_EQ(SDK_SmartPlayback(13, nullptr, &to, 1, 0), 0);
}

TEST_F(PlaybackTest, StopForgetsThePlaybackEvenWhenTheLibraryRefuses) {
    const int64_t handle = start(14, host);
    QXSIM_FailCall("QXNETSDK_StopPlayBack", 1, QXNETSDK_ERROR_TIMEOUT);
    // The library's refusal is reported, but the identifier is released all the same, so the speed
    // change below no longer finds it.
    EXPECT_EQ(SDK_StopPlayBack(handle, 14), SDK_E_CLOSE_PLAYBACK);
    EXPECT_FALSE(frame::acquireContext()->playbacks.find(14));
    EXPECT_FALSE(frame::acquireContext()->playbackMementos.find(14));
    EXPECT_EQ(SDK_PlayBackScale(14, handle, 1, 2), SDK_FAILED);
    // The library still has the job after the refused stop, and a second stop closes it by handle
    // although the identifier is already forgotten.
    EXPECT_EQ(SDK_StopPlayBack(handle, 14), SDK_OK);
}

TEST_F(PlaybackTest, StopWaitsForACallbackRunningOnAnotherThread) {
    const int64_t handle = start(15, host);
    // The last argument of the data handler is the playback's identifier, by which it finds the
    // host's callbacks.
    const uint8_t block[32] = {};
    expectStopWaitsForRunningCallback(
        host, [&] { media::playbackData(handle, 0, block, sizeof block, 15); },
        [&] { EXPECT_EQ(SDK_StopPlayBack(handle, 15), SDK_OK); });
}

TEST_F(PlaybackTest, CallbackThatStopsItsOwnPlayback) {
    const int64_t handle = start(16, host);
    host.setAction([&](const HostCall& call) {
        // Stops on data alone. The step would go on to report a position, which must not reach the
        // host after this stop.
        if (call.kind == SDK_KIND_PLAYBACK_DATA) SDK_StopPlayBack(handle, 16);
    });
    ASSERT_TRUE(QXSIM_StepJob(handle, 1, 1));
    // The action refers to handle, a local of this test, and is dropped before that goes out of
    // scope.
    host.setAction(nullptr);
    EXPECT_EQ(host.records<SDK_PLAYBACK_POSITION>(SDK_KIND_PLAYBACK_POSITION).size(), 0u);
    EXPECT_EQ(QXSIM_JobCount(), 0);
}

class MotionSearchTest : public PlaybackTest {
  protected:
    // Covers the same hour as start(). The filter value 3 is looked for again in the frame search
    // sent to the library.
    SDK_SMART_SEARCH_QUERY query() const {
        SDK_SMART_SEARCH_QUERY search{};
        search.channel = 1;
        search.frameFilter = 3;
        search.start = sdkTime(2026, 1, 10, 8, 0, 0);
        search.end = sdkTime(2026, 1, 10, 9, 0, 0);
        return search;
    }
};

TEST_F(MotionSearchTest, FramesWithMotionBecomeResults) {
    QXNETSDK_RECORD_FILE file{};
    file.channel = 1;
    file.start = QXNETSDK_TIME{2026, 1, 10, 8, 0, 0};
    file.end = QXNETSDK_TIME{2026, 1, 10, 8, 59, 59};
    // The search first lists recorded files and then looks for frames, so a file has to exist for
    // the frames to be found.
    ASSERT_TRUE(QXSIM_SetRecordings(device, 1, &file, 1));
    QXNETSDK_FRAME_ENTRY frames[3] = {};
    QXNETSDK_FRAME_DETAIL details[3] = {};
    for (int i = 0; i < 3; ++i) {
        frames[i].size = sizeof frames[i];
        frames[i].kind = 40 + i;
        frames[i].start = QXNETSDK_TIME{2026, 1, 10, 8, static_cast<uint32_t>(i), 0};
        // The middle frame has no motion and must be skipped. Frames 0 and 2 remain, so room[1]
        // holds the values of frame 2: kind 42, minute 2 and 102.
        frames[i].motion = i == 1 ? 0 : 1;
        details[i].size = sizeof details[i];
        details[i].value28 = 100 + i;
        details[i].region[0] = static_cast<uint8_t>(0xA0 + i);
    }
    ASSERT_TRUE(QXSIM_SetMotionFrames(device, frames, details, 3));
    std::vector<SDK_SMART_SEARCH_RESULT> room(4);
    // Room for four results, with the count starting at 0 and filled in by the search.
    SDK_SMART_SEARCH_RESULTS results{4, 0, room.data()};
    const SDK_SMART_SEARCH_QUERY search = query();

    ASSERT_EQ(SDK_SmartSearchPlayBack(login, &search, &results), SDK_OK);

    ASSERT_EQ(results.count, 2);
    EXPECT_EQ(room[1].kind, 42);
    EXPECT_EQ(room[1].start.minute, 2);
    EXPECT_EQ(room[1].start.size, 0);
    EXPECT_EQ(room[1].value176, 102);
    EXPECT_EQ(room[1].region[0], 0xA2);
    const auto request = lastRecord<QXNETSDK_RECORD_QUERY>("QXNETSDK_StartQueryRecordFile");
    EXPECT_EQ(request.channel, 1u);
    EXPECT_EQ(request.end.hour, 9u);
    EXPECT_EQ(request.waitMs, 5000u);
    EXPECT_EQ(request.asynchronous, 1u);
    std::vector<uint8_t> frameSearch;
    lastCall("QXNETSDK_FindFrameInfo", &frameSearch);
    uint32_t filter;
    // The filter sits at byte 464 of the frame search. It is copied out because the journal
    // returns plain bytes, which need not be aligned for a direct read.
    std::memcpy(&filter, frameSearch.data() + 464, sizeof filter);
    EXPECT_EQ(filter, 3u);
}

TEST_F(MotionSearchTest, MissingPointersFail) {
    SDK_SMART_SEARCH_RESULTS results{0, 0, nullptr};
    const SDK_SMART_SEARCH_QUERY search = query();
    EXPECT_EQ(SDK_SmartSearchPlayBack(login, nullptr, &results), SDK_FAILED);
    EXPECT_EQ(SDK_SmartSearchPlayBack(login, &search, nullptr), SDK_FAILED);
}

// The clock is a member, so it is in place before the fixture's SetUp runs and remains until after
// TearDown.
class MotionSearchClockTest : public MotionSearchTest {
  protected:
    ScopedManualClock clock;
};

TEST_F(MotionSearchClockTest, SearchWithoutFilesEndsAfterItsWait) {
    const QXNETSDK_RECORD_FILE none{};
    ASSERT_TRUE(QXSIM_SetRecordings(device, 1, &none, 0));
    SDK_SMART_SEARCH_RESULTS results{0, 0, nullptr};
    const SDK_SMART_SEARCH_QUERY search = query();
    std::atomic<bool> finished{false};
    // The search blocks until its wait is over, so it needs a thread of its own while this one
    // moves the clock.
    std::thread caller([&] {
        EXPECT_EQ(SDK_SmartSearchPlayBack(login, &search, &results), SDK_OK);
        finished = true;
    });
    // Time may move once the search is asleep. Advanced earlier, the clock would pass before the
    // search had set its deadline, and the join below could hang.
    ASSERT_TRUE(clock->waitForSleepers(2));  // the alarm worker and the search
    // 4990 ms leaves the search waiting; the further 10 ms complete the 5000 ms it allows the
    // library.
    ASSERT_TRUE(clock->advanceMillis(4990));
    EXPECT_FALSE(finished.load());
    ASSERT_TRUE(clock->advanceMillis(10));
    caller.join();
    // Running out of time without files is a success with no results, and no frame search is
    // started.
    EXPECT_EQ(results.count, 0);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_FindFrameInfo"), 0);
}

}  // namespace
}  // namespace keldan::test
