// The recording schedule of a channel: device configuration command 5, seven days of 42
// 32-bit values and three byte flags, which the host sees widened to 64 bits.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::config {

// 0, or -1 for a null record or a failed read (the record is not touched then).
// Serves SDK_GetRecordPlan.
int64_t readRecordPlan(int64_t login, int64_t channel, SDK_RECORD_PLAN* plan);
// Writes the whole record, without reading the device's first. 0, or -1 for a null record or
// a refusal.
// Serves SDK_SetRecordPlan.
int64_t writeRecordPlan(int64_t login, int64_t channel, const SDK_RECORD_PLAN* plan);

}  // namespace keldan::config
