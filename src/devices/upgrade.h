// Firmware upgrades: the host's progress callback filed under the library's upgrade handle, and
// the library's progress reports delivered to it (kind 23).
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::devices {

// Serves SDK_StartUpgrade.
int64_t startUpgrade(uint64_t login, uint64_t tag, const char* path, int64_t user,
                     SDK_MESSAGE_CALLBACK progress);
// Serves SDK_StopUpgrade.
int64_t stopUpgrade(int64_t upgrade);

// The library's upgrade callback, on its upgrade thread.
void OnUpgradeProgress(int64_t login, int64_t upgrade, int32_t value1, int32_t value2,
                       uint64_t user);

}  // namespace keldan::devices
