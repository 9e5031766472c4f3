// The video streams of a channel: read from its "Encode" configuration and the encode
// capability query, written stream by stream through numbered commands 1100, 1102 and 1103,
// "Encode" for the extra streams' codec option, and device configuration command 20 for the
// stream text.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::config {

// Serves SDK_GetCameraStreamConfig.
int64_t readStreamConfig(int64_t login, int64_t channel, SDK_STREAM_CONFIG* config, int32_t wait);
// Serves SDK_SetCameraStreamConfig.
int64_t writeStreamConfig(int64_t login, int64_t channel, const SDK_STREAM_CONFIG* config,
                          int32_t wait);

}  // namespace keldan::config
