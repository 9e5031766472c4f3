// Snapshots requested from devices and delivered later through the library's snapshot
// callback.
#pragma once

#include "qxnetsdk/qxnetsdk.h"

namespace keldan::events {

void OnSnapPicture(int64_t login, const uint8_t* picture, uint32_t size, uint32_t encoding,
                   uint32_t serial, uint64_t user);

// Forgets every pending snapshot request (at logout).
void ClearSnapRegistry();

}  // namespace keldan::events
