// The media part of the demo: live view, a day's recordings, playback at double speed and a
// download to a temporary file.
#pragma once

#include <cstdint>

#include "adapter_api.h"

namespace probe {

void runMediaDemo(const AdapterApi& api, int64_t login);

}  // namespace probe
