#include <stdlib.h>
#include <time.h>

#include "platform/local_time.h"

namespace keldan::platform {

bool localTimeOf(int64_t calendarSeconds, std::tm& local) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    return localtime_r(&seconds, &local) != nullptr;
}

int64_t calendarOfLocalTime(std::tm local) {
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

void setTimeZone(const char* zone) {
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace keldan::platform
