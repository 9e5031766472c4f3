// Host callbacks in progress. A delivery marks the holder it delivers for while it still holds
// the registry's lock, and clears the mark once the host callback has returned. A stop that
// has taken a holder out of its registry waits until no other thread marks it any more, so
// that once the stop returns no callback of that job runs; on the delivering thread itself
// (a callback that stops its own job) the stop does not wait for itself.
#pragma once

#include "frame/thread_slot.h"

namespace keldan::frame {

// Deliveries refused since the process started because they nested too deeply on one thread
// (a host callback whose call into the adapter made the library call back on the same thread,
// and so on, more than kMaxNestedDeliveries times).
int64_t refusedDeliveries();
void countRefusedDelivery();

// One delivery on the calling thread; the mark lives as long as the object.
class Delivery {
  public:
    Delivery() : record_(threadRecord()) { ++record_.deliveries; }
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // Marks the target; called with the lock that guards it held. Marking again moves the
    // mark to the new target. False, marking nothing, on a thread already inside
    // kMaxNestedDeliveries marked deliveries: no stop could wait for this one, so it must not
    // call the host (counted in refusedDeliveries()).
    [[nodiscard]] bool mark(const void* target) {
        if (index_ < 0) {
            if (record_.depth >= kMaxNestedDeliveries) {
                countRefusedDelivery();
                return false;
            }
            index_ = record_.depth++;
        }
        record_.marks[index_].store(target, std::memory_order_release);
        return true;
    }

    size_t slot() const { return record_.slot; }

  private:
    ThreadRecord& record_;
    int index_ = -1;
};

// True on a thread that is inside a delivery, that is, in code a host callback runs: the
// trampolines open a Delivery before they call the host.
inline bool insideDelivery() {
    return threadRecord().deliveries > 0;
}

// Waits until no thread but the caller marks the target.
void waitForDeliveries(const void* target);
// Waits until no thread but the caller marks anything.
void waitForAllDeliveries();
// True while a stop waits (for tests of that wait).
bool waitingForDeliveries();

}  // namespace keldan::frame
