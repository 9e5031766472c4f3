#include "events/alarm_thread.h"

#include <utility>

#include "platform/thread.h"

namespace keldan::events {

namespace {

// The process-wide worker. Never destroyed: a process that exits without SDK_CleanUp must not
// join or free a worker from a static destructor.
struct WorkerSlot {
    std::mutex lock;
    std::shared_ptr<CAlarmThread> worker;
};

WorkerSlot& workerSlot() {
    static WorkerSlot* const instance = new WorkerSlot;
    return *instance;
}

}  // namespace

std::shared_ptr<CAlarmThread> alarmWorker() {
    WorkerSlot& slot = workerSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    return slot.worker;
}

void setAlarmWorker(std::shared_ptr<CAlarmThread> replacement) {
    std::shared_ptr<CAlarmThread> previous;  // released outside the lock
    WorkerSlot& slot = workerSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    previous = std::exchange(slot.worker, std::move(replacement));
}

CAlarmThread::CAlarmThread() : startTime_(platform::clock().steadyNanos()) {
    wake_.setRecurring(true);
}

CAlarmThread::~CAlarmThread() {
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();  // the last owner let go on the worker itself
        return;
    }
    try {
        stop();
    } catch (...) {
    }
}

void CAlarmThread::start() {
    if (running()) return;
    stop_.store(0);
    wake_.reset();
    running_.store(1);
    startTime_.store(platform::clock().steadyNanos());
    try {
        thread_ = platform::startThread("keldan-alarm", [this] { loop(); });
    } catch (...) {
        running_.store(0);
        throw;
    }
}

void CAlarmThread::stop() {
    stop_.store(1);
    wake_.request();
    if (thread_.joinable()) {
        thread_.join();  // raises resource_deadlock_would_occur on the worker's own thread
    }
    running_.store(0);
}

void CAlarmThread::clearPending() {
    std::lock_guard<std::mutex> guard(lock_);
}

int64_t CAlarmThread::elapsedMs() const {
    return (platform::clock().steadyNanos() - startTime()) / platform::kNanosPerMilli;
}

void CAlarmThread::loop() {
    platform::Clock& clock = platform::clock();
    while (stop_.load() == 0) {
        tick();
        clock.sleepUntil(wake_, clock.steadyNanos() + kPeriodNanos);
    }
}

void CAlarmThread::tick() {
    std::lock_guard<std::mutex> guard(lock_);
}

}  // namespace keldan::events
