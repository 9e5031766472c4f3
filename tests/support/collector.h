// Collects what callbacks hand over, on whichever thread they run, and lets a test wait for a
// number of them. The host recorder and the stand-in's own tests are built on it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace keldan::test {

template <class Delivery>
class Collector {
  public:
    // Adds a delivery (noting the delivering thread where it has room for it), then runs the
    // follow-up action on the delivering thread, outside the lock, so the action may call
    // back into what delivers.
    void add(Delivery delivery) {
        if constexpr (requires { delivery.thread = std::this_thread::get_id(); })
            delivery.thread = std::this_thread::get_id();
        std::function<void(const Delivery&)> then;
        {
            // Notified under the lock: a waiter may destroy the collector once it returns.
            std::lock_guard<std::mutex> guard(lock_);
            deliveries_.push_back(delivery);
            then = then_;
            changed_.notify_all();
        }
        if (then) then(delivery);
    }
    // The action that runs after each later delivery (none when empty).
    void then(std::function<void(const Delivery&)> action) {
        std::lock_guard<std::mutex> guard(lock_);
        then_ = std::move(action);
    }
    std::vector<Delivery> all() const {
        std::lock_guard<std::mutex> guard(lock_);
        return deliveries_;
    }
    size_t count() const {
        std::lock_guard<std::mutex> guard(lock_);
        return deliveries_.size();
    }
    void clear() {
        std::lock_guard<std::mutex> guard(lock_);
        deliveries_.clear();
    }
    // Waits until `count` deliveries arrived; the time limit only ends a failing test.
    [[nodiscard]] bool waitFor(size_t count) const {
        std::unique_lock<std::mutex> guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(60),
                                 [&] { return deliveries_.size() >= count; });
    }

  private:
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<Delivery> deliveries_;
    std::function<void(const Delivery&)> then_;
};

}  // namespace keldan::test
