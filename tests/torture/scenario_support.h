// Shared steps of torture scenarios: devices of the stand-in's fleet and a logged-in device
// with its message callback.
#pragma once

#include <cstdint>

#include "adapter_fixture.h"
#include "torture_run.h"

namespace keldan::test::torture {

// Adds the device (whose streams and jobs deliver only when stepped) to the fleet; its id.
int64_t addDevice(const QXSIM_DEVICE& device);
// Logs an added device in by address and registers the "messages" recorder as its message
// callback; the login handle, or 0 when either step failed. `reply` gets what the login said
// of the device.
int64_t loginWithMessages(Run& run, const QXSIM_DEVICE& device, int64_t hostDeviceId = 7,
                          SDK_LOGIN_DEVICE* reply = nullptr, const char* recorder = "messages");
// Whether the last call of a library function succeeded (the journal says so).
bool lastCallSucceeded(const char* function);
// Logs the device out as a step; nothing of the login may reach the host afterwards.
void logout(Run& run, int64_t login);

}  // namespace keldan::test::torture
