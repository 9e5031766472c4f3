// Device messages: raising one through the process-wide message callback, and the buffers of
// the message types the stand-in lays out itself.
#pragma once

#include <cstdint>
#include <vector>

#include "qxsim.h"

namespace qxsim {

// The device of a login sends a message: the library's thread calls the message callback with
// a copy of the buffer that the library owns for the call. With `wait`, the callback's result;
// without, 0. -1 when no message callback is registered or the library is not initialised.
// Lock not held.
int32_t raiseMessage(int64_t login, int32_t type, const void* buffer, uint32_t length, bool wait);

// The buffer of a message of `type` with the fields of `message` at that type's offsets.
std::vector<uint8_t> messageBuffer(int32_t type, const QXSIM_MESSAGE& message);

}  // namespace qxsim
