// PTZ control and the lens's electronic focus: each a single library call with the host's
// values translated.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::devices {

// Serves SDK_PtzControl.
int64_t controlPtz(uint64_t login, int64_t channel, int32_t command, uint8_t stop, int64_t param1,
                   int64_t param2, uint32_t param3, uint64_t param4);
// Serves SDK_ElectronicFocusControl.
int64_t controlFocus(uint64_t login, int64_t channel, uint32_t mode, int32_t focus, int32_t second);
// Serves SDK_ElectronicFocusStatus.
int64_t readFocusStatus(uint64_t login, int64_t channel, SDK_FOCUS_STATUS* status);

// A device position in the host's hundredths: truncated toward zero and kept within 32 bits
// (0 for a value that is not a number).
int32_t hundredthsOf(double position);

}  // namespace keldan::devices
