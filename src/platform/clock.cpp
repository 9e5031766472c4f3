/*
 * Gives the program its time and its interruptible sleeps through one replaceable Clock. Callers
 * go through clock(), which returns the installed replacement or else the system clock, and a
 * StopSignal raised on another thread cuts a sleep short.
 */
#include "platform/clock.h"

#include <chrono>

#include "platform/local_time.h"

namespace keldan::platform {

namespace {

// Never destroyed: worker threads may still read the time while the process exits.
SystemClock& systemClock() {
    static SystemClock* const instance = new SystemClock;
    return *instance;
}

// Null means the system clock. The pointer is not owned, so a replacement must outlive its use.
std::atomic<Clock*> installed{nullptr};

}  // namespace

void StopSignal::request() {
    stop_.store(true);
    {
        // Taking the mutex orders the flag before a sleeper's check-then-wait.
        std::lock_guard<std::mutex> lock(mutex);
    }
    condition.notify_all();
    // The condition wakes sleepers of the system clock; this call lets an installed clock wake
    // those that wait in its own way.
    clock().wakeSleepers();
}

bool Clock::toLocal(int64_t calendarSeconds, std::tm& local) {
    return localTimeOf(calendarSeconds, local);
}

int64_t Clock::fromLocal(const std::tm& local) {
    return calendarOfLocalTime(local);
}

bool Clock::localToCalendar(const std::tm& local, int64_t& seconds) {
    return calendarOfLocalTime(local, seconds);
}

int64_t SystemClock::steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t SystemClock::calendarSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Returns true when the deadline passed and false when the signal was raised. A signal raised
// beforehand returns at once, and the predicate absorbs spurious wake-ups. The deadline must be on
// the scale of steadyNanos, not calendar time.
bool SystemClock::sleepUntil(StopSignal& signal, int64_t deadlineNanos) {
    const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(deadlineNanos)};
    std::unique_lock<std::mutex> lock(signal.mutex);
    return !signal.condition.wait_until(lock, deadline, [&] { return signal.requested(); });
}

Clock& clock() {
    Clock* current = installed.load(std::memory_order_acquire);
    return current ? *current : systemClock();
}

// Passing null brings the system clock back. The release store pairs with the acquire load in
// clock(), so a thread that sees the pointer also sees the finished object.
void installClock(Clock* replacement) {
    installed.store(replacement, std::memory_order_release);
}

}  // namespace keldan::platform
