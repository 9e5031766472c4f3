#include "frame/deliveries.h"

#include <chrono>
#include <condition_variable>

#include "frame/thread_records.h"

namespace keldan::frame {

namespace {

std::atomic<int> waiters{0};
std::atomic<int64_t> refused{0};

// Never destroyed: deliveries may still end on other threads while the process exits.
struct Wake {
    std::mutex lock;
    std::condition_variable changed;
};

Wake& wake() {
    static Wake* const instance = new Wake;
    return *instance;
}

// A cleared mark wakes waiting stops at once when it sees them; the short timeout only
// covers the race in which a stop starts to wait just as the mark is cleared.
constexpr auto kRecheck = std::chrono::microseconds(200);

template <class Busy>
void waitWhile(Busy&& busy) {
    ThreadRecord* self = &threadRecord();
    waiters.fetch_add(1);
    for (;;) {
        bool anyBusy = false;
        {
            ThreadRecords& records = threadRecords();
            std::lock_guard<std::mutex> guard(records.lock);
            for (ThreadRecord* record : records.alive) {
                if (record != self && busy(*record)) {
                    anyBusy = true;
                    break;
                }
            }
        }
        if (!anyBusy) break;
        std::unique_lock<std::mutex> guard(wake().lock);
        wake().changed.wait_for(guard, kRecheck);
    }
    waiters.fetch_sub(1);
}

}  // namespace

Delivery::~Delivery() {
    --record_.deliveries;
    if (index_ < 0) return;
    record_.marks[index_].store(nullptr, std::memory_order_release);
    --record_.depth;
    if (waiters.load(std::memory_order_relaxed) > 0) {
        std::lock_guard<std::mutex> guard(wake().lock);
        wake().changed.notify_all();
    }
}

void waitForDeliveries(const void* target) {
    if (!target) return;
    waitWhile([target](const ThreadRecord& record) {
        for (const auto& mark : record.marks) {
            if (mark.load(std::memory_order_acquire) == target) return true;
        }
        return false;
    });
}

void waitForAllDeliveries() {
    waitWhile([](const ThreadRecord& record) {
        for (const auto& mark : record.marks) {
            if (mark.load(std::memory_order_acquire) != nullptr) return true;
        }
        return false;
    });
}

int64_t refusedDeliveries() {
    return refused.load();
}

void countRefusedDelivery() {
    refused.fetch_add(1);
}

bool waitingForDeliveries() {
    return waiters.load() > 0;
}

}  // namespace keldan::frame
