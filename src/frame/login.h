// Logging a device in and out of the device library, and what the frame files for a login.
// What the subsystems do around a login and a logout is listed in src/lifecycle.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::frame {

// The outcome of a device login: the login handle (> 0) or the host's failure code, and the
// device's type.
struct DeviceLogin {
    int64_t result = SDK_FAILED;
    int64_t deviceType = 0;
    bool succeeded() const { return result > 0; }
};

// Logs the device in (by address, or by the identifier it registered under) and files its
// AX_DeviceInfo under the handle.
DeviceLogin loginDevice(int64_t hostDeviceId, const SDK_LOGIN_INFO* info, SDK_LOGIN_DEVICE* device);

// Forgets the login's device record and message holder. Once this returns no callback of the
// login runs: deliveries under way are waited for (but not from inside one of them).
void forgetLogin(int64_t login);

// QXNETSDK_Logout: 0 when the library logs the device out, SDK_E_LOGOUT otherwise.
int64_t logoutDevice(int64_t login);

// The host result for a refused login: the library's error value through the login error map.
int64_t loginFailure(uint32_t libraryError);

}  // namespace keldan::frame
