// Bringing the adapter up and down (SDK_Init, SDK_CleanUp) and logging devices in and out
// (SDK_Login, SDK_Logout): the frame's own calls and, around them, what each subsystem does at
// those moments, in one ordered list each.
#pragma once

#include "keldan.h"

namespace keldan::lifecycle {

int64_t initAdapter(SDK_DISCONNECT_CALLBACK disconnect);
int64_t cleanUpAdapter();

int64_t login(int64_t hostDeviceId, const SDK_LOGIN_INFO* info, SDK_LOGIN_DEVICE* device);
int64_t logout(int64_t login);

}  // namespace keldan::lifecycle
