// Control API: device state for events, and the pictures of events.
#include <cstring>

#include "jpeg_writer.h"
#include "simulator.h"

using qxsim::simulator;

extern "C" {

// Sets the protocol state a device holds for events, under the simulator's lock, and renders a
// JPEG into a caller's buffer; both calls return 0 when they could do nothing.
QXNETSDK_API QXBOOL QXSIM_SetProtocolState(int64_t device, int32_t value, int32_t fails) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    found->second.events.protocolState = value;
    found->second.events.protocolFails = fails != 0;
    return 1;
}

QXNETSDK_API uint32_t QXSIM_MakeJpeg(uint32_t width, uint32_t height, uint8_t shade, void* out,
                                     uint32_t capacity) {
    const std::vector<uint8_t> jpeg = qxsim::makeJpeg(width, height, shade);
    // The picture is copied whole or not at all: 900 bytes need a capacity of at least 900.
    if (jpeg.empty() || !out || jpeg.size() > capacity) return 0;
    std::memcpy(out, jpeg.data(), jpeg.size());
    return static_cast<uint32_t>(jpeg.size());
}

}  // extern "C"
