// A simulated fleet for the scale and soak benchmarks: cameras at addresses of their own,
// added to the stand-in library, and the host's short ways to log them in and out, through the
// adapter or straight through the library (to tell the library's share of memory and time
// from the adapter's).
#pragma once

#include <cstdint>
#include <vector>

#include "keldan.h"
#include "qxsim.h"

namespace keldan::bench {

// Camera `index` of a fleet: its own address, port 8000, `channels` channels.
QXSIM_DEVICE fleetCamera(int index, uint8_t channels);

struct FleetDevice {
    QXSIM_DEVICE description{};
    int64_t device = 0;  // the stand-in's handle
};

// Adds cameras `first` .. `first + count - 1`; empty when one cannot be added.
std::vector<FleetDevice> addFleet(int first, int count, uint8_t channels);

// SDK_Login and SDK_SetMessCallback with `callback` and `user`; the login handle.
int64_t loginThroughAdapter(const FleetDevice& device, int64_t hostDeviceId,
                            SDK_MESSAGE_CALLBACK callback, uint64_t user);
// QXNETSDK_LoginEx as the adapter calls it; the login handle.
int64_t loginThroughLibrary(const FleetDevice& device);

// Heap bytes in use and resident bytes of the process.
int64_t allocatedBytes();
int64_t residentBytes();

}  // namespace keldan::bench
