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
    AdapterContext* enter() {
        slots_[threadSlot()].value.fetch_add(1, std::memory_order_seq_cst);
        AdapterContext* context = published_.load(std::memory_order_seq_cst);
        if (!context) {
            leaveSlot();
            return nullptr;
        }
        ++ownHolds();
        return context;
    }

    void leave() {
        --ownHolds();
        leaveSlot();
    }

    bool published() const { return published_.load() != nullptr; }

    void publish(AdapterContext* context) { published_.store(context, std::memory_order_seq_cst); }

    AdapterContext* retire() {
        retiring_.store(true, std::memory_order_seq_cst);
        AdapterContext* context = published_.exchange(nullptr, std::memory_order_seq_cst);
        {
            std::unique_lock<std::mutex> lock(drainLock_);
            const int64_t mine = ownHolds();
            drained_.wait(lock, [&] { return totalHolds() == mine; });
        }
        retiring_.store(false, std::memory_order_seq_cst);
        return context;
    }

    bool retiring() const { return retiring_.load(); }

  private:
    static int64_t& ownHolds() {
        thread_local int64_t holds = 0;
        return holds;
    }

    void leaveSlot() {
        slots_[threadSlot()].value.fetch_sub(1, std::memory_order_seq_cst);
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
    if (context_) gate().leave();
}

ContextRef acquireContext() {
    return ContextRef(gate().enter());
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
