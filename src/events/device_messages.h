// The library's process-wide message callback: device alarms and plain events.
#pragma once

#include "qxnetsdk/qxnetsdk.h"

namespace keldan::events {

QXBOOL OnDeviceMessage(int32_t type, int64_t login, const uint8_t* buffer, uint32_t length,
                       const char* address, int32_t port, uint64_t user);

// For tests: the next device alarm waits its second again, as the first after loading does.
void resetFirstDeviceAlarmWait();

// The second message callback the library takes; it handles nothing.
QXBOOL IgnoreDeviceMessage(int32_t type, int64_t login, const uint8_t* buffer, uint32_t length,
                           const char* address, int32_t port, uint64_t user);

}  // namespace keldan::events
