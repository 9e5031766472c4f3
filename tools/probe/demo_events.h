// The events part of the demo: the vehicle events of a traffic camera and the object events of
// an analysis camera with the alarm-state changes of their motion detection, and a waste-bin
// device of type 20 whose web interface streams its events and pictures over HTTP.
#pragma once

#include <cstdint>

#include "adapter_api.h"
#include "fleet.h"

namespace probe {

// Logs the fleet's camera `name` in as host device `hostDeviceId`, prints its first events and
// alarm states, writes their pictures into `folder` (in the temporary folder) and logs it out.
// False when it could not be logged in.
bool runCameraEventsDemo(const AdapterApi& api, Fleet& fleet, int64_t hostDeviceId,
                         const char* name, const char* folder);
// The same for the waste-bin device, whose web interface the fleet starts.
bool runWasteBinDemo(const AdapterApi& api, Fleet& fleet, int64_t hostDeviceId);

}  // namespace probe
