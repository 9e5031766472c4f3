// Control API: a device's clock, read and set directly.
#include "sim/config/device_time.h"
#include "sim/frame/simulator.h"

using qxsim::simulator;

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetDeviceTime(int64_t device, const QXNETSDK_TIME* time) {
    if (!time || !qxsim::validDeviceTime(*time)) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    found->second.config().clock.set = *time;
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_GetDeviceTime(int64_t device, QXNETSDK_TIME* time) {
    if (!time) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    *time = found->second.config().clock.read();
    return 1;
}

}  // extern "C"
