// What a camera draws over a channel's picture: privacy masks, two single overlays (numbered
// commands 1000 and 1001, the first with its text in 1108) and the text overlay list (1002).
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::config {

// Serves SDK_GetOverlayConfig.
int64_t readOverlayConfig(int64_t login, int64_t channel, SDK_OVERLAY_CONFIG* config, int32_t wait);
// Serves SDK_SetOverlayConfig.
int64_t writeOverlayConfig(int64_t login, int64_t channel, const SDK_OVERLAY_CONFIG* config,
                           int32_t wait);

}  // namespace keldan::config
