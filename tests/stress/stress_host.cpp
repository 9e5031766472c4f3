/*
 * Counts what the adapter delivers and turns a delivery to a closed watch into a logged fault. The
 * user value is cast back to the Watch it came from, and deliver() then runs on the delivering
 * thread while test threads read atomics or block in waitFor(). Watch and Outcome both give up
 * waiting after 30 seconds.
 */
#include "stress_host.h"

#include <chrono>
#include <utility>

namespace keldan::test {

void FaultLog::add(std::string what) {
    // Counts every fault, though only the first eight texts are kept: a ninth raises count() but
    // is missing from summary().
    count_.fetch_add(1);
    std::lock_guard<std::mutex> guard(lock_);
    if (first_.size() < kKept) first_.push_back(std::move(what));
}

std::string FaultLog::summary() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::string text;
    for (const std::string& fault : first_)
        text += fault + "\n";
    return text;
}

Watch::Watch(FaultLog& faults, std::string name, WatchAction action)
    : faults_(faults), name_(std::move(name)), action_(std::move(action)) {}

void Watch::onMessage(int64_t kind, void* record, uint64_t user) {
    reinterpret_cast<Watch*>(user)->deliver(kind, record);
}

void Watch::onDisconnect(int64_t, SDK_MESSAGE_CALLBACK, uint64_t user) {
    if (user) reinterpret_cast<Watch*>(user)->deliver(kDisconnect, nullptr);
}

void Watch::deliver(int64_t kind, const void* record) {
    // A late delivery is logged and then still counted and passed to the action like any other.
    if (closed()) {
        faults_.add(name_ + ": kind " + std::to_string(kind) +
                    " delivered after its stop, logout or cleanup had returned");
    }
    // Kinds outside 0 to 31 count only towards the total.
    if (kind >= 0 && kind < kKinds) byKind_[kind].fetch_add(1);
    total_.fetch_add(1);
    // The total is raised before waiters_ is read, while waitFor() raises waiters_ before it
    // checks the total, so at least one side sees the other. Taking the lock keeps the notice from
    // falling between a waiter's check and its sleep.
    if (waiters_.load() > 0) {
        std::lock_guard<std::mutex> guard(lock_);
        arrived_.notify_all();
    }
    if (action_) action_(*this, kind, record);
}

int64_t Watch::delivered(int64_t kind) const {
    return kind >= 0 && kind < kKinds ? byKind_[kind].load() : 0;
}

bool Watch::waitFor(int64_t count) {
    waiters_.fetch_add(1);
    std::unique_lock<std::mutex> guard(lock_);
    const bool arrived =
        arrived_.wait_for(guard, std::chrono::seconds(30), [&] { return total_.load() >= count; });
    guard.unlock();
    waiters_.fetch_sub(1);
    return arrived;
}

void Outcome::set(int64_t value) {
    std::lock_guard<std::mutex> guard(lock_);
    // The first value wins: set(5) followed by set(7) leaves 5.
    if (set_.load()) return;
    value_ = value;
    set_.store(true);
    changed_.notify_all();
}

bool Outcome::wait(int64_t& value) {
    std::unique_lock<std::mutex> guard(lock_);
    if (!changed_.wait_for(guard, std::chrono::seconds(30), [&] { return set_.load(); }))
        return false;
    value = value_;
    return true;
}

Watch& Watches::make(std::string name, WatchAction action) {
    std::lock_guard<std::mutex> guard(lock_);
    // Adding at the end of a deque leaves its elements in place, so earlier references and user
    // values stay valid.
    return watches_.emplace_back(faults_, std::move(name), std::move(action));
}

void Watches::closeAll() {
    std::lock_guard<std::mutex> guard(lock_);
    for (Watch& watch : watches_)
        watch.close();
}

}  // namespace keldan::test
