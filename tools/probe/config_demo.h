// The configuration part of the demo: a camera's stream settings read, changed and read back,
// then its device information, clock, time zone and channel names.
#pragma once

#include <cstdint>

#include "adapter_api.h"

namespace probe {

// False when a read the demo shows failed.
bool runConfigDemo(const AdapterApi& api, int64_t login);

}  // namespace probe
