// Logging devices in and out.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::frame {

int64_t login(int64_t hostDeviceId, const SDK_LOGIN_INFO* info, SDK_LOGIN_DEVICE* device);
int64_t logout(int64_t login);

// The host result for a refused login: the library's error value through the login error map.
int64_t loginFailure(uint32_t libraryError);

}  // namespace keldan::frame
