/*
 * Converts between calendar seconds and local time with localtime_r and mktime, in the zone that
 * setTimeZone selects for the whole process.
 */
#include <stdlib.h>
#include <time.h>

#include "platform/local_time.h"

namespace keldan::platform {

bool localTimeOf(int64_t calendarSeconds, std::tm& local) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    return localtime_r(&seconds, &local) != nullptr;
}

int64_t calendarOfLocalTime(std::tm local) {
    // A negative flag makes mktime work out itself whether daylight saving applies.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

bool calendarOfLocalTime(std::tm local, int64_t& seconds) {
    local.tm_isdst = -1;
    local.tm_wday = -1;  // mktime sets it only when it succeeds
    const std::time_t result = std::mktime(&local);
    // The valid second -1 leaves a real weekday from 0 to 6 (in UTC a Wednesday, 3), so only a
    // failure still shows -1.
    if (result == static_cast<std::time_t>(-1) && local.tm_wday == -1) return false;
    seconds = static_cast<int64_t>(result);
    return true;
}

void setTimeZone(const char* zone) {
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace keldan::platform
