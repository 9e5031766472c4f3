/*
 * Starts named threads, and can refuse a set number of starts through a shared atomic counter.
 */
#include "platform/thread.h"

#include <atomic>
#include <string>
#include <system_error>

namespace keldan::platform {

namespace {
std::atomic<int> pendingFailures{0};
}  // namespace

void failNextThreadStarts(int count) {
    pendingFailures.store(count);
}

std::thread startThread(const char* name, std::function<void()> body) {
    int failures = pendingFailures.load();
    // Concurrent callers each take one failure: with a count of 2, exactly two starts throw. A
    // failed exchange reloads the count.
    while (failures > 0 && !pendingFailures.compare_exchange_weak(failures, failures - 1)) {
    }
    if (failures > 0) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread start refused");
    }
    // The name is copied because the caller's text may be gone before the thread runs.
    return std::thread([threadName = std::string(name), body = std::move(body)] {
        nameCurrentThread(threadName.c_str());
        body();
    });
}

}  // namespace keldan::platform
