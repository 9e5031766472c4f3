// The devices attached to a recorder, as the login command and the demo print them.
#pragma once

#include <cstdint>

#include "adapter_api.h"

namespace probe {

// Prints SDK_SVR_GetRemoteDeviceInfo's list and each device's web port; its result.
int64_t listAttached(const AdapterApi& api, int64_t recorder);

// Whether a device type is a recorder's.
bool isRecorder(int64_t deviceType);

}  // namespace probe
