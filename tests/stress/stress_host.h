// The host of a stress test: watches over streams, jobs, logins and endpoints that count what
// the adapter hands them. A watch is closed once the stop, logout or cleanup that ends it has
// returned; anything the adapter delivers to a closed watch is a fault. Watches live as long
// as the test, so a late delivery never reaches freed memory.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "keldan.h"

namespace keldan::test {

class FaultLog {
  public:
    void add(std::string what);
    int64_t count() const { return count_.load(); }
    // The first faults, one a line.
    std::string summary() const;

  private:
    static constexpr size_t kKept = 8;
    std::atomic<int64_t> count_{0};
    mutable std::mutex lock_;
    std::vector<std::string> first_;
};

class Watch;
// What a host callback does after it has counted a delivery, on the delivering thread: a
// callback that calls back into the adapter.
using WatchAction = std::function<void(Watch& watch, int64_t kind, const void* record)>;

class Watch {
  public:
    // The pseudo kind under which the disconnect notice is counted.
    static constexpr int64_t kDisconnect = 0;
    static constexpr int64_t kKinds = 32;

    Watch(FaultLog& faults, std::string name, WatchAction action);

    // The host's message and data callback; its user value is user().
    static void onMessage(int64_t kind, void* record, uint64_t user);
    // The host's disconnect callback: the notice names the login's message callback and user.
    static void onDisconnect(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback, uint64_t user);
    uint64_t user() { return reinterpret_cast<uint64_t>(this); }

    // The stop, logout or cleanup that ends what the watch watches has returned.
    void close() { closed_.store(true); }
    bool closed() const { return closed_.load(); }
    const std::string& name() const { return name_; }

    int64_t delivered() const { return total_.load(); }
    int64_t delivered(int64_t kind) const;
    // Waits until `count` deliveries have arrived; false when they did not within a generous
    // bound (which only ends a failing test).
    [[nodiscard]] bool waitFor(int64_t count);

  private:
    void deliver(int64_t kind, const void* record);

    FaultLog& faults_;
    const std::string name_;
    const WatchAction action_;
    std::atomic<bool> closed_{false};
    std::atomic<int64_t> total_{0};
    std::atomic<int64_t> byKind_[kKinds] = {};
    std::atomic<int> waiters_{0};
    std::mutex lock_;
    std::condition_variable arrived_;
};

// A value one thread sets once and another waits for (a callback's own call into the adapter
// and its result).
class Outcome {
  public:
    void set(int64_t value);
    // The value; false when it was not set within a generous bound.
    [[nodiscard]] bool wait(int64_t& value);
    bool isSet() const { return set_.load(); }

  private:
    std::atomic<bool> set_{false};
    int64_t value_ = 0;
    std::mutex lock_;
    std::condition_variable changed_;
};

// Every watch of a test, kept until the test ends.
class Watches {
  public:
    explicit Watches(FaultLog& faults) : faults_(faults) {}
    Watch& make(std::string name, WatchAction action = nullptr);
    void closeAll();

  private:
    FaultLog& faults_;
    std::mutex lock_;
    std::deque<Watch> watches_;
};

}  // namespace keldan::test
