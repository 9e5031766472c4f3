// SDK_Init and SDK_CleanUp: what they start, what they stop, and that nothing reaches the
// host once cleanup has returned.
#include <atomic>
#include <thread>

#include "adapter_fixture.h"
#include "events/alarm_thread.h"
#include "frame/adapter_context.h"
#include "frame/deliveries.h"
#include "frame/disconnect.h"
#include "frame/guarded.h"
#include "frame/reverse_registration.h"
#include "platform/thread.h"

namespace keldan::test {
namespace {

using LifecycleTest = ClockedAdapterTest;

// The test makes no init call of its own: it reads the journal left by the fixture's init.
// Comparing the whole list pins the order and also fails if init makes a further library call.
TEST_F(LifecycleTest, InitRegistersTheLibraryCallbacksInOrder) {
    EXPECT_EQ(journalFunctions(),
              (std::vector<std::string>{"QXNETSDK_Init", "QXNETSDK_SetDVRMessCallBack",
                                        "QXNETSDK_SetDVRMessCallBackEx1",
                                        "QXNETSDK_SetSnapRevCallBack"}));
    for (const char* function : {"QXNETSDK_Init", "QXNETSDK_SetDVRMessCallBack",
                                 "QXNETSDK_SetDVRMessCallBackEx1", "QXNETSDK_SetSnapRevCallBack"}) {
        const auto calls = callsOf(function);
        // Fatal on purpose, since calls[0] is read next and would not exist if the function had
        // never been called.
        ASSERT_EQ(calls.size(), 1u) << function;
        EXPECT_NE(calls[0].args[0], 0) << function;  // a callback
        EXPECT_EQ(calls[0].args[1], 0) << function;  // user value 0
    }
}

// A second init repeats the library registrations, so their journal counts rise to 2 with the
// fixture's init included, but it must keep the running worker and the registries. A fresh context
// would lose device 7 and with it the notice checked at the end.
TEST_F(LifecycleTest, InitTwiceKeepsOneContextAndOneWorker) {
    const QXSIM_DEVICE camera = simDevice("10.1.0.11");
    const int64_t login = addAndLogin(camera, 7);
    ASSERT_GT(login, 0);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
    const auto worker = events::alarmWorker();

    EXPECT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);

    EXPECT_EQ(events::alarmWorker(), worker);
    // The worker reaches its sleep on its own thread, so the count is read only after this wait. A
    // second worker could then raise it to 2.
    ASSERT_TRUE(clock->waitForSleepers(1));
    EXPECT_EQ(clock->sleepers(), 1);
    EXPECT_EQ(callsOf("QXNETSDK_Init").size(), 2u);
    EXPECT_EQ(callsOf("QXNETSDK_SetSnapRevCallBack").size(), 2u);
    // The registries survived: the login still gets its disconnect notice.
    ASSERT_TRUE(QXSIM_DropConnection(login, 1));
    ASSERT_EQ(DisconnectRecorder::notices().size(), 1u);
    EXPECT_EQ(DisconnectRecorder::notices()[0].hostDeviceId, 7);
}

TEST_F(LifecycleTest, WorkerTicksOnTheClockUntilCleanUp) {
    ASSERT_TRUE(clock->waitForSleepers(1));
    ASSERT_TRUE(clock->advanceMillis(10));
    ASSERT_TRUE(clock->advanceMillis(25));
    // One sleeper after both steps shows that the worker ticked and went back to sleep instead of
    // ending.
    EXPECT_EQ(clock->sleepers(), 1);
    EXPECT_TRUE(events::alarmWorker()->running());

    EXPECT_EQ(SDK_CleanUp(), SDK_OK);

    EXPECT_EQ(clock->sleepers(), 0);  // joined, not merely told to stop
    EXPECT_EQ(events::alarmWorker(), nullptr);
}

// The fixture has already started one worker, so this is a second start in the same process.
// Sleeping on the clock again shows that the new thread really runs its loop.
TEST_F(LifecycleTest, InitAfterCleanUpStartsAWorkingWorker) {
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    ASSERT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);

    const auto worker = events::alarmWorker();
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(worker->running());
    ASSERT_TRUE(clock->waitForSleepers(1));
    EXPECT_TRUE(clock->advanceMillis(10));
}

TEST_F(LifecycleTest, FailedLibraryInitKeepsTheContextAndStartsNothing) {
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    // The journal still holds the fixture's init and the cleanup above. Without clearing it, the
    // exact comparison below would fail on those earlier calls.
    QXSIM_JournalClear();
    // One call only is made to return 0, so the later init in this test reaches the library
    // normally and succeeds.
    QXSIM_ScriptResult("QXNETSDK_Init", 0, QXNETSDK_ERROR_PARAMETER, 1);

    EXPECT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_FAILED);

    EXPECT_EQ(journalFunctions(), std::vector<std::string>{"QXNETSDK_Init"});
    EXPECT_EQ(events::alarmWorker(), nullptr);
    EXPECT_TRUE(frame::contextPublished());
    // Login 5 was never made. Filing a callback needs only a published context, so success here
    // shows that the context can still be used after the failed init.
    EXPECT_EQ(SDK_SetMessCallback(5, host.callback(), host.user()), SDK_OK);
    // A later init brings the rest up.
    EXPECT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
    EXPECT_NE(events::alarmWorker(), nullptr);
}

// Unlike a failed library init, a failed worker start withdraws the context as well. The same
// SDK_SetMessCallback(5, ...) that succeeds after the library failure is therefore refused here.
TEST_F(LifecycleTest, WorkerThatCannotStartFailsInitAndLeavesNothingBehind) {
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    // A single start fails, so the init at the end of the test can start its worker without any
    // reset.
    platform::failNextThreadStarts(1);

    EXPECT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_FAILED);
    EXPECT_EQ(events::alarmWorker(), nullptr);
    EXPECT_FALSE(frame::contextPublished());
    EXPECT_EQ(SDK_SetMessCallback(5, host.callback(), host.user()), SDK_FAILED);

    EXPECT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
    ASSERT_NE(events::alarmWorker(), nullptr);
    EXPECT_TRUE(clock->waitForSleepers(1));
}

// Plain TEST without the fixture, so no set-up init comes first. The second call shows that
// cleanup can be repeated with nothing to take down.
TEST(LifecycleWithoutInitTest, CleanUpWithoutInitSucceeds) {
    QXSIM_Reset();
    EXPECT_EQ(SDK_CleanUp(), SDK_OK);
    EXPECT_EQ(SDK_CleanUp(), SDK_OK);
}

TEST_F(LifecycleTest, CleanUpForgetsRegisteredDevicesEvenWithoutAnEndpoint) {
    char id[] = "NVR-0001";
    // The registration is handed straight to the adapter's callback and no endpoint is ever
    // started. Clearing the registry must therefore not depend on there being an endpoint to
    // close.
    ASSERT_EQ(frame::onRegistration(0, "10.0.0.9", 4000, QXNETSDK_REGISTER, id, 0), 0);
    ASSERT_TRUE(frame::findRegistration("NVR-0001"));

    EXPECT_EQ(SDK_CleanUp(), SDK_OK);

    EXPECT_FALSE(frame::findRegistration("NVR-0001"));
}

TEST_F(LifecycleTest, CleanUpClosesTheEndpointOnceAndForgetsIt) {
    ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", freeLoopbackPort(), nullptr, 0), SDK_OK);
    // Read before cleanup, because the handle is 0 afterwards and could not be compared with the
    // stop call's argument.
    const int64_t listen = frame::reverseEndpointHandle();

    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    ASSERT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
    // In the second cycle no endpoint exists. Stopping still succeeds without calling the library,
    // so the journal, which covers both cycles, keeps exactly one stop.
    EXPECT_EQ(SDK_StopReverseServer(), SDK_OK);
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);

    const auto stops = callsOf("QXNETSDK_StopListenServer");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].args[0], listen);
    EXPECT_EQ(frame::reverseEndpointHandle(), 0);
}

// A library whose cleanup does not wait for its callbacks: the adapter's cleanup itself waits
// until the delivery in flight has returned, and nothing is delivered afterwards.
TEST_F(LifecycleTest, CleanUpWaitsForADeliveryInFlight) {
    const int64_t login = addAndLogin(simDevice("10.1.0.12"), 8);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
    QXSIM_SetCleanupWaits(0);

    // Three threads share these flags: the library's delivering thread, the cleanup thread and the
    // test's own, hence atomics.
    std::atomic<bool> entered{false}, release{false}, cleanedUp{false};
    std::atomic<bool> cleanUpReturnedDuringDelivery{false};
    DisconnectRecorder::setAction([&](const DisconnectNotice&) {
        entered = true;
        while (!release)
            std::this_thread::yield();
        // Sampled as the last step of the held callback. It would be true if SDK_CleanUp had
        // returned while the host's code was still running.
        cleanUpReturnedDuringDelivery = cleanedUp.load();
    });
    // With 0 the call does not wait for the delivery. Waiting would hang the test, because the
    // callback spins until this same thread sets release.
    ASSERT_TRUE(QXSIM_DropConnection(login, 0));
    while (!entered)
        std::this_thread::yield();

    std::thread cleanup([&] {
        SDK_CleanUp();
        cleanedUp = true;
    });
    // Ends when cleanup is waiting for the delivery or has already returned. The second condition
    // turns a cleanup that does not wait into a failed check below instead of an endless loop.
    while (!frame::waitingForDeliveries() && !cleanedUp)
        std::this_thread::yield();
    EXPECT_FALSE(cleanedUp.load());
    // Must come before the join: cleanup waits for the callback, and the callback waits for this
    // flag.
    release = true;
    cleanup.join();

    EXPECT_FALSE(cleanUpReturnedDuringDelivery.load());
    EXPECT_FALSE(frame::contextPublished());
    frame::onDisconnect(login, "10.1.0.12", 8000, 0);  // a late callback finds nothing
    EXPECT_EQ(DisconnectRecorder::notices().size(), 1u);
}

// The thrown 42 is not derived from std::exception, so handling only that type would let it escape
// to the host. Without an exception the body's own result passes through, whether positive or 0,
// and the failure code is not used. The calls cover the forms with and without a number before the
// failure code.
TEST(GuardedTest, ExceptionsBecomeTheFailureCode) {
    EXPECT_EQ(guarded("SDK_Logout", 3, -9971, []() -> int64_t { throw std::bad_alloc(); }), -9971);
    EXPECT_EQ(guarded("SDK_CleanUp", -1, []() -> int64_t { throw 42; }), -1);
    EXPECT_EQ(guarded("SDK_CleanUp", -1, [] { return int64_t{5}; }), 5);
    EXPECT_EQ(guarded("SDK_RebootDev", uint64_t{7}, -9935, [] { return int64_t{0}; }), 0);
}

}  // namespace
}  // namespace keldan::test
