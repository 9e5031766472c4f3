// Per-login message callbacks and the switches of event listening.
#pragma once

#include "keldan.h"

namespace keldan::frame {

// Serves SDK_SetMessCallback.
int64_t setMessageCallback(int64_t login, SDK_MESSAGE_CALLBACK callback, uint64_t user);

// Turns event delivery on for a login with the given pictures switch and option byte; a
// login without a holder gets one with no callback.
void setListenSwitches(int64_t login, uint8_t pictures, uint8_t option);

}  // namespace keldan::frame
