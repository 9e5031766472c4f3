/*
 * Converts times field by field between the host's record and the library's 32-bit one, and turns
 * a library time into epoch seconds through the platform clock. Fields are not checked against the
 * calendar; only the epoch conversion limits their size.
 */
#include "frame/sdk_time.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "platform/clock.h"

namespace keldan::frame {

QXNETSDK_TIME toLibraryTime(const SDK_TIME& time) {
    return QXNETSDK_TIME{static_cast<uint32_t>(time.year),   static_cast<uint32_t>(time.month),
                         static_cast<uint32_t>(time.day),    static_cast<uint32_t>(time.hour),
                         static_cast<uint32_t>(time.minute), static_cast<uint32_t>(time.second)};
}

SDK_TIME toHostTime(const QXNETSDK_TIME& time) {
    return SDK_TIME{kSdkTimeSize, time.year,   time.month, time.day,
                    time.hour,    time.minute, time.second};
}

void setHostTime(SDK_TIME& host, const QXNETSDK_TIME& time) {
    host.year = time.year;
    host.month = time.month;
    host.day = time.day;
    host.hour = time.hour;
    host.minute = time.minute;
    host.second = time.second;
}

namespace {

// A device's 32-bit field as a broken-down time field: kept inside int, so that no arithmetic
// on it overflows (mktime fails for such times anyway).
int tmField(int64_t value) {
    // A field of 4294967295 becomes 1073741823, which leaves room for further additions within
    // int.
    constexpr int64_t kBound = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(value, -kBound, kBound));
}

}  // namespace

int64_t epochOfLocalTime(const QXNETSDK_TIME& time) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so year 2024, month 3 becomes 124 and 2.
    // Widening before the subtraction makes year 0 give -1900 instead of wrapping.
    local.tm_year = tmField(int64_t{time.year} - 1900);
    local.tm_mon = tmField(int64_t{time.month} - 1);
    local.tm_mday = tmField(time.day);
    local.tm_hour = tmField(time.hour);
    local.tm_min = tmField(time.minute);
    local.tm_sec = tmField(time.second);
    local.tm_isdst = -1;
    return platform::clock().fromLocal(local);
}

}  // namespace keldan::frame
