/*
 * Converts between calendar seconds and local time with the runtime's 64-bit functions, in the
 * zone that setTimeZone selects for the process.
 */
#include <stdlib.h>
#include <time.h>

#include "platform/local_time.h"

namespace keldan::platform {

bool localTimeOf(int64_t calendarSeconds, std::tm& local) {
    const __time64_t seconds = calendarSeconds;
    return _localtime64_s(&local, &seconds) == 0;
}

int64_t calendarOfLocalTime(std::tm local) {
    // A negative flag leaves the daylight saving decision to the runtime.
    local.tm_isdst = -1;
    return static_cast<int64_t>(_mktime64(&local));
}

bool calendarOfLocalTime(std::tm local, int64_t& seconds) {
    local.tm_isdst = -1;
    // The runtime represents no time before 1970, so -1 is always its failure.
    const __time64_t result = _mktime64(&local);
    if (result == -1) return false;
    seconds = static_cast<int64_t>(result);
    return true;
}

void setTimeZone(const char* zone) {
    // An empty value removes TZ from the environment, which brings back the system's zone.
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
}

}  // namespace keldan::platform
