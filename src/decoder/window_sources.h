// Asking the device which sources a window has: one list of source slots, the counts the
// device writes kept inside the slots.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/byte_view.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

struct WindowSources {
    std::vector<TourSourceRecord> slots;
    uint32_t reportedLists = 0;  // as the device wrote them
    uint32_t reportedSources = 0;
    size_t lists = 0;    // lists returned, at most the 1 asked for
    size_t sources = 0;  // sources of that list, at most the slots
    frame::ByteView source(size_t i) const { return {&slots[i], sizeof(TourSourceRecord)}; }
};

constexpr int32_t kSourceQueryWaitMs = 3000;

// QXNETSDK_GetTourSource for one window; the call's result is not used, the counts the device
// wrote decide. `screenId` may be null (the window is then its position in the screen's list).
WindowSources queryWindowSources(int64_t login, int32_t channel, const char* screenId,
                                 uint32_t window, size_t slots);

}  // namespace keldan::decoder
