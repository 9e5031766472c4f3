// CAlarmThread: the one alarm worker of the process. It collects events whose pictures arrive
// in separate callbacks and hands each to the host once all its pictures are there, or with
// what it has after 5001 ms. It wakes every 10 ms on the clock seam.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "keldan.h"
#include "platform/clock.h"

namespace keldan::events {

// One event waiting for its pictures. Every picture is a copy of the library's buffer.
struct CAlarmInfoAndPic {
    SDK_EVENT_INFO event{};                    // pictureCount holds the number of pictures expected
    SDK_EVENT_PICTURES pictures{};             // the pictures held so far
    std::vector<std::vector<uint8_t>> copies;  // the data of each held picture
    int64_t arrivalMs = 0;                     // since the worker's start time
    int64_t login = 0;
    int64_t channel = 0;
    uint32_t eventCode = 0;
    uint32_t dateTime[9] = {};
};

class CAlarmThread {
  public:
    static constexpr int64_t kPeriodNanos = 10 * platform::kNanosPerMilli;
    static constexpr int64_t kTimeoutMs = 5001;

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

    // Files one part of an event: the first part creates it, later ones add their picture.
    // `pictures` (one entry, may be null) and its data are copied.
    void AddPendingEvent(int64_t deviceEventNumber, int64_t login, int64_t channel,
                         uint32_t eventCode, const uint32_t* dateTime, const SDK_EVENT_INFO& event,
                         const SDK_EVENT_PICTURES* pictures);
    // Delivers what is complete or has waited long enough. Run by the loop.
    void AlarmWorkerTick();

    // Drops the events still waiting, undelivered: all, or those of one login.
    void clearPending();
    void dropPending(int64_t login);
    size_t pendingCount();

    bool running() const { return running_.load() != 0; }
    int64_t startTime() const { return startTime_.load(); }
    // Milliseconds since the start time, rounded towards zero.
    int64_t elapsedMs() const;

  private:
    using Key = std::pair<int64_t, int64_t>;  // login, device event number

    void loop();

    std::atomic<uint8_t> stop_{0};
    std::atomic<uint8_t> running_{0};
    std::thread thread_;
    std::atomic<int64_t> startTime_{0};
    std::mutex lock_;  // guards PendingEvents
    std::map<Key, std::shared_ptr<CAlarmInfoAndPic>> PendingEvents;
    platform::StopSignal wake_;
};

// The process-wide worker; null outside SDK_Init..SDK_CleanUp.
std::shared_ptr<CAlarmThread> alarmWorker();
void setAlarmWorker(std::shared_ptr<CAlarmThread> worker);

// At SDK_Init: creates and starts the process-wide worker unless one exists; false when its
// thread cannot be started (no worker is then left behind).
bool startAlarmWorker();
// At SDK_CleanUp: stops the worker, drops the events still waiting and forgets it.
void stopAlarmWorker();

}  // namespace keldan::events
