// Alarm and event state of the stand-in library: per device (the protocol generation it
// reports, injected subscription failures) and process-wide (event schedules, event numbers).
// Guarded by the simulator's lock like the rest of its state.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace qxsim {

class EventSchedule;

struct DeviceEvents {
    int32_t protocolState = 5;  // QXNETSDK_STATE_PROTOCOL
    bool protocolFails = false;
    std::map<int32_t, int32_t> pictureFailures;  // by channel: subscriptions left to fail
    int32_t reportsOnSubscribe = 0;              // subscriptions left that report at once
};

struct EventState {
    std::map<int64_t, std::shared_ptr<EventSchedule>> schedules;   // by device
    std::vector<std::shared_ptr<EventSchedule>> retiredSchedules;  // stopped, not yet joined
    int32_t lastEventNumber = 0;  // of events raised without a number of their own
};

}  // namespace qxsim
