#include "frame/sdk_time.h"

#include <ctime>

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

int64_t epochOfLocalTime(const QXNETSDK_TIME& time) {
    std::tm local{};
    local.tm_year = static_cast<int>(time.year) - 1900;
    local.tm_mon = static_cast<int>(time.month) - 1;
    local.tm_mday = static_cast<int>(time.day);
    local.tm_hour = static_cast<int>(time.hour);
    local.tm_min = static_cast<int>(time.minute);
    local.tm_sec = static_cast<int>(time.second);
    local.tm_isdst = -1;
    return platform::clock().fromLocal(local);
}

}  // namespace keldan::frame
