// Conversions between the host's SDK_TIME and the library's six 32-bit time fields.
#pragma once

#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

constexpr int64_t kSdkTimeSize = sizeof(SDK_TIME);

// The low 32 bits of each field, in order; the size field is not looked at.
QXNETSDK_TIME toLibraryTime(const SDK_TIME& time);
// Each field widened; size 56.
SDK_TIME toHostTime(const QXNETSDK_TIME& time);
// Each field widened into the six time fields; the size field stays as it was.
void setHostTime(SDK_TIME& host, const QXNETSDK_TIME& time);

// Seconds since 1970 of a device time read as local time (daylight saving as the calendar
// says for that date), through the clock seam.
int64_t epochOfLocalTime(const QXNETSDK_TIME& time);

}  // namespace keldan::frame
