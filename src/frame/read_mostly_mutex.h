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
    // Shared locking that hands the slot from lock to unlock (one thread-local lookup).
    size_t lockShared() { return lockSharedAt(threadSlot()); }

    // The same for a caller that knows its thread's slot.
    size_t lockSharedAt(size_t slot) {
        std::atomic<int64_t>& readers = slots_[slot].value;
        for (;;) {
            readers.fetch_add(1, std::memory_order_seq_cst);
            if (!writer_.load(std::memory_order_seq_cst)) return slot;
            readers.fetch_sub(1, std::memory_order_release);
            while (writer_.load(std::memory_order_acquire))
                std::this_thread::yield();
        }
    }

    void unlockShared(size_t slot) { slots_[slot].value.fetch_sub(1, std::memory_order_release); }

    void lock_shared() { lockShared(); }
    void unlock_shared() { unlockShared(threadSlot()); }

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

// A shared lock for the scope: any shared mutex, and the read-mostly one without a second
// thread-local lookup at unlock.
template <class Lock>
class SharedLock {
  public:
    explicit SharedLock(Lock& lock) : lock_(lock) { lock_.lock_shared(); }
    SharedLock(Lock& lock, size_t) : SharedLock(lock) {}
    ~SharedLock() { lock_.unlock_shared(); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

  private:
    Lock& lock_;
};

template <>
class SharedLock<ReadMostlyMutex> {
  public:
    explicit SharedLock(ReadMostlyMutex& lock) : lock_(lock), slot_(lock.lockShared()) {}
    SharedLock(ReadMostlyMutex& lock, size_t slot) : lock_(lock), slot_(lock.lockSharedAt(slot)) {}
    ~SharedLock() { lock_.unlockShared(slot_); }
    SharedLock(const SharedLock&) = delete;
    SharedLock& operator=(const SharedLock&) = delete;

  private:
    ReadMostlyMutex& lock_;
    const size_t slot_;
};

}  // namespace keldan::frame
