/*
 * Turns a result code into text by its sign first and then by a linear search of a fixed table,
 * falling back to the bare number.
 */
#include "result_names.h"

#include <array>
#include <utility>

#include "keldan.h"

namespace probe {

namespace {

// The size is spelled out: an extra row does not compile, and a removed one leaves a null name at
// the end.
constexpr std::array<std::pair<int64_t, const char*>, 13> kNames{{
    {SDK_OK, "ok"},
    {SDK_FAILED, "failed"},
    {SDK_E_INVALID_ARGUMENT, "invalid argument"},
    {SDK_E_CONTEXT, "no adapter context"},
    {SDK_E_LOGIN_FAILED, "login failed"},
    {SDK_E_LOGOUT, "logout failed"},
    {SDK_E_LOGIN_PASSWORD, "wrong user name or password"},
    {SDK_E_LOGIN_NO_RIGHT, "user may not log in"},
    {SDK_E_LOGIN_UNREACHABLE, "device unreachable"},
    {SDK_E_LOGIN_TIMEOUT, "device did not answer"},
    {SDK_E_LOGIN_LOCKED, "account locked"},
    {SDK_E_LOGIN_BUSY, "connection limit reached"},
    {SDK_E_LOGIN_NO_USER, "no such user"},
}};

}  // namespace

std::string describeResult(int64_t result) {
    // Tested first, so a row with a positive code would never match.
    if (result > 0) return std::to_string(result) + " (handle)";
    for (const auto& [code, name] : kNames) {
        if (code == result) return std::to_string(result) + " (" + name + ")";
    }
    return std::to_string(result);
}

}  // namespace probe
