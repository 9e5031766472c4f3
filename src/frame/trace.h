// Opt-in call tracing. KELDAN_TRACE=1 writes one line per exported call, and one per failing
// device library call, to standard error; any other non-empty value but "0" names a file the
// lines are appended to. The setting is read once, by the first call that asks (SDK_Init or
// any traced call). A line names the function, the login handle where the export has one, the
// result with its text and the duration, or for a library call its last error: arguments are
// never written, so no password, digest or picture reaches a trace.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

namespace keldan::frame::trace {

enum class State : uint8_t { kUnread, kOff, kOn };

namespace detail {

extern std::atomic<State> state;  // aligned to 128 bytes where it is defined

// Reads KELDAN_TRACE unless that was done before; true when tracing is on.
bool readSetting() noexcept;

}  // namespace detail

// One relaxed load while tracing is off: every exported call asks.
inline bool enabled() noexcept {
    const State now = detail::state.load(std::memory_order_relaxed);
    if (now == State::kOff) [[likely]]
        return false;
    if (now == State::kOn) return true;
    return detail::readSetting();
}

// Puts the setting in place of the environment's, as KELDAN_TRACE would be read: "1" for
// standard error, a path for that file, null, "" or "0" for off. The environment is not read
// afterwards. For tests and benchmarks; safe while other threads trace.
void configure(const char* setting) noexcept;

// Steady nanoseconds of the clock seam, for durations.
int64_t now() noexcept;

// "SDK_GetDevInfoEx login=3 result=0 (ok) 0.052 ms"; without "login=" when there is none.
void exportedCall(std::string_view function, std::optional<int64_t> login, int64_t result,
                  int64_t nanos) noexcept;
// "QXNETSDK_GetDevConfig failed, last error 0x80000070".
void libraryFailure(std::string_view function, uint32_t lastError) noexcept;

}  // namespace keldan::frame::trace
