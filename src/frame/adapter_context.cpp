#include "frame/adapter_context.h"

#include <condition_variable>

#include "frame/thread_slot.h"

namespace keldan::frame {

namespace {

// Counts, per thread slot, the holds on the published context. Entering costs one atomic
// add on the thread's own slot; retiring waits for the sum of all slots to fall to the
// holds of the retiring thread itself.
class ContextGate {
  public:
    AdapterContext* enter(ThreadState& thread) {
        slots_[thread.slot].value.fetch_add(1, std::memory_order_seq_cst);
        AdapterContext* context = published_.load(std::memory_order_seq_cst);
        if (!context) {
            leaveSlot(thread);
            return nullptr;
        }
        ++thread.contextHolds;
        return context;
    }

    void leave(ThreadState& thread) {
        --thread.contextHolds;
        leaveSlot(thread);
    }

    bool published() const { return published_.load() != nullptr; }

    void publish(AdapterContext* context) { published_.store(context, std::memory_order_seq_cst); }

    AdapterContext* retire() {
        retiring_.store(true, std::memory_order_seq_cst);
        AdapterContext* context = published_.exchange(nullptr, std::memory_order_seq_cst);
        {
            std::unique_lock<std::mutex> lock(drainLock_);
            const int64_t mine = threadState().contextHolds;
            drained_.wait(lock, [&] { return totalHolds() == mine; });
        }
        retiring_.store(false, std::memory_order_seq_cst);
        return context;
    }

    bool retiring() const { return retiring_.load(); }

  private:
    void leaveSlot(ThreadState& thread) {
        slots_[thread.slot].value.fetch_sub(1, std::memory_order_seq_cst);
        if (retiring_.load(std::memory_order_seq_cst)) {
            std::lock_guard<std::mutex> lock(drainLock_);
            drained_.notify_all();
        }
    }

    int64_t totalHolds() const {
        int64_t total = 0;
        for (const PaddedCounter& slot : slots_)
            total += slot.value.load(std::memory_order_seq_cst);
        return total;
    }

    PaddedCounter slots_[kThreadSlots];
    std::atomic<AdapterContext*> published_{nullptr};
    std::atomic<bool> retiring_{false};
    std::mutex drainLock_;
    std::condition_variable drained_;
};

ContextGate& gate() {
    static ContextGate instance;
    return instance;
}

}  // namespace

int64_t AdapterContext::hostDeviceId(int64_t login) const {
    return devices.read(login, [](const AX_DeviceInfo& device) { return device.hostDeviceId; })
        .value_or(-1);
}

std::shared_ptr<const AX_DeviceInfo> AdapterContext::deviceInfo(int64_t login) const {
    return devices.find(login);
}

ContextRef::~ContextRef() {
    if (context_) gate().leave(*thread_);
}

ContextRef acquireContext() {
    ThreadState& thread = threadState();
    return ContextRef(gate().enter(thread), &thread);
}

bool contextPublished() {
    return gate().published();
}

void publishContext(std::unique_ptr<AdapterContext> context) {
    gate().publish(context.release());
}

void retireContext() {
    delete gate().retire();
}

bool contextRetiring() {
    return gate().retiring();
}

}  // namespace keldan::frame
