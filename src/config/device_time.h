// The device's clock and its time-zone settings. The clock crosses to the host as seconds
// since 1970 in the computer's local time zone; the device keeps its local date and time. The
// time zone is device configuration command 29 of the whole device.
#pragma once

#include <cstdint>

#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::config {

// 0; -1 for a null pointer; SDK_E_DEVICE_QUERY when the device does not answer or its date
// has no local time (*time is not touched then).
// Serves SDK_GetDeviceTime.
int64_t readDeviceTime(int64_t login, uint64_t* time);
// 0; SDK_E_SET_TIME when the time has no local date or the device refuses.
// Serves SDK_SetDeviceTime.
int64_t writeDeviceTime(int64_t login, uint64_t time);

// 0, or -1 for a null record or a failed read.
// Serves SDK_GetTimeZone.
int64_t readTimeZone(int64_t login, SDK_TIME_ZONE* zone);
// Writes the whole record, without reading the device's first. 0, or -1.
// Serves SDK_SetTimeZone.
int64_t writeTimeZone(int64_t login, const SDK_TIME_ZONE* zone);

// The device's local date and time as seconds since 1970 (daylight saving as the calendar
// says for that date); false when it has none.
bool calendarOfDeviceTime(const QXNETSDK_TIME& time, int64_t& seconds);
// The local date and time of seconds since 1970; false when there is none the device can
// keep.
bool deviceTimeOf(int64_t seconds, QXNETSDK_TIME& time);

}  // namespace keldan::config
