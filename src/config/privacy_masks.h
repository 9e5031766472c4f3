// The privacy masks of a channel, through the library's mask calls.
#pragma once

#include <cstdint>

#include "config/config_target.h"
#include "config/write_tally.h"
#include "keldan.h"

namespace keldan::config {

// Fills whether the channel has masks and has them on, and its masks when they are on.
void readPrivacyMasks(const ConfigTarget& target, SDK_OVERLAY_CONFIG& config);
// Switched on: writes the host's first maskCount masks as rectangles and deletes the device's
// masks beyond them. Switched off: only switches them off.
void writePrivacyMasks(const ConfigTarget& target, const SDK_OVERLAY_CONFIG& config,
                       WriteTally& tally);

}  // namespace keldan::config
