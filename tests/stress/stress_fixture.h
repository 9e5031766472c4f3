// The common ground of the stress tests: a fresh stand-in and an initialised adapter per test,
// a watchdog that ends a test which hangs with the board of what every thread is doing, the
// host's watches and their faults, and cameras whose streams and jobs deliver on the stand-in's
// own threads, fast, so that data is always in flight while host threads start and stop.
//
// Every test is bounded by a count of iterations, not by time. The scenarios:
//   media_stress_test.cpp     live streams, playbacks and downloads started and stopped on many
//                             host threads while data flows
//   login_stress_test.cpp     logins and logouts while messages and picture events arrive, and
//                             HTTP event streams started and stopped while the device reports
//   registration_stress_test.cpp  devices calling in and leaving while hosts log in by
//                             identifier and the endpoint restarts
//   cleanup_stress_test.cpp   SDK_CleanUp while every kind of callback is in flight
//   reentry_stress_test.cpp   host callbacks that call back into the adapter
//   decoder_stress_test.cpp   the video-wall decoder's tours and plans started and stopped
//                             while host calls change its windows and the clock moves on
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "keldan.h"
#include "qxsim.h"
#include "stress_board.h"
#include "stress_host.h"

namespace keldan::test {

// Paces of the stand-in while a stress test runs: a block a millisecond on every stream and job.
constexpr uint32_t kBlocksPerSecond = 1000;
constexpr uint32_t kBlockSize = 64;

class StressTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A camera of `channels` channels whose streams and jobs deliver on their own, fast.
    QXSIM_DEVICE busyCamera(const char* address, uint8_t channels, uint8_t deviceType = 1);
    // Adds the device to the fleet; its stand-in handle.
    int64_t add(const QXSIM_DEVICE& device);
    // SDK_Login and SDK_SetMessCallback with the watch as the message callback; the login.
    int64_t login(const QXSIM_DEVICE& device, int64_t hostDeviceId, Watch& watch);

    // Fails the test with the first faults the host saw.
    void expectNoFaults() const;

    FaultLog faults;
    Watches watches{faults};

  private:
    std::unique_ptr<Watchdog> watchdog_;
};

// Raises the event on every stream open now and waits until it is written; the streams it
// reached, -1 for an unknown server. With no stream open it waits a little for the next one
// instead, so a device thread counting its events does not use them up while the adapter is
// still connecting (a slow machine connects late).
int32_t raiseWhenListened(int64_t server, const QXSIM_STREAM_EVENT& event);

// One hour of recordings for playbacks and downloads.
SDK_TIME recordingFrom();
SDK_TIME recordingTo();

}  // namespace keldan::test
