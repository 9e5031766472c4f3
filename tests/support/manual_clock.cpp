#include "manual_clock.h"

#include <chrono>

namespace keldan::test {

namespace {

// Only a safety net against a stuck worker; tests never wait this long when things work.
constexpr auto kSettleBound = std::chrono::seconds(30);

// Set on a thread that an advance woke: its next sleep tells the clock it has settled.
thread_local bool owesSettle = false;

}  // namespace

ManualClock::ManualClock(int64_t calendarSeconds)
    : calendarNanos_(calendarSeconds * platform::kNanosPerSecond) {}

int64_t ManualClock::steadyNanos() {
    std::lock_guard<std::mutex> guard(lock_);
    return steady_;
}

int64_t ManualClock::calendarSeconds() {
    std::lock_guard<std::mutex> guard(lock_);
    return calendarNanos_ / platform::kNanosPerSecond;
}

bool ManualClock::sleepUntil(platform::StopSignal& signal, int64_t deadlineNanos) {
    std::unique_lock<std::mutex> guard(lock_);
    if (owesSettle) {
        owesSettle = false;
        --running_;
    }
    const int64_t id = nextSleeper_++;
    sleeping_[id] = Sleeper{deadlineNanos, false};
    changed_.notify_all();
    changed_.wait(guard, [&] { return signal.requested() || steady_ >= deadlineNanos; });
    // Only worker loops sleep again; a one-off wait that an advance ended is settled at once.
    const bool woken = sleeping_[id].woken && signal.recurring();
    if (sleeping_[id].woken && !signal.recurring()) --running_;
    sleeping_.erase(id);
    changed_.notify_all();
    if (signal.requested()) {
        if (woken) --running_;  // a stopping worker does not sleep again
        return false;
    }
    owesSettle = woken;
    return true;
}

void ManualClock::wakeSleepers() {
    std::lock_guard<std::mutex> guard(lock_);
    changed_.notify_all();
}

bool ManualClock::settled(std::unique_lock<std::mutex>& guard) {
    return changed_.wait_for(guard, kSettleBound, [&] { return running_ == 0; });
}

bool ManualClock::advance(int64_t nanos) {
    std::unique_lock<std::mutex> guard(lock_);
    if (!settled(guard)) return false;
    steady_ += nanos;
    calendarNanos_ += nanos;
    for (auto& [id, sleeper] : sleeping_) {
        if (!sleeper.woken && sleeper.deadline <= steady_) {
            sleeper.woken = true;
            ++running_;
        }
    }
    changed_.notify_all();
    return settled(guard);
}

bool ManualClock::waitForSleepers(int count) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, kSettleBound, [&] {
        return static_cast<int>(sleeping_.size()) >= count && running_ == 0;
    });
}

int ManualClock::sleepers() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(sleeping_.size());
}

}  // namespace keldan::test
