// The common ground of adapter tests: a fresh stand-in library and an initialised adapter per
// test, simulated devices, and short ways to log in and to read the journal.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "frame/deliveries.h"
#include "host_recorder.h"
#include "keldan.h"
#include "manual_clock.h"
#include "qxsim.h"

namespace keldan::test {

// A simulated device: defaults describe a 4-channel camera.
QXSIM_DEVICE simDevice(const char* address, uint16_t port = 8000, uint8_t deviceType = 1);
SDK_LOGIN_INFO loginInfoFor(const QXSIM_DEVICE& device);

// The journal entries of one library function, oldest first.
std::vector<QXSIM_CALL> callsOf(const char* function);
// The function names of the journal, oldest first.
std::vector<std::string> journalFunctions();

// Checks that a stop waits for a host callback already running on another thread, and that
// nothing of the job is delivered after the stop has returned. `deliver` plays the library's
// thread calling the adapter's callback; `stop` is the job's stop function. `host` is the
// HostRecorder, or any recorder of other callback shapes with setAction() and count().
template <class Recorder>
void expectStopWaitsForRunningCallback(Recorder& host, const std::function<void()>& deliver,
                                       const std::function<void()>& stop) {
    std::atomic<bool> entered{false}, release{false}, stopped{false}, stoppedDuringCallback{false};
    host.setAction([&](const auto&) {
        entered = true;
        while (!release)
            std::this_thread::yield();
        stoppedDuringCallback = stopped.load();
    });
    std::thread library(deliver);
    while (!entered)
        std::this_thread::yield();
    const size_t delivered = host.count();
    std::thread stopper([&] {
        stop();
        stopped = true;
    });
    // The stop must be waiting for the callback, not finished.
    while (!frame::waitingForDeliveries() && !stopped)
        std::this_thread::yield();
    EXPECT_FALSE(stopped.load());
    release = true;
    stopper.join();
    library.join();
    host.setAction(nullptr);
    EXPECT_FALSE(stoppedDuringCallback.load());
    deliver();  // the library delivers once more after the stop: nothing reaches the host
    EXPECT_EQ(host.count(), delivered);
}

// Adds the device with streams and jobs that deliver only when stepped from the test; the
// stand-in's device handle.
int64_t addSteppedDevice(const QXSIM_DEVICE& device);

// A loopback port that was free a moment ago.
uint16_t freeLoopbackPort();

class AdapterTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the device to the fleet and logs it in; the login handle.
    int64_t addAndLogin(const QXSIM_DEVICE& device, int64_t hostDeviceId,
                        SDK_LOGIN_DEVICE* reply = nullptr);

    HostRecorder host;
};

// The same with one simulated camera (simDevice's defaults) added and logged in.
class CameraTest : public AdapterTest {
  protected:
    void SetUp() override;

    QXSIM_DEVICE camera{};
    int64_t device = 0;  // the stand-in's
    int64_t login = 0;
};

// The same with a manual clock installed before SDK_Init.
class ClockedAdapterTest : public AdapterTest {
  protected:
    ScopedManualClock clock;
};

}  // namespace keldan::test
