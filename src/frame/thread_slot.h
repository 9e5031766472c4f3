// What the adapter keeps per thread, in one thread-local record so that a delivery looks it up
// once: the slot that spreads per-thread counters over separate cache lines, and the thread's
// holds on the adapter context.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace keldan::frame {

constexpr size_t kThreadSlots = 32;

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

// The calling thread's record: its slot, claimed on first use and given back when the
// thread ends, and its holds on the adapter context.
struct ThreadState {
    static constexpr size_t kUnclaimed = ~size_t{0};
    size_t slot = kUnclaimed;
    int64_t contextHolds = 0;
};

// Claims a slot for the calling thread's record.
void claimSlot(ThreadState& state);

inline ThreadState& threadState() {
    thread_local ThreadState state;  // trivially destructible on purpose
    if (state.slot == ThreadState::kUnclaimed) claimSlot(state);
    return state;
}

inline size_t threadSlot() {
    return threadState().slot;
}

// 128 bytes: processors fetch cache lines in pairs, so 64 would still share.
struct alignas(128) PaddedCounter {
    std::atomic<int64_t> value{0};
};

}  // namespace keldan::frame
