// Library times: ordering as calendar tuples and conversion from and to the process's local
// time, as a device that keeps its recordings in local time does.
#pragma once

#include <cstdint>
#include <optional>

#include "qxsim.h"

namespace qxsim {

// Orders times field by field: year, month, day, hour, minute, second.
int compareTimes(const QXNETSDK_TIME& a, const QXNETSDK_TIME& b);

// Calendar seconds of a local time; empty when it cannot be represented.
std::optional<int64_t> calendarOf(const QXNETSDK_TIME& time);
// The local time of calendar seconds (all zero when it cannot be converted).
QXNETSDK_TIME localTimeAt(int64_t calendarSeconds);
// Seconds since 1970-01-01 UTC, from the system clock.
int64_t calendarNow();

}  // namespace qxsim
