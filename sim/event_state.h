// Alarm and event state of a device in the stand-in library: the protocol generation it
// reports. Guarded by the simulator's lock like the rest of its state.
#pragma once

#include <cstdint>

namespace qxsim {

struct DeviceEvents {
    int32_t protocolState = 5;  // QXNETSDK_STATE_PROTOCOL
    bool protocolFails = false;
};

}  // namespace qxsim
