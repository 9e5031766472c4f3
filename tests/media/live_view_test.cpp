// Live view: the play type, data to the host, the failure codes, and stops that meet data.
#include <atomic>
#include <thread>

#include "frame/adapter_context.h"
#include "media/live_view.h"
#include "media_fixture.h"

namespace keldan::test {
namespace {

using LiveViewTest = MediaTest;

// Opens and stops live streams through the SDK calls and checks, in the library's call journal and
// in the host recorder, what each side received. Blocks arrive by two routes: pushed through the
// library, or handed straight to media::liveData to imitate delivery at a chosen moment. The
// failure tests script a library error and then check that no stream stays registered in the
// context. The last tests rest on one rule: once a stop has returned, no block of that stream
// reaches the host.
struct PlayTypeCase {
    int64_t streamType;
    uint32_t playType;
};

// Stream types 1 and 2 become 3 and 4; 0 and the values outside the table's known range, here 7
// and -1, become 0.
constexpr PlayTypeCase kPlayTypes[] = {{0, 0}, {1, 3}, {2, 4}, {7, 0}, {-1, 0}};

TEST_F(LiveViewTest, StreamTypeChoosesThePlayType) {
    for (const PlayTypeCase& type : kPlayTypes) {
        const int64_t live = SDK_StartRealPlay(login, 1, 2, type.streamType, 0, 0, host.callback());
        ASSERT_GT(live, 0) << type.streamType;
        // Each round stops its stream before the next one starts, so the last journal entry
        // belongs to the current stream type.
        const QXSIM_CALL open = lastCall("QXNETSDK_RealPlayEx");
        EXPECT_EQ(open.args[1], 2);  // channel
        EXPECT_EQ(open.args[3], type.playType) << type.streamType;
        EXPECT_EQ(lastCall("QXNETSDK_MakeKeyFrame").args[2], type.playType);
        const auto policy = lastRecord<QXNETSDK_BUFFER_POLICY>("QXNETSDK_SetRealplayBufferPolicy");
        EXPECT_EQ(policy.size, 12u);
        EXPECT_EQ(policy.playType, type.playType);
        EXPECT_EQ(policy.policy, 2u);
        EXPECT_EQ(lastCall("QXNETSDK_SetRealplayBufferPolicy").args[1], 3000);
        EXPECT_EQ(SDK_StopRealPlay(live), SDK_OK);
    }
}

TEST_F(LiveViewTest, StreamDataReachesTheHostAndOtherDataDoesNot) {
    const int64_t live = SDK_StartRealPlay(login, 77, 0, 0, host.user(), 0, host.callback());
    ASSERT_GT(live, 0);
    const uint8_t block[] = {1, 2, 3, 4, 5};
    std::vector<uint8_t> bytes;  // the data is the library's, valid during the call only
    host.setAction([&](const HostCall& call) {
        const SDK_LIVE_DATA data = call.as<SDK_LIVE_DATA>();
        bytes.assign(data.data, data.data + data.length);
    });

    // Type 1 must be filtered out and type 0 forwarded, which is why two pushes leave a single
    // record below.
    ASSERT_TRUE(QXSIM_PushLiveData(live, 1, block, sizeof block, 1));  // header data
    ASSERT_TRUE(QXSIM_PushLiveData(live, 0, block, sizeof block, 1));

    const auto records = host.records<SDK_LIVE_DATA>(SDK_KIND_LIVE_DATA);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].size, 48u);
    EXPECT_EQ(records[0].streamId, 77);
    EXPECT_EQ(records[0].format, 2u);
    EXPECT_EQ(records[0].reserved, 0u);
    EXPECT_EQ(records[0].reserved2, 0u);
    EXPECT_EQ(records[0].length, sizeof block);
    EXPECT_EQ(bytes, std::vector<uint8_t>(block, block + 5));
    // The host is called on a thread other than the one that pushed, so host callbacks need their
    // own synchronisation.
    EXPECT_NE(host.calls()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(SDK_StopRealPlay(live), SDK_OK);
}

TEST_F(LiveViewTest, StreamThatCannotOpenLeavesNothing) {
    // Both zero and a negative handle count as a refused open.
    for (int64_t refused : {int64_t{0}, int64_t{-4}}) {
        QXSIM_ScriptResult("QXNETSDK_RealPlayEx", refused, QXNETSDK_ERROR_NOT_FOUND, 1);
        EXPECT_EQ(SDK_StartRealPlay(login, 1, 0, 0, 0, 0, host.callback()), SDK_E_OPEN_LIVE);
        EXPECT_EQ(frame::acquireContext()->live.size(), 0u);
    }
    // One error lookup per refused open, two in total; the callback is not attached because there
    // is no stream to attach it to.
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_GetLastError"), 2);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_SetRealDataCallBack"), 0);
}

TEST_F(LiveViewTest, StreamWhoseCallbackCannotAttachIsClosed) {
    QXSIM_FailCall("QXNETSDK_SetRealDataCallBack", 1, QXNETSDK_ERROR_INVALID_HANDLE);

    EXPECT_EQ(SDK_StartRealPlay(login, 1, 0, 0, 0, 0, host.callback()), SDK_E_ATTACH_LIVE);

    // The caller got an error code instead of a handle, so the handle that must be closed is read
    // from the journal.
    const int64_t live = lastCall("QXNETSDK_RealPlayEx").result;
    EXPECT_EQ(lastCall("QXNETSDK_StopRealPlay").args[0], live);
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
    EXPECT_EQ(frame::acquireContext()->live.size(), 0u);
}

TEST_F(LiveViewTest, StopOfAnUnknownStreamFails) {
    EXPECT_EQ(SDK_StopRealPlay(123456), SDK_E_CLOSE_LIVE);
}

TEST_F(LiveViewTest, CallbackThatStopsItsOwnStreamReturnsAndLaterDataIsDropped) {
    const int64_t live = SDK_StartRealPlay(login, 1, 0, 0, host.user(), 0, host.callback());
    ASSERT_GT(live, 0);
    std::atomic<int64_t> stopResult{1};
    // A stop normally waits for running callbacks. Here it runs inside one, so waiting for that
    // one would block forever.
    host.setAction([&](const HostCall&) { stopResult = SDK_StopRealPlay(live); });
    const uint8_t block[16] = {};

    ASSERT_TRUE(QXSIM_PushLiveData(live, 0, block, sizeof block, 1));

    EXPECT_EQ(stopResult.load(), SDK_OK);
    EXPECT_EQ(host.count(), 1u);
    // The library has closed the stream by now, so the block goes directly to the handler; the
    // unchanged count shows that it was dropped.
    media::liveData(live, 0, block, sizeof block, 0);  // a block the library had in flight
    EXPECT_EQ(host.count(), 1u);
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
}

TEST_F(LiveViewTest, StopWaitsForADataCallbackRunningOnAnotherThread) {
    const int64_t live = SDK_StartRealPlay(login, 1, 0, 0, host.user(), 0, host.callback());
    ASSERT_GT(live, 0);
    const uint8_t block[16] = {};
    // The first function delivers a block and the second stops the stream; calling the handler
    // directly lets the helper choose the delivering thread.
    expectStopWaitsForRunningCallback(
        host, [&] { media::liveData(live, 0, block, sizeof block, 0); },
        [&] { EXPECT_EQ(SDK_StopRealPlay(live), SDK_OK); });
}

// Streams start and stop while their data is being delivered: after each stop no data of that
// stream reaches the host. Bounded; under ThreadSanitizer it also shows every access ordered.
TEST_F(LiveViewTest, StartAndStopRaceWithDelivery) {
    // Shared by all rounds and passed to the callback as its user value, so it is declared outside
    // the loop and outlives each stream.
    struct Seen {
        std::atomic<int64_t> stopped{0};  // stream id stopped last
        std::atomic<int> late{0};
    } seen;
    auto onData = [](int64_t, void* record, uint64_t user) {
        auto* state = reinterpret_cast<Seen*>(user);
        const auto* data = static_cast<const SDK_LIVE_DATA*>(record);
        // Rounds serve as stream ids and grow. With stopped at 3, a block of stream 3 is late,
        // while one of stream 4 belongs to the running round.
        if (data->streamId <= state->stopped.load()) ++state->late;
    };
    const uint8_t block[64] = {};
    for (int64_t round = 1; round <= 100; ++round) {
        const int64_t live =
            SDK_StartRealPlay(login, round, 0, 0, reinterpret_cast<uint64_t>(&seen), 0, onData);
        ASSERT_GT(live, 0);
        std::atomic<bool> done{false};
        std::thread library([&] {
            while (!done)
                media::liveData(live, 0, block, sizeof block, 0);
        });
        QXSIM_PushLiveData(live, 0, block, sizeof block, 0);
        ASSERT_EQ(SDK_StopRealPlay(live), SDK_OK);
        // Stored after the stop has returned, so a callback that ran before that is not counted,
        // and before done is set, so the thread can still offer blocks of the stopped stream.
        seen.stopped = round;
        done = true;
        // The thread refers to done and live, locals of this round, and so has to end before they
        // do.
        library.join();
    }
    EXPECT_EQ(seen.late.load(), 0);
}

}  // namespace
}  // namespace keldan::test
