// Subscription: alarm listening by protocol, the holder's switches, a subscription per channel
// with its retries, restarts, stops, and what is delivered after them.
#include <atomic>
#include <thread>

#include "event_fixture.h"
#include "events/picture_events.h"
#include "frame/adapter_context.h"

namespace keldan::test {
namespace {

using ListenTest = EventsTest;

// An event of kind 0x05, which reaches the host at once and without pictures, so these tests need
// no clock to see a delivery. Most of them start listening, change something (a restart, a stop, a
// logout, a clean-up) and then bring in such an event, either through the simulator or by calling
// OnPictureEvent with a handle kept from before, as a late library thread might.
RecordBuilder simpleEvent(int32_t number) {
    RecordBuilder record(events::eventRecordSize(0x05));
    return record.header(0, 0, 144, 180, number).byte(920, 1);
}

TEST_F(ListenTest, ProtocolChoosesHowAlarmListeningStarts) {
    struct ProtocolCase {
        int32_t value;
        int32_t fails;
        int32_t state;  // 1: StartListen, 2: StartListenEx
    };
    // Values up to 4 start StartListen and values from 5 on StartListenEx. In the last case the
    // query itself fails; the value 1 is then not used, and the result is StartListenEx.
    for (const ProtocolCase& protocol :
         {ProtocolCase{4, 0, 1}, ProtocolCase{5, 0, 2}, ProtocolCase{9, 0, 2},
          ProtocolCase{0, 0, 1}, ProtocolCase{1, 1, 2}}) {
        ASSERT_TRUE(QXSIM_SetProtocolState(device, protocol.value, protocol.fails));
        listen();
        EXPECT_EQ(QXSIM_ListenState(login), protocol.state) << protocol.value;
        const QXSIM_CALL query = callsOf("QXNETSDK_QueryDevState").back();
        EXPECT_EQ(query.args[1], QXNETSDK_STATE_PROTOCOL);
        // Each round has to end its listening, or the next would start on top of it.
        ASSERT_EQ(SDK_StopListen(login), SDK_OK);
    }
}

// The camera has two channels, so two calls are expected. Of listen's arguments, 7 arrives as the
// option byte and 1 as the pictures switch; the events switch is set by listening itself.
TEST_F(ListenTest, SubscribesEveryChannelAndSetsTheSwitches) {
    const auto handles = listen(7, 1);
    ASSERT_EQ(handles.size(), 2u);
    const auto calls = callsOf("QXNETSDK_RealLoadPictureEx");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].args[1], 1);  // channel
    EXPECT_EQ(calls[1].args[2], 1);  // every event kind
    EXPECT_EQ(calls[1].args[3], 1);  // with pictures
    EXPECT_EQ(calls[1].args[4], login);
    const auto holder = frame::acquireContext()->messages.find(login);
    EXPECT_EQ(holder->eventsSwitch, 1);
    EXPECT_EQ(holder->picturesSwitch, 1);
    EXPECT_EQ(holder->optionByte, 7);
}

// With no channel there is nothing to subscribe, yet the start succeeds and the events switch is
// on.
TEST_F(ListenTest, DeviceWithoutChannelsStillGetsItsSwitches) {
    QXSIM_DEVICE empty = simDevice("10.6.0.3");
    empty.channels = 0;
    ASSERT_GT(QXSIM_AddDevice(&empty), 0);
    const SDK_LOGIN_INFO info = loginInfoFor(empty);
    const int64_t other = SDK_Login(9, &info, nullptr);
    const uint8_t options[2] = {0, 1};
    ASSERT_EQ(SDK_StartIvaListen(other, options), SDK_OK);
    EXPECT_EQ(QXSIM_PictureSubscriptions(other, nullptr, 0), 0);
    EXPECT_EQ(frame::acquireContext()->messages.find(other)->eventsSwitch, 1);
}

TEST_F(ListenTest, EventsADeviceReportsAsSoonAsAChannelIsSubscribedAreDelivered) {
    QXSIM_ReportOnSubscribe(device, 2);  // both channels report while they subscribe
    const auto handles = listen();
    ASSERT_EQ(handles.size(), 2u);
    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].channel, 0);
    EXPECT_EQ(delivered[1].channel, 1);
    EXPECT_EQ(pictureCalls().size(), 2u);
}

// All three requests fail before the first subscription, as the empty journal shows.
TEST_F(ListenTest, UnknownLoginsAndMissingOptionsFail) {
    const uint8_t options[2] = {0, 1};
    EXPECT_EQ(SDK_StartIvaListen(-1, options), SDK_FAILED);
    EXPECT_EQ(SDK_StartIvaListen(login + 1000, options), SDK_FAILED);
    EXPECT_EQ(SDK_StartIvaListen(login, nullptr), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_RealLoadPictureEx"), 0);
}

class ListenRetryTest : public ClockedEventsTest {};

TEST_F(ListenRetryTest, FailedSubscriptionIsRetriedEvery100Microseconds) {
    camera.channels = 2;
    QXSIM_FailPictureSubscriptions(device, 0, 3);  // the first call and two retries fail
    ::testing::internal::CaptureStdout();
    // The start sleeps on the manual clock between attempts, so it needs its own thread while this
    // one moves the clock.
    std::thread starter([&] { listen(); });
    for (int retry = 0; retry < 3; ++retry) {
        ASSERT_TRUE(clock->waitForSleepers(2));
        // The clock advances in nanoseconds here: 100'000 are the 100 microseconds of one pause.
        // Waiting for the sleepers first keeps an advance from passing before the pause has begun.
        ASSERT_TRUE(clock->advance(100'000));
    }
    starter.join();
    const std::string trace = ::testing::internal::GetCapturedStdout();
    // Each failed attempt prints one line, and three attempts failed.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 3);
    EXPECT_NE(trace.find("errorid = "), std::string::npos);
    ASSERT_EQ(subscriptions.size(), 2u);
    EXPECT_GT(subscriptions[0], 0);
}

TEST_F(ListenRetryTest, EventsOfAChannelSubscribedWhileOthersAreStillSubscribingAreDelivered) {
    QXSIM_FailPictureSubscriptions(device, 1, 1);  // channel 1 waits for a retry
    ::testing::internal::CaptureStdout();
    std::thread starter([&] { listen(); });
    ASSERT_TRUE(clock->waitForSleepers(2));  // the alarm worker, and the retry's pause
    // Channel 0 is subscribed, and its device reports at once.
    int64_t first = 0;
    ASSERT_EQ(QXSIM_PictureSubscriptions(login, &first, 1), 1);
    const RecordBuilder record = simpleEvent(3);
    ASSERT_EQ(QXSIM_RaisePictureEvent(first, 0x05, record.data(), record.size(), nullptr, 0, 1), 1);
    EXPECT_EQ(events().size(), 1u);
    ASSERT_TRUE(clock->advance(100'000));
    starter.join();
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(subscriptions.size(), 2u);
    EXPECT_EQ(subscriptions[0], first);
    ASSERT_EQ(raise(0x05, simpleEvent(4), {}, 1), 1);
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(ListenRetryTest, ARestartKeepsDeliveringTheEarlierSubscriptionsUntilItHasSubscribed) {
    const std::vector<int64_t> before = listen();
    ASSERT_EQ(before.size(), 2u);
    QXSIM_FailPictureSubscriptions(device, 1, 1);
    ::testing::internal::CaptureStdout();
    std::thread starter([&] { listen(); });
    ASSERT_TRUE(clock->waitForSleepers(2));
    // Both the earlier subscriptions and the new one of channel 0 deliver meanwhile.
    int64_t open[3] = {};
    ASSERT_EQ(QXSIM_PictureSubscriptions(login, open, 3), 3);
    for (const int64_t handle : open) {
        const RecordBuilder record = simpleEvent(static_cast<int32_t>(handle));
        ASSERT_EQ(
            QXSIM_RaisePictureEvent(handle, 0x05, record.data(), record.size(), nullptr, 0, 1), 1);
    }
    EXPECT_EQ(events().size(), 3u);
    ASSERT_TRUE(clock->advance(100'000));
    starter.join();
    ::testing::internal::GetCapturedStdout();
    // Once the restart has returned, the earlier subscriptions are stopped and deliver nothing.
    EXPECT_EQ(QXSIM_PictureSubscriptions(login, nullptr, 0), 2);
    for (const int64_t handle : before) {
        const RecordBuilder record = simpleEvent(9);
        events::OnPictureEvent(handle, 0x05, const_cast<uint8_t*>(record.data()), nullptr, 0, login,
                               0, nullptr);
    }
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(ListenTest, RestartStopsTheEarlierSubscriptions) {
    const auto first = listen();
    const auto second = listen();
    ASSERT_EQ(second.size(), 2u);
    const auto stops = callsOf("QXNETSDK_StopLoadPic");
    // Just the two handles of the first start are stopped; those of the second stay in use, as the
    // raise below shows.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].args[0], first[0]);
    // The library might still call an old handle: nothing is delivered for it.
    const RecordBuilder record = simpleEvent(1);
    events::OnPictureEvent(first[0], 0x05, const_cast<uint8_t*>(record.data()), nullptr, 0, login,
                           0, nullptr);
    EXPECT_TRUE(events().empty());
    ASSERT_EQ(raise(0x05, record, {}), 1);
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(ListenTest, StopEndsEverySubscription) {
    const auto handles = listen();
    ASSERT_EQ(SDK_StopListen(login), SDK_OK);
    EXPECT_EQ(QXSIM_PictureSubscriptions(login, nullptr, 0), 0);
    EXPECT_EQ(QXSIM_ListenState(login), 0);
    const RecordBuilder record = simpleEvent(2);
    // The handle is no longer known after the stop, so the event is dropped although the login is
    // valid and its events switch is still on.
    events::OnPictureEvent(handles[0], 0x05, const_cast<uint8_t*>(record.data()), nullptr, 0, login,
                           0, nullptr);
    EXPECT_TRUE(host.calls().empty());
    // The switches stay.
    EXPECT_EQ(frame::acquireContext()->messages.find(login)->eventsSwitch, 1);
}

// Alarm listening is stopped first, and its refusal ends the request before any picture
// subscription is touched. In the opposite order a refused stop would leave a login that listens
// to alarms but gets no pictures.
TEST_F(ListenTest, RefusedStopKeepsEverything) {
    listen();
    QXSIM_FailCall("QXNETSDK_StopListen", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_StopListen(login), SDK_E_STOP_LISTEN);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_StopLoadPic"), 0);
    ASSERT_EQ(raise(0x05, simpleEvent(3), {}), 1);
    EXPECT_EQ(events().size(), 1u);
}

// Both ways in are tried after the logout: a late picture callback with an old handle, and an
// ordinary device message.
TEST_F(ListenTest, NothingIsDeliveredAfterLogout) {
    const auto handles = listen();
    ASSERT_EQ(SDK_Logout(login), SDK_OK);
    const RecordBuilder record = simpleEvent(4);
    events::OnPictureEvent(handles[0], 0x05, const_cast<uint8_t*>(record.data()), nullptr, 0, login,
                           0, nullptr);
    const uint8_t motion[] = {1, 1};
    QXSIM_RaiseMessage(login, 0x2103, motion, 2, 1);
    EXPECT_TRUE(host.calls().empty());
}

// A stop that meets an event being delivered on a library thread waits for it.
TEST_F(ListenTest, StopWaitsForAnEventBeingDelivered) {
    const auto handles = listen();
    const RecordBuilder record = simpleEvent(5);
    expectStopWaitsForRunningCallback(
        host,
        [&] {
            events::OnPictureEvent(handles[0], 0x05, const_cast<uint8_t*>(record.data()), nullptr,
                                   0, login, 0, nullptr);
        },
        [&] { EXPECT_EQ(SDK_StopListen(login), SDK_OK); });
}

// The counterpart of the test above: here the stop is called from inside the delivery it would
// have to wait for. It has to recognise its own thread, or the callback would wait for itself
// without end.
TEST_F(ListenTest, HostThatStopsListeningFromItsCallbackReturns) {
    listen();
    std::atomic<int64_t> stopped{1};
    host.setAction([&](const HostCall&) { stopped = SDK_StopListen(login); });
    ASSERT_EQ(raise(0x05, simpleEvent(6), {}), 1);
    EXPECT_EQ(stopped.load(), SDK_OK);
    EXPECT_EQ(QXSIM_PictureSubscriptions(login, nullptr, 0), 0);
}

// Events race with SDK_CleanUp: after it returns nothing reaches the host, and under
// ThreadSanitizer no access is unordered.
TEST_F(ListenTest, DeliveriesDuringCleanUpFindNothingAfterwards) {
    const auto handles = listen();
    std::atomic<bool> cleanedUp{false};
    std::atomic<int> late{0};
    // Counts host calls that look at the flag after SDK_CleanUp has returned, so a delivery still
    // running then is noticed as well.
    host.setAction([&](const HostCall&) {
        if (cleanedUp) ++late;
    });
    const RecordBuilder record = simpleEvent(7);
    std::vector<std::thread> libraryThreads;
    std::atomic<bool> done{false};
    for (int t = 0; t < 3; ++t) {
        libraryThreads.emplace_back([&] {
            while (!done) {
                events::OnPictureEvent(handles[0], 0x05, const_cast<uint8_t*>(record.data()),
                                       nullptr, 0, login, 0, nullptr);
                const uint8_t motion[] = {1, 0};
                QXSIM_RaiseMessage(login, 0x2103, motion, 2, 0);
            }
        });
    }
    // Lets 20 calls through first, so that the clean-up meets threads that are busy delivering.
    while (host.count() < 20)
        std::this_thread::yield();
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    // Set after the return, not before the call: deliveries that overlap the clean-up are allowed.
    cleanedUp = true;
    // Repeats the late call from this thread while the three others are still raising events.
    for (int i = 0; i < 200; ++i) {
        events::OnPictureEvent(handles[0], 0x05, const_cast<uint8_t*>(record.data()), nullptr, 0,
                               login, 0, nullptr);
    }
    done = true;
    // The threads use variables of this function by reference, so they have to end before it does,
    // and before the final count is read.
    for (std::thread& thread : libraryThreads)
        thread.join();
    EXPECT_EQ(late.load(), 0);
}

}  // namespace
}  // namespace keldan::test
