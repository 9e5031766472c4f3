// The HTTP event stream part of the demo: a waste-bin device of type 20 whose web interface (the
// stand-in's loopback event server) streams its events and pictures to the adapter.
#pragma once

#include <cstdint>

#include "adapter_api.h"
#include "sim_control.h"

namespace probe {

// Starts the device's web interface, adds the device to the fleet, logs in, listens, lets the
// device report a few events over HTTP and prints them; logs out and stops the interface. False
// when the device could not be reached.
bool runStreamDemo(const AdapterApi& api, const SimControl& sim, int64_t hostDeviceId);

}  // namespace probe
