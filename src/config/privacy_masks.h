// The privacy masks of a channel, through the library's mask calls.
#pragma once

#include <cstdint>

#include "config/write_tally.h"
#include "keldan.h"

namespace keldan::config {

// Fills whether the channel has masks and has them on, and its masks when they are on.
void readPrivacyMasks(int64_t login, int64_t channel, int32_t wait, SDK_OVERLAY_CONFIG& config);
// Switched on: writes the host's first maskCount masks as rectangles and deletes the device's
// masks beyond them. Switched off: only switches them off.
void writePrivacyMasks(int64_t login, int64_t channel, int32_t wait,
                       const SDK_OVERLAY_CONFIG& config, WriteTally& tally);

}  // namespace keldan::config
