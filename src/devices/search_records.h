// A device's search answer as the host's record: every network text cut to its host field and
// NUL-terminated, the device type in the host's words, the manufacturer added.
#pragma once

#include <string_view>

#include "frame/byte_view.h"
#include "keldan.h"

namespace keldan::devices {

// Fills the zeroed host record from the device's answer.
void fillSearchDevice(frame::ByteView answer, SDK_SEARCH_DEVICE_INFO& device);

// The host's name of a device type text: "Traffic" for "ITC", "NVD" for "Matrix", any other
// text as it is.
std::string_view hostDeviceType(std::string_view deviceType);

// Whether the library's answer describes a device (the only kind the searches hand on).
bool describesDevice(frame::ByteView answer);

}  // namespace keldan::devices
