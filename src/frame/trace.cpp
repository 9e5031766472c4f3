#include "frame/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "keldan.h"
#include "platform/clock.h"

namespace keldan::frame::trace {

namespace detail {

// On a cache line of its own: every exported call reads it, and nothing written often may share
// the line.
alignas(128) std::atomic<State> state{State::kUnread};

}  // namespace detail

namespace {

// Where lines go. It lives for the process, so calls during the process's exit still find it.
struct Sink {
    std::mutex mutex;
    std::FILE* file = nullptr;  // standard error or a file of ours; null while off
};

Sink& sink() {
    static Sink* const instance = new Sink;
    return *instance;
}

// Under the sink's lock.
void apply(Sink& target, const char* setting) {
    if (target.file && target.file != stderr) std::fclose(target.file);
    target.file = nullptr;
    if (setting && std::strcmp(setting, "1") == 0) {
        target.file = stderr;
    } else if (setting && *setting && std::strcmp(setting, "0") != 0) {
        target.file = std::fopen(setting, "a");
    }
    detail::state.store(target.file ? State::kOn : State::kOff);
}

// Threads are numbered in the order they first trace: short, and the same on every platform.
std::atomic<uint32_t> threadsSeen{0};
thread_local uint32_t threadNumber = 0;

uint32_t currentThread() {
    if (threadNumber == 0) threadNumber = ++threadsSeen;
    return threadNumber;
}

// A line is one write, so lines of several threads (and of several processes appending to
// one file) never interleave. `length` is what snprintf reported for the whole line.
void writeLine(char* text, size_t capacity, int length) {
    if (length <= 0) return;
    size_t size = static_cast<size_t>(length);
    if (size >= capacity) {  // cut, but still one line
        size = capacity - 1;
        text[size - 1] = '\n';
    }
    Sink& target = sink();
    std::lock_guard<std::mutex> lock(target.mutex);
    if (!target.file) return;
    std::fwrite(text, 1, size, target.file);
    std::fflush(target.file);
}

constexpr size_t kLineSize = 256;

}  // namespace

bool detail::readSetting() noexcept {
    try {
        Sink& target = sink();
        std::lock_guard<std::mutex> lock(target.mutex);
        if (state.load() == State::kUnread) apply(target, std::getenv("KELDAN_TRACE"));
        return state.load() == State::kOn;
    } catch (...) {
        return false;
    }
}

void configure(const char* setting) noexcept {
    try {
        Sink& target = sink();
        std::lock_guard<std::mutex> lock(target.mutex);
        apply(target, setting);
    } catch (...) {
    }
}

int64_t now() noexcept {
    try {
        return platform::clock().steadyNanos();
    } catch (...) {
        return 0;
    }
}

void exportedCall(std::string_view function, std::optional<int64_t> login, int64_t result,
                  int64_t nanos) noexcept {
    try {
        char handle[32] = "";
        if (login)
            std::snprintf(handle, sizeof handle, " login=%lld", static_cast<long long>(*login));
        const long long micros = nanos > 0 ? nanos / 1000 : 0;
        char text[kLineSize];
        const int length = std::snprintf(
            text, sizeof text, "keldan t%u %.*s%s result=%lld (%s) %lld.%03lld ms\n",
            currentThread(), static_cast<int>(function.size()), function.data(), handle,
            static_cast<long long>(result), SDK_ResultText(result), micros / 1000, micros % 1000);
        writeLine(text, sizeof text, length);
    } catch (...) {
    }
}

void libraryFailure(std::string_view function, uint32_t lastError) noexcept {
    try {
        char text[kLineSize];
        const int length = std::snprintf(
            text, sizeof text, "keldan t%u %.*s failed, last error 0x%08x\n", currentThread(),
            static_cast<int>(function.size()), function.data(), static_cast<unsigned>(lastError));
        writeLine(text, sizeof text, length);
    } catch (...) {
    }
}

}  // namespace keldan::frame::trace
