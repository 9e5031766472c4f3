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

template <class Body>
int64_t runGuarded(int64_t failure, Body& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <class Body>
int64_t runTraced(std::string_view function, std::optional<int64_t> login, int64_t failure,
                  Body& body) noexcept {
    const int64_t start = frame::trace::now();
    const int64_t result = runGuarded(failure, body);
    frame::trace::exportedCall(function, login, result, frame::trace::now() - start);
    return result;
}

}  // namespace detail

// `function` is the export's name (its __func__).
template <class Body>
int64_t guarded(std::string_view function, int64_t failure, Body&& body) noexcept {
    if (!frame::trace::enabled()) [[likely]]
        return detail::runGuarded(failure, body);
    return detail::runTraced(function, std::nullopt, failure, body);
}

// The same for an export that takes a login handle, signed or unsigned as it declares it.
template <std::integral Login, class Body>
int64_t guarded(std::string_view function, Login login, int64_t failure, Body&& body) noexcept {
    if (!frame::trace::enabled()) [[likely]]
        return detail::runGuarded(failure, body);
    return detail::runTraced(function, static_cast<int64_t>(login), failure, body);
}

}  // namespace keldan
