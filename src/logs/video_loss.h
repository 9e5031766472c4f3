// The video losses and returns of one channel in a time range, picked from the device's log of
// video entries, which is read 61 entries at a time.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::logs {

// Reads of the device's log one search makes at most: a device that always answers a full
// page would otherwise be asked forever.
constexpr int32_t kMaxVideoLossPages = 1024;

// 0, with *count entries in `logs` (a partial list when a later read fails); -1 with *count 0
// when the first read fails; -9999 for a null pointer.
// Serves SDK_QueryChannelVideoLostLogs.
int64_t queryVideoLoss(int64_t login, uint32_t channel, const SDK_TIME* start, const SDK_TIME* end,
                       SDK_VIDEO_LOSS_LOG* logs, int32_t maximum, int32_t* count);

}  // namespace keldan::logs
