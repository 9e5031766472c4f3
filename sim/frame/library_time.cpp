/*
 * Compares library times and converts them to and from seconds since 1970. Conversions pass
 * through std::tm and the platform's local time functions, so the results depend on the process's
 * time zone.
 */
#include "sim/frame/library_time.h"

#include <chrono>
#include <ctime>
#include <tuple>

#include "platform/local_time.h"

namespace qxsim {

namespace {

// A tuple of references, compared from the year down: 2024-02-01 is later than 2024-01-31 because
// the month decides before the day.
auto fieldsOf(const QXNETSDK_TIME& time) {
    return std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

}  // namespace

int compareTimes(const QXNETSDK_TIME& a, const QXNETSDK_TIME& b) {
    const auto first = fieldsOf(a);
    const auto second = fieldsOf(b);
    if (first < second) return -1;
    return first == second ? 0 : 1;
}

std::optional<int64_t> calendarOf(const QXNETSDK_TIME& time) {
    // Only year and month are checked here; the other fields go to the platform call unchecked.
    if (time.year < 1970 || time.year > 3000 || time.month < 1 || time.month > 12) return {};
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    local.tm_year = static_cast<int>(time.year) - 1900;
    local.tm_mon = static_cast<int>(time.month) - 1;
    local.tm_mday = static_cast<int>(time.day);
    local.tm_hour = static_cast<int>(time.hour);
    local.tm_min = static_cast<int>(time.minute);
    local.tm_sec = static_cast<int>(time.second);
    const int64_t seconds = keldan::platform::calendarOfLocalTime(local);
    // The platform's -1 is taken as failure.
    if (seconds == -1) return {};
    return seconds;
}

QXNETSDK_TIME localTimeAt(int64_t calendarSeconds) {
    std::tm local{};
    if (!keldan::platform::localTimeOf(calendarSeconds, local)) return QXNETSDK_TIME{};
    return QXNETSDK_TIME{
        static_cast<uint32_t>(local.tm_year + 1900), static_cast<uint32_t>(local.tm_mon + 1),
        static_cast<uint32_t>(local.tm_mday),        static_cast<uint32_t>(local.tm_hour),
        static_cast<uint32_t>(local.tm_min),         static_cast<uint32_t>(local.tm_sec)};
}

int64_t calendarNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace qxsim
