// Maintenance of a logged-in device: reboot, system reset, factory settings and a password
// change, each one library call with a fixed record.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::devices {

// Serves SDK_RebootDev.
int64_t rebootDevice(uint64_t login);
// Serves SDK_ResetSystem.
int64_t resetSystem(uint64_t login);
// Serves SDK_RestoreDefault.
int64_t restoreDefaults(uint64_t login);
// Serves SDK_ModifyPsw.
int64_t changePassword(uint64_t login, const SDK_PASSWORD_CHANGE* change);

}  // namespace keldan::devices
