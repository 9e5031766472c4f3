// A clock that moves only when the test moves it. Workers sleeping on it wake when a deadline
// passes; advance() returns once every worker loop it woke has gone back to sleep, so a test
// sees the effects of the ticks it caused as soon as advance() returns. One-off waits (signals
// that are not recurring) count as settled once they wake.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/clock.h"

namespace keldan::test {

class ManualClock final : public platform::Clock {
  public:
    // 2026-03-01 12:00:00 UTC.
    static constexpr int64_t kStartCalendarSeconds = 1'772'366'400;

    explicit ManualClock(int64_t calendarSeconds = kStartCalendarSeconds);

    int64_t steadyNanos() override;
    int64_t calendarSeconds() override;
    bool sleepUntil(platform::StopSignal& signal, int64_t deadlineNanos) override;
    void wakeSleepers() override;

    // Moves both clocks forward and waits until the workers woken by it sleep again. False
    // when they did not settle within a generous bound (a worker that is stuck).
    [[nodiscard]] bool advance(int64_t nanos);
    [[nodiscard]] bool advanceMillis(int64_t millis) { return advance(millis * 1'000'000); }
    [[nodiscard]] bool advanceSeconds(int64_t seconds) { return advance(seconds * 1'000'000'000); }
    // Waits until at least `count` threads sleep on this clock; false when they do not.
    [[nodiscard]] bool waitForSleepers(int count);
    int sleepers();

  private:
    struct Sleeper {
        int64_t deadline;
        bool woken;  // counted in running_ by the advance that passed its deadline
    };

    bool settled(std::unique_lock<std::mutex>& lock);

    std::mutex lock_;
    std::condition_variable changed_;
    int64_t steady_ = 1'000'000'000'000;
    int64_t calendarNanos_;
    int64_t nextSleeper_ = 0;
    std::map<int64_t, Sleeper> sleeping_;
    int running_ = 0;  // threads woken by an advance that have not slept again
};

// Installs a manual clock for the lifetime of the object.
class ScopedManualClock {
  public:
    ScopedManualClock() { platform::installClock(&clock_); }
    ~ScopedManualClock() { platform::installClock(nullptr); }
    ManualClock& operator*() { return clock_; }
    ManualClock* operator->() { return &clock_; }

  private:
    ManualClock clock_;
};

}  // namespace keldan::test
