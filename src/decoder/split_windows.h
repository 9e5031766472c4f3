// The window operations of QXNETSDK_OperateSplit that several decoder functions share: listing
// a screen's windows, closing several at once and replacing them by a new layout.
#pragma once

#include <cstdint>
#include <vector>

#include "decoder/wall_coordinates.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

constexpr int32_t kSplitWaitMs = 3000;

struct ListedWindow {
    uint32_t number = 0;
    int32_t value = 0;  // the device's value at entry offset 160
    WallRectangle rect;
};

struct WindowList {
    bool listed = false;                // the call succeeded
    std::vector<ListedWindow> windows;  // at most the slots asked for
};

// Lists the windows of a screen into `slots` slots; with `details` each slot asks for the
// window's inner block too (as the scene read does).
WindowList listWindows(int64_t login, int32_t channel, int32_t slots, bool details);

// Closes the windows with these numbers in one call; false when the device refuses.
bool closeWindows(int64_t login, int32_t channel, const std::vector<uint32_t>& numbers);

// Replaces the screen's windows by one window per rectangle, in order.
bool layOutWindows(int64_t login, int32_t channel, const std::vector<WindowRect>& rects);

}  // namespace keldan::decoder
