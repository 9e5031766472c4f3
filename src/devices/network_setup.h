// Network setup of a device found by a search: new network settings, or a first account. Both
// send the device's last answer from the discovery cache, with the host's values in it.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::devices {

// Serves SDK_ModifyIp.
int64_t modifyAddress(const SDK_MODIFY_IP_INFO* info);
// Serves SDK_InitDevAccount.
int64_t initialiseAccount(uint64_t arg1, const SDK_INIT_ACCOUNT_INFO* info);

}  // namespace keldan::devices
