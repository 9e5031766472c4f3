// A reader-writer lock for data that is read on every callback and written rarely. Readers
// touch only a counter of their own thread slot, so concurrent readers do not fight over one
// cache line as they do with std::shared_mutex. Writers raise a flag, wait until every slot
// is empty, and hold off new readers until they are done. Shared locks must not be nested.
#pragma once

#include <mutex>
#include <thread>

#include "frame/thread_slot.h"

namespace keldan::frame {

class ReadMostlyMutex {
  public:
    void lock_shared() {
        std::atomic<int64_t>& readers = slots_[threadSlot()].value;
        for (;;) {
            readers.fetch_add(1, std::memory_order_seq_cst);
            if (!writer_.load(std::memory_order_seq_cst)) return;
            readers.fetch_sub(1, std::memory_order_release);
            while (writer_.load(std::memory_order_acquire))
                std::this_thread::yield();
        }
    }

    void unlock_shared() { slots_[threadSlot()].value.fetch_sub(1, std::memory_order_release); }

    void lock() {
        writerMutex_.lock();
        writer_.store(true, std::memory_order_seq_cst);
        for (PaddedCounter& slot : slots_) {
            while (slot.value.load(std::memory_order_seq_cst) != 0)
                std::this_thread::yield();
        }
    }

    void unlock() {
        writer_.store(false, std::memory_order_release);
        writerMutex_.unlock();
    }

  private:
    PaddedCounter slots_[kThreadSlots];
    std::atomic<bool> writer_{false};
    std::mutex writerMutex_;
};

}  // namespace keldan::frame
