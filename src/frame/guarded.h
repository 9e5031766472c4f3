// No C++ exception crosses the exported interface: every exported function runs its body
// through guarded(), which turns whatever escapes into that function's failure code. The guard
// is also where an exported call is traced (frame/trace.h): its name, its login handle where it
// has one, its result and how long it took.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "frame/trace.h"

namespace keldan {

namespace detail {

// Everything here is inlined into each export: the body's captures then stay in registers, and
// with tracing off the export is what it was before tracing, and one load and compare more.
template <class Body>
[[gnu::always_inline]] inline int64_t runGuarded(int64_t failure, Body& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <class Body>
[[gnu::always_inline]] inline int64_t runTraced(std::string_view function,
                                                std::optional<int64_t> login, int64_t failure,
                                                Body& body) noexcept {
    const int64_t start = frame::trace::now();
    const int64_t result = runGuarded(failure, body);
    frame::trace::exportedCall(function, login, result, frame::trace::now() - start);
    return result;
}

template <class Body>
[[gnu::always_inline]] inline int64_t runExport(std::string_view function,
                                                std::optional<int64_t> login, int64_t failure,
                                                Body& body) noexcept {
    if (frame::trace::enabled()) [[unlikely]]
        return runTraced(function, login, failure, body);
    return runGuarded(failure, body);
}

}  // namespace detail

// `function` is the export's name (its __func__).
template <class Body>
int64_t guarded(std::string_view function, int64_t failure, Body&& body) noexcept {
    return detail::runExport(function, std::nullopt, failure, body);
}

// The same for an export that takes a login handle, signed or unsigned as it declares it.
template <std::integral Login, class Body>
int64_t guarded(std::string_view function, Login login, int64_t failure, Body&& body) noexcept {
    return detail::runExport(function, static_cast<int64_t>(login), failure, body);
}

}  // namespace keldan
