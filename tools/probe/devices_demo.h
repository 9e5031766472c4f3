// The PTZ, discovery and maintenance part of the demo: a PTZ camera panned and its presets,
// patterns and tours listed; the simulated network searched and one device readdressed; a
// firmware upgrade with its progress, and one that fails part-way.
#pragma once

#include <cstdint>

#include "adapter_api.h"
#include "fleet.h"

namespace probe {

// Runs the part on the camera of `login`; false when a step the part relies on failed.
bool runDevicesDemo(const AdapterApi& api, Fleet& fleet, int64_t login);

}  // namespace probe
