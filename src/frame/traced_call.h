// Every call of the device library goes through traced<&QXNETSDK_Name>(arguments...), which
// takes exactly the library function's parameters and returns its result. A failed call (0, a
// handle that is not positive, or for QXNETSDK_SendUpgrade anything but "started") is traced
// with the library's last error, which is read only while tracing is on: with tracing off the
// library sees exactly the calls the adapter makes.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "frame/trace.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan {

namespace detail {

// The library function's name, read at compile time from this function's own signature, which
// names its template argument ("[with auto Function = QXNETSDK_Logout]" or
// "[Function = &QXNETSDK_Logout]").
template <auto Function>
constexpr std::string_view libraryFunctionName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::string_view prefix = "QXNETSDK_";
    const size_t begin = signature.find(prefix, signature.find('['));
    if (begin == std::string_view::npos) return {};
    const size_t end = signature.find_first_not_of(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_", begin);
    return signature.substr(begin, end == std::string_view::npos ? end : end - begin);
}

template <auto Function, class Result>
constexpr bool libraryCallFailed(Result result) {
    if constexpr (libraryFunctionName<Function>() == "QXNETSDK_SendUpgrade") {
        return result != QXNETSDK_UPGRADE_SEND_STARTED;
    } else if constexpr (std::is_same_v<Result, int64_t>) {
        return result <= 0;  // a handle
    } else {
        return result == 0;  // a QXBOOL
    }
}

template <auto Function>
struct TracedCall;

template <class Result, class... Parameters, Result (*Function)(Parameters...)>
struct TracedCall<Function> {
    static constexpr std::string_view name = libraryFunctionName<Function>();
    static_assert(name.size() > 9 && name.starts_with("QXNETSDK_"),
                  "traced<> takes a device library function");

    static Result call(Parameters... arguments) {
        const Result result = Function(arguments...);
        if (libraryCallFailed<Function>(result) && frame::trace::enabled()) [[unlikely]]
            frame::trace::libraryFailure(name, QXNETSDK_GetLastError());
        return result;
    }
};

}  // namespace detail

template <auto Function>
inline constexpr auto traced = &detail::TracedCall<Function>::call;

}  // namespace keldan
