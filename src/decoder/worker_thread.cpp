#include "decoder/worker_thread.h"

#include <utility>

#include "platform/thread.h"

namespace keldan::decoder {

WorkerThread::WorkerThread(const char* name, int64_t periodNanos)
    : name_(name), periodNanos_(periodNanos) {
    signal_.setRecurring(true);
}

WorkerThread::~WorkerThread() {
    stop();
}

bool WorkerThread::start(std::function<void()> step) {
    if (running_.load()) return true;
    join();  // a loop that ended on a stop request, not joined yet
    signal_.reset();
    running_.store(true);
    try {
        thread_ = platform::startThread(name_, [this, step = std::move(step)] { loop(step); });
    } catch (...) {
        running_.store(false);
        return false;
    }
    return true;
}

void WorkerThread::requestStop() {
    signal_.request();
}

void WorkerThread::join() {
    if (thread_.joinable()) {
        // Never the case by construction; a thread cannot wait for itself.
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
    running_.store(false);
}

void WorkerThread::loop(const std::function<void()>& step) {
    platform::Clock& clock = platform::clock();
    // The flag is tested before the first step and by every sleep, which a stop ends at once.
    // A step is always followed by a sleep, even when a stop came during it: a clock that
    // counts its sleepers sees the worker settle before it ends.
    if (signal_.requested()) return;
    do {
        step();
    } while (clock.sleepUntil(signal_, clock.steadyNanos() + periodNanos_));
}

}  // namespace keldan::decoder
