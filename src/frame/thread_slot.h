// What the adapter keeps per thread: a record on the heap, found through one thread-local
// pointer, with the slot that spreads per-thread counters over separate cache lines and the
// marks of the host callbacks the thread is delivering (frame/deliveries.h).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/thread_pointer.h"

namespace keldan::frame {

constexpr size_t kThreadSlots = 32;
constexpr int kMaxNestedDeliveries = 8;

// Threads come and go (library stream threads, host pools), so a slot is claimed when a
// thread first needs one, the least used one, and given back when the thread ends: as long as
// no more than kThreadSlots threads run, no two share a slot.
class SlotOwners {
  public:
    size_t claim() {
        for (;;) {
            size_t best = 0;
            int fewest = owners_[0].load();
            for (size_t slot = 1; slot < kThreadSlots; ++slot) {
                const int owners = owners_[slot].load();
                if (owners < fewest) {
                    best = slot;
                    fewest = owners;
                }
            }
            // Threads that start together must not all take the same slot.
            if (owners_[best].compare_exchange_strong(fewest, fewest + 1)) return best;
        }
    }

    void release(size_t slot) { owners_[slot].fetch_sub(1); }

  private:
    std::atomic<int> owners_[kThreadSlots] = {};
};

// Aligned like the counters: a thread writes its marks on every delivery, and records of two
// threads must not share a cache line.
struct alignas(128) ThreadRecord {
    size_t slot = 0;
    // What the thread is delivering for, innermost last; written only by the thread itself.
    std::atomic<const void*> marks[kMaxNestedDeliveries] = {};
    int depth = 0;       // marks in use
    int deliveries = 0;  // Delivery objects alive on the thread, marked or not
};

// The record is made on the thread's first use and freed when the thread ends.
ThreadRecord* makeThreadRecord();

inline ThreadRecord& threadRecord() {
    // A plain pointer: thread-local objects with destructors are not safe on every toolchain.
    auto* record = static_cast<ThreadRecord*>(platform::threadPointer());
    if (!record) record = makeThreadRecord();
    return *record;
}

inline size_t threadSlot() {
    return threadRecord().slot;
}

// 128 bytes: processors fetch cache lines in pairs, so 64 would still share.
struct alignas(128) PaddedCounter {
    std::atomic<int64_t> value{0};
};

}  // namespace keldan::frame
