// The PTZ command table: the host's command numbers and the device command each one becomes,
// with how the stop value and the parameters travel.
#pragma once

#include <cstdint>
#include <optional>

namespace keldan::devices {

// What one host command asks of the library.
struct DevicePtzCommand {
    uint32_t command;
    uint8_t stop;
    bool extended;  // QXNETSDK_QXPTZControlEx2 with param4, and 1 as its third parameter
};

// The device command of a host command and stop value; nothing for a command not in the table.
std::optional<DevicePtzCommand> devicePtzCommand(int32_t hostCommand, uint8_t stop);

}  // namespace keldan::devices
