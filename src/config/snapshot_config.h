// The snapshot formats of a channel: picture sizes from the encode capability query, settings
// from numbered command 1106, one record per format.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::config {

// Serves SDK_GetSnapConfig.
int64_t readSnapConfig(int64_t login, int64_t channel, SDK_SNAP_CONFIG* config, int32_t wait);
// Serves SDK_SetSnapConfig.
int64_t writeSnapConfig(int64_t login, int64_t channel, const SDK_SNAP_CONFIG* config,
                        int32_t wait);

}  // namespace keldan::config
