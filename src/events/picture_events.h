// Intelligent-analysis events from the library's picture callback, decoded into host events.
#pragma once

#include <cstddef>
#include <cstdint>

namespace keldan::events {

// The picture callback of every channel subscription; the user value is the login handle.
// Always 1.
int32_t OnPictureEvent(int64_t listen, uint32_t eventType, void* record, uint8_t* picture,
                       uint32_t pictureSize, int64_t login, int32_t sequence, void* reserved);

// The size of the library's record of an event type, as far as the adapter reads it; 0 for
// the types it ignores.
size_t eventRecordSize(uint32_t eventType);

}  // namespace keldan::events
