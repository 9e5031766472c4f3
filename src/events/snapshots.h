// Snapshots: a picture requested from a device and delivered later through the library's
// snapshot callback to the login's message callback (kind 24), and the current frame of a live
// view saved to a file.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::events {

// Serves SDK_ManualSnap.
int64_t manualSnap(int64_t login, const SDK_SNAP_REQUEST* request);
// Serves SDK_CapturePicture.
int64_t capturePicture(int64_t live, const char* fileName);

// The library's snapshot callback, registered by SDK_Init.
void OnSnapPicture(int64_t login, const uint8_t* picture, uint32_t size, uint32_t encoding,
                   uint32_t serial, uint64_t user);

// Forgets the pending snapshot requests of a login (at logout), or of every login (at cleanup).
void forgetSnapRequests(int64_t login);
void forgetAllSnapRequests();

}  // namespace keldan::events
