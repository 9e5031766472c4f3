// What a PTZ camera has stored for a channel: presets, patterns and loops (tours), read from the
// device into the host's records. Every count the device reports is kept inside the host's
// slots, and every name is cut to its host field.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::devices {

// Serves SDK_QueryPresetPointInfo.
int64_t readPresets(uint64_t login, int64_t channel, SDK_PRESET_INFO* presets);
// Serves SDK_QueryPatternInfo.
int64_t readPatterns(uint64_t login, int64_t channel, SDK_PATTERN_INFO* patterns);
// Serves SDK_QueryLoopInfo.
int64_t readLoops(uint64_t login, int64_t channel, SDK_LOOP_INFO* loops);

}  // namespace keldan::devices
