// The events part of the demo: the vehicle events of a traffic camera and the object events of
// an analysis camera, with their pictures, and the alarm-state changes of their motion
// detection.
#pragma once

#include <cstdint>
#include <functional>

#include "adapter_api.h"
#include "sim_control.h"

namespace probe {

// Subscribes to the events of `login` (device `device` of the simulated fleet, which raises
// events of `kinds`), prints what arrives and writes the pictures into `folder`. Logs the
// device out at the end, after which none of its callbacks can run.
void runEventDemo(const AdapterApi& api, const SimControl& sim, int64_t login, int64_t device,
                  uint32_t kinds, const char* folder);

// The same for any source of events: `produce(true)` makes the device send events,
// `produce(false)` stops it; the demo waits for `pictureSets` picture deliveries and `states`
// alarm states (at most 10 s).
struct EventDemoPlan {
    const char* folder = "";
    int pictureSets = 0;
    int states = 0;
    std::function<void(bool)> produce;
};
void runEventDemo(const AdapterApi& api, int64_t login, const EventDemoPlan& plan);

}  // namespace probe
