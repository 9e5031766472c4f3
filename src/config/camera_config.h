// The image settings of a camera channel (SDK_GetCameraConfig, SDK_SetCameraConfig).
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::config {

// Reads the capability area, every group the device offers and "VideoInOptions" into the
// zeroed record. SDK_OK; SDK_FAILED for a null record or when the device answered nothing.
int64_t readCameraConfig(int64_t login, int64_t channel, SDK_CAMERA_CONFIG* config, int32_t wait);

// Writes the groups back from a copy of the record. SDK_OK when at least one write succeeded;
// SDK_FAILED for a null record or when every write failed or none could be made.
int64_t writeCameraConfig(int64_t login, int64_t channel, const SDK_CAMERA_CONFIG* config,
                          int32_t wait);

}  // namespace keldan::config
