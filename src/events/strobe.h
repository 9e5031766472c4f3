// The strobe light of a traffic device: on with a value and a text, off with a value.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::events {

// Serves SDK_OpenStrobe.
int64_t openStrobe(int64_t login, const SDK_STROBE_OPEN* strobe);
// Serves SDK_CloseStrobe.
int64_t closeStrobe(int64_t login, const uint32_t* value);

}  // namespace keldan::events
