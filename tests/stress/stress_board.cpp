/*
 * Keeps one process-wide record of what a stress test's threads are doing, and ends the process
 * with that record printed when a test overruns its bound. Each host thread gets a progress line,
 * whose name also labels the adapter calls it makes. Those calls claim a slot on entry and release
 * it on return, using atomics alone; the mutex guards just the list of progress lines.
 */
#include "stress_board.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace keldan::test {

namespace {

// A plain pointer: no thread-local object with a destructor (not safe on every toolchain).
thread_local const char* threadLabel = nullptr;

uint64_t threadKey() {
    // Zero marks a free slot, so the low bit is forced on: hashes 6 and 7 both give 7.
    return std::hash<std::thread::id>{}(std::this_thread::get_id()) | 1;  // never 0
}

}  // namespace

StressBoard& StressBoard::instance() {
    static StressBoard* const board = new StressBoard;  // host threads may outlive main's end
    return *board;
}

void StressBoard::reset() {
    // Frees the progress lines, so the host threads that refer to them must have been joined.
    step_.store("(not started)");
    std::lock_guard<std::mutex> guard(progressLock_);
    progress_.clear();
}

StressBoard::Progress& StressBoard::addProgress(std::string name) {
    std::lock_guard<std::mutex> guard(progressLock_);
    progress_.push_back(std::make_unique<Progress>());
    progress_.back()->name = std::move(name);
    return *progress_.back();
}

int StressBoard::claimCall(const char* function) {
    const uint64_t self = threadKey();
    for (size_t i = 0; i < kCallSlots; ++i) {
        // Set afresh for each slot, as a failed exchange overwrites it with the holder's key.
        uint64_t free = 0;
        if (!calls_[i].thread.compare_exchange_strong(free, self)) continue;
        calls_[i].label.store(threadLabel);
        // Stored last: report() skips a slot until its function is set, by when key and label are
        // in place.
        calls_[i].function.store(function);
        return static_cast<int>(i);
    }
    return -1;
}

void StressBoard::releaseCall(int slot) {
    if (slot < 0) return;
    calls_[slot].function.store(nullptr);
    calls_[slot].label.store(nullptr);
    // Cleared last, since a zero key lets another thread claim the slot at once.
    calls_[slot].thread.store(0);
}

std::string StressBoard::report() const {
    std::ostringstream out;
    out << "step: " << step_.load() << "\n";
    {
        std::lock_guard<std::mutex> guard(progressLock_);
        for (const auto& line : progress_) {
            out << "  " << line->name << ": iteration " << line->iteration.load()
                << (line->finished.load() ? ", finished" : ", running") << "\n";
        }
    }
    out << "adapter calls in progress:\n";
    bool any = false;
    for (const CallSlot& slot : calls_) {
        const char* function = slot.function.load();
        if (!function) continue;
        any = true;
        const char* label = slot.label.load();
        out << "  " << (label ? label : "thread") << " [" << std::hex << slot.thread.load()
            << std::dec << "] inside " << function << "\n";
    }
    if (!any) out << "  none\n";
    return out.str();
}

void labelThisThread(const char* label) {
    threadLabel = label;
}

Watchdog::Watchdog(std::string test, std::chrono::seconds bound) {
    thread_ = std::thread([this, test = std::move(test), bound] {
        std::unique_lock<std::mutex> guard(lock_);
        // False only if the bound passes with finished_ still unset.
        if (changed_.wait_for(guard, bound, [&] { return finished_; })) return;
        const std::string report = StressBoard::instance().report();
        std::fprintf(stderr, "\n%s did not finish within %lld s: a deadlock or a lost wake-up.\n%s",
                     test.c_str(), static_cast<long long>(bound.count()), report.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);  // the stuck threads cannot be joined
    });
}

Watchdog::~Watchdog() {
    {
        // Setting the flag under the lock keeps the wake-up from falling between the watchdog's
        // check and its wait.
        std::lock_guard<std::mutex> guard(lock_);
        finished_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

HostThreads::HostThreads(int count, const char* label, Body body) {
    for (int index = 0; index < count; ++index) {
        StressBoard::Progress& progress =
            StressBoard::instance().addProgress(std::string(label) + "-" + std::to_string(index));
        threads_.emplace_back([index, &progress, body] {
            labelThisThread(progress.name.c_str());
            body(index, progress);
            progress.finished.store(true);
        });
    }
}

void HostThreads::join() {
    for (std::thread& thread : threads_) {
        // A second join(), such as the destructor's after an explicit one, finds nothing joinable
        // and does nothing.
        if (thread.joinable()) thread.join();
    }
}

}  // namespace keldan::test
