// CAlarmThread: the one alarm worker of the process. It wakes every 10 ms on the clock seam
// to complete events whose pictures arrive in pieces.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/clock.h"

namespace keldan::events {

class CAlarmThread {
  public:
    static constexpr int64_t kPeriodNanos = 10 * platform::kNanosPerMilli;

    CAlarmThread();
    ~CAlarmThread();
    CAlarmThread(const CAlarmThread&) = delete;
    CAlarmThread& operator=(const CAlarmThread&) = delete;

    // Starts the loop when not running. Raises std::system_error when no thread can be
    // started; the worker is then left stopped.
    void start();
    // Asks the loop to end and joins it. Called from the worker's own thread it raises
    // std::system_error (resource deadlock) instead of waiting for itself.
    void stop();
    // Drops the events still waiting for pictures, undelivered.
    void clearPending();

    bool running() const { return running_.load() != 0; }
    int64_t startTime() const { return startTime_.load(); }
    // Milliseconds since the start time, rounded towards zero.
    int64_t elapsedMs() const;

  private:
    void loop();
    void tick();

    std::atomic<uint8_t> stop_{0};
    std::atomic<uint8_t> running_{0};
    std::thread thread_;
    std::atomic<int64_t> startTime_{0};
    std::mutex lock_;  // guards the pending events
    platform::StopSignal wake_;
};

// The process-wide worker; null outside SDK_Init..SDK_CleanUp.
std::shared_ptr<CAlarmThread> alarmWorker();
void setAlarmWorker(std::shared_ptr<CAlarmThread> worker);

}  // namespace keldan::events
