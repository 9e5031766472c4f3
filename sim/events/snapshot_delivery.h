// Snapshot pictures on their way to the library's snapshot callback.
#pragma once

#include <cstdint>
#include <vector>

namespace qxsim {

// Hands the picture to the snapshot callback on the library thread; with `wait`, returns once
// the callback has returned. False when the library is not initialised or has no snapshot
// callback. Lock not held.
bool sendSnapshot(int64_t login, uint32_t serial, uint32_t encoding, std::vector<uint8_t> picture,
                  bool wait);

}  // namespace qxsim
