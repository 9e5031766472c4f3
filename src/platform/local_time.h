// Local-time conversions of the C runtime (thread-safe variants of each platform).
#pragma once

#include <cstdint>
#include <ctime>

namespace keldan::platform {

// Calendar seconds to broken-down local time; false when the value cannot be converted.
bool localTimeOf(int64_t calendarSeconds, std::tm& local);
// Broken-down local time to calendar seconds (the fields are normalised as mktime does);
// -1 when the time cannot be represented.
int64_t calendarOfLocalTime(std::tm local);
// The same with daylight saving as the calendar says for that date, telling a failure apart
// from the valid time one second before 1970: false when the time cannot be represented.
bool calendarOfLocalTime(std::tm local, int64_t& seconds);

// Sets the process's time zone from a POSIX TZ text (null: the system's zone). For tests.
void setTimeZone(const char* zone);

}  // namespace keldan::platform
