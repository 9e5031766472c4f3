// A device's alarm outputs: switching one, and reading the states of all.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::events {

// Serves SDK_ControlIOData.
int64_t controlAlarmOutput(int64_t login, int64_t index, uint16_t state);
// Serves SDK_GetIOStateData.
int64_t readAlarmOutputs(int64_t login, SDK_IO_STATE* states);

}  // namespace keldan::events
