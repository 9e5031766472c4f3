// A small per-thread index used to spread per-thread counters over separate cache lines.
#pragma once

#include <atomic>
#include <cstddef>

namespace keldan::frame {

constexpr size_t kThreadSlots = 32;  // power of two

inline size_t threadSlot() {
    static std::atomic<size_t> next{0};
    thread_local const size_t slot = next.fetch_add(1, std::memory_order_relaxed) % kThreadSlots;
    return slot;
}

struct alignas(64) PaddedCounter {
    std::atomic<int64_t> value{0};
};

}  // namespace keldan::frame
