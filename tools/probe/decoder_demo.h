// The video-wall part of the demo: a simulated decoder's wall layout and outputs, a window
// opened, moved and closed, a tour whose source switches are printed as they happen, an
// ordinary and a rotation plan, and everything stopped at once.
#pragma once

#include <cstdint>

#include "adapter_api.h"
#include "fleet.h"

namespace probe {

// Adds a decoder to the fleet, logs it in as host device `hostDeviceId`, runs the demo and logs
// it out. False when the decoder could not be logged in or read.
bool runDecoderDemo(const AdapterApi& api, Fleet& fleet, int64_t hostDeviceId);

}  // namespace probe
