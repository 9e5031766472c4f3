// The face library and device log part of the demo: a face group with a person, both updated,
// the group armed and disarmed on a channel, both deleted; two pages of the device's log and
// the video losses of a channel.
#pragma once

#include <cstdint>

#include "adapter_api.h"

namespace probe {

// False when a step the demo shows failed.
bool runFaceLogsDemo(const AdapterApi& api, int64_t login);

}  // namespace probe
