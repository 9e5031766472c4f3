#include "events/device_messages.h"

namespace keldan::events {

// Alarm and event dispatch arrives with the events family; until then no message is handled.
QXBOOL OnDeviceMessage(int32_t, int64_t, const uint8_t* buffer, uint32_t, const char*, int32_t,
                       uint64_t) {
    if (!buffer) return 0;
    return 0;
}

QXBOOL IgnoreDeviceMessage(int32_t, int64_t, const uint8_t*, uint32_t, const char*, int32_t,
                           uint64_t) {
    return 1;
}

}  // namespace keldan::events
