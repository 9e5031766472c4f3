// The frame's part of SDK_Init and SDK_CleanUp: the module, the context and the device library
// itself. What the subsystems start and stop around it is listed in src/lifecycle.
#pragma once

#include "keldan.h"

namespace keldan::frame {

// Pins the module, publishes the context, starts the device library with the disconnect
// trampoline and stores the host's values in the context. False when the library does not
// start; the context then stays published, without the new values.
bool startFrame(SDK_DISCONNECT_CALLBACK disconnect);

// QXNETSDK_Cleanup: the library stops calling back once it returns.
void stopDeviceLibrary();

}  // namespace keldan::frame
