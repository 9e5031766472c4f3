// The snapshot and IO part of the demo: a snapshot that arrives through the message callback,
// an alarm output switched on and read back, and the strobe light turned on and off.
#pragma once

#include <cstdint>

#include "adapter_api.h"

namespace probe {

// Asks `login` for a snapshot of `channel`, prints it as it arrives and writes it into
// `folder`; switches an alarm output on and reads the states back; turns the strobe on and
// off. Logs the device out at the end, after which none of its callbacks can run.
void runSnapshotIoDemo(const AdapterApi& api, int64_t login, int64_t channel, const char* folder);

}  // namespace probe
