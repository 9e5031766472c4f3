// The clock seam: steady time, calendar time, local-time conversion and waiting until a
// deadline. Every worker loop and every time rule reads time through clock(), so tests can
// install a manual clock and move time forward without sleeping.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>

namespace keldan::platform {

class Clock;

// A stop request that interrupts a sleeping worker at once.
class StopSignal {
  public:
    void request();
    void reset() { stop_.store(false); }
    bool requested() const { return stop_.load(); }

    // A worker loop that sleeps on this signal again after every wake-up (rather than a
    // one-off wait); a manual clock waits for such loops to settle after it moves time.
    void setRecurring(bool recurring) { recurring_ = recurring; }
    bool recurring() const { return recurring_; }

    // Used by clocks that sleep on the signal itself.
    std::mutex mutex;
    std::condition_variable condition;

  private:
    std::atomic<bool> stop_{false};
    bool recurring_ = false;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Nanoseconds of a monotonic clock.
    virtual int64_t steadyNanos() = 0;
    // Seconds since 1970-01-01 UTC.
    virtual int64_t calendarSeconds() = 0;
    // Sleeps until steadyNanos() reaches the deadline or the signal is raised. True when the
    // deadline was reached, false when stopped.
    virtual bool sleepUntil(StopSignal& signal, int64_t deadlineNanos) = 0;
    // Wakes every sleeper of this clock so that it rechecks its stop signal.
    virtual void wakeSleepers() = 0;

    // Local-time conversions of the C runtime, in the process's time zone.
    virtual bool toLocal(int64_t calendarSeconds, std::tm& local);
    virtual int64_t fromLocal(const std::tm& local);
    // The same, false when the local time cannot be represented (rather than -1, which is also
    // the valid time one second before 1970).
    virtual bool localToCalendar(const std::tm& local, int64_t& seconds);
};

// The system clocks.
class SystemClock final : public Clock {
  public:
    int64_t steadyNanos() override;
    int64_t calendarSeconds() override;
    bool sleepUntil(StopSignal& signal, int64_t deadlineNanos) override;
    void wakeSleepers() override {}
};

// The clock in use: the system clock unless a test installed another.
Clock& clock();
// Installs a clock (null: back to the system clock). Only while no worker runs.
void installClock(Clock* replacement);

constexpr int64_t kNanosPerMilli = 1'000'000;
constexpr int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace keldan::platform
