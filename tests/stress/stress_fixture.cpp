#include "stress_fixture.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "adapter_fixture.h"

namespace keldan::test {

namespace {

// Only ends a test that hangs; every test takes a few seconds.
constexpr std::chrono::seconds kWatchdogBound{120};

std::string currentTestName() {
    // GoogleTest returns null here when no test is running, hence the fallback name.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : "stress test";
}

}  // namespace

void StressTest::SetUp() {
    StressBoard::instance().reset();
    watchdog_ = std::make_unique<Watchdog>(currentTestName(), kWatchdogBound);
    StressBoard::instance().step("set up");
    QXSIM_Reset();
    ASSERT_EQ(SDK_Init(&Watch::onDisconnect, 0), SDK_OK);
}

void StressTest::TearDown() {
    StressBoard::instance().step("tear down");
    SDK_CleanUp();
    // Closed only once SDK_CleanUp has returned: deliveries during the cleanup are still allowed,
    // later ones are logged as faults.
    watches.closeAll();
    QXSIM_Reset();  // joins every thread of the stand-in: a late delivery would be seen by now
    expectNoFaults();
    watchdog_.reset();
}

QXSIM_DEVICE StressTest::busyCamera(const char* address, uint8_t channels, uint8_t deviceType) {
    // Port 8000 is common to all busy cameras, so they need different addresses; simDevice also
    // builds the serial from address and port.
    QXSIM_DEVICE device = simDevice(address, 8000, deviceType);
    device.channels = channels;
    return device;
}

int64_t StressTest::add(const QXSIM_DEVICE& device) {
    const int64_t added = QXSIM_AddDevice(&device);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros only compile in functions that
    // return void.
    EXPECT_GT(added, 0);
    const QXSIM_STREAM_SETTINGS stream{kBlocksPerSecond, kBlockSize, 4};
    EXPECT_TRUE(QXSIM_SetStreamSettings(added, &stream));
    const QXSIM_JOB_SETTINGS jobs{kBlocksPerSecond, kBlockSize, 1};
    EXPECT_TRUE(QXSIM_SetJobSettings(added, &jobs));
    return added;
}

int64_t StressTest::login(const QXSIM_DEVICE& device, int64_t hostDeviceId, Watch& watch) {
    const SDK_LOGIN_INFO info = loginInfoFor(device);
    const int64_t handle =
        inside("SDK_Login", [&] { return SDK_Login(hostDeviceId, &info, nullptr); });
    // A refused login goes back to the caller without failing the test, so the caller must check
    // for a handle above 0.
    if (handle <= 0) return handle;
    EXPECT_EQ(inside("SDK_SetMessCallback",
                     [&] { return SDK_SetMessCallback(handle, &Watch::onMessage, watch.user()); }),
              SDK_OK);
    return handle;
}

void StressTest::expectNoFaults() const {
    EXPECT_EQ(faults.count(), 0) << faults.summary();
}

int32_t raiseWhenListened(int64_t server, const QXSIM_STREAM_EVENT& event) {
    QXSIM_EVENT_SERVER_STATS stats{};
    // Read before the raise, so that the wait below asks for a stream newer than this snapshot:
    // with 5 accepted so far it asks for 6.
    if (!QXSIM_EventServerStats(server, &stats)) return -1;
    const int32_t reached = QXSIM_EventServerRaise(server, &event);
    if (reached > 0) {
        QXSIM_EventServerWaitForWritten(server, 30000);
    } else if (reached == 0) {
        // Bounded, so that the caller sees its end condition soon after a stream that was
        // accepted before the raise had already gone.
        QXSIM_EventServerWaitForStreams(server, static_cast<int32_t>(stats.streamsAccepted + 1),
                                        100);
    }
    return reached;
}

SDK_TIME recordingFrom() {
    return SDK_TIME{56, 2026, 1, 10, 8, 0, 0};
}

SDK_TIME recordingTo() {
    return SDK_TIME{56, 2026, 1, 10, 9, 0, 0};
}

}  // namespace keldan::test
