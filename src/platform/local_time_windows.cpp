#include <stdlib.h>
#include <time.h>

#include "platform/local_time.h"

namespace keldan::platform {

bool localTimeOf(int64_t calendarSeconds, std::tm& local) {
    const __time64_t seconds = calendarSeconds;
    return _localtime64_s(&local, &seconds) == 0;
}

int64_t calendarOfLocalTime(std::tm local) {
    local.tm_isdst = -1;
    return static_cast<int64_t>(_mktime64(&local));
}

void setTimeZone(const char* zone) {
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
}

}  // namespace keldan::platform
