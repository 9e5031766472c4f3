// The windows of a decoder's screens: listing, closing, laying out, opening, moving, and the
// split mode.
#include <algorithm>
#include <vector>

#include "sim/decoder/decoder_calls.h"

using qxsim::Call;
using qxsim::DecoderScreen;
using qxsim::DecoderWindow;
using qxsim::DeviceDecoder;

namespace {

// Lists, closes, lays out, opens and moves the windows of a decoder's screens and sets a screen's
// split mode. QXNETSDK_OperateSplit chooses between listWindows, closeWindows and layOut by its
// type, while the other calls do their work in their own lambda. A request is handed to the Call
// first and then checked and carried out through onDecoder. Checks come before changes, so a
// refused request leaves the screen's windows as they were. Window numbers are reused after a
// close and start again from 0 with a new layout.
constexpr uint32_t kMaxKept = 4096;  // items of a request the journal keeps

// The lowest number no window of the screen has.
uint32_t freeNumber(const DecoderScreen& screen) {
    // With windows 0, 1 and 3 this gives 2. A number freed by a close is thus handed out again.
    uint32_t number = 0;
    while (screen.windows.count(number))
        ++number;
    return number;
}

// Copies the screen's windows into the caller's slots in the map's order, then writes the number
// of filled slots into the reply. Zero slots need no slots pointer.
uint32_t listWindows(DeviceDecoder& decoder, void* request, void* reply) {
    SplitWindowListRequest asked;
    SplitWindowListReply answer;
    if (!qxsim::readRecord(request, asked) || !qxsim::readRecord(reply, answer) ||
        (answer.slotCount > 0 && !answer.slots))
        return QXNETSDK_ERROR_PARAMETER;
    const DecoderScreen* screen = decoder.screen(asked.channel);
    if (!screen) return QXNETSDK_ERROR_NOT_FOUND;
    int32_t written = 0;
    for (const auto& [number, window] : screen->windows) {
        // Tested before each write, so a slotCount of 0 or below writes nothing, and two slots for
        // five windows return 2.
        if (written >= answer.slotCount) break;
        SplitWindowEntry& slot = answer.slots[written++];
        slot.window = number;
        slot.left = static_cast<int32_t>(window.rect.left);
        slot.top = static_cast<int32_t>(window.rect.top);
        slot.right = static_cast<int32_t>(window.rect.right);
        slot.bottom = static_cast<int32_t>(window.rect.bottom);
        slot.value = window.value;
    }
    // The quirk changes the reported number alone; the slots are already filled by now.
    const int32_t returned =
        decoder.quirks.windowsReturned >= 0 ? decoder.quirks.windowsReturned : written;
    // The answer is a local copy, so the count is written straight into the caller's reply at the
    // field's offset.
    std::memcpy(static_cast<uint8_t*>(reply) + offsetof(SplitWindowListReply, returned), &returned,
                sizeof returned);
    return 0;
}

// All or nothing: a window the screen does not have refuses the whole close.
uint32_t closeWindows(DeviceDecoder& decoder, const SplitCloseRequest& asked) {
    DecoderScreen* screen = decoder.screen(asked.channel);
    if (!screen) return QXNETSDK_ERROR_NOT_FOUND;
    for (uint32_t i = 0; i < asked.count; ++i) {
        if (!screen->windows.count(asked.windows[i])) return QXNETSDK_ERROR_NOT_FOUND;
    }
    // A number given twice passes the check above, since nothing has been erased by then; its
    // second erase finds nothing and does no harm.
    for (uint32_t i = 0; i < asked.count; ++i)
        screen->windows.erase(asked.windows[i]);
    return 0;
}

// Replaces all windows of the screen, one per rectangle: three rectangles give windows 0, 1 and 2
// with values 1, 2 and 3. The old windows' sources and audio go with them, and a count of 0 leaves
// the screen empty.
uint32_t layOut(DeviceDecoder& decoder, const SplitLayoutRequest& asked) {
    DecoderScreen* screen = decoder.screen(asked.channel);
    if (!screen) return QXNETSDK_ERROR_NOT_FOUND;
    if (asked.count > QXSIM_DECODER_MAX_WINDOWS) return QXNETSDK_ERROR_PARAMETER;
    // Every rectangle is checked before the clear below, so one bad rectangle does not cost the
    // screen its present windows.
    for (uint32_t i = 0; i < asked.count; ++i) {
        if (!qxsim::validRect(asked.rects[i])) return QXNETSDK_ERROR_PARAMETER;
    }
    screen->windows.clear();
    for (uint32_t i = 0; i < asked.count; ++i) {
        DecoderWindow& window = screen->windows[i];
        window.number = i;
        window.rect = asked.rects[i];
        // Values count from 1 while numbers count from 0, matching the first window opened on an
        // empty screen.
        window.value = static_cast<int32_t>(i + 1);
    }
    return 0;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_OperateSplit(int64_t login, int32_t type, void* request, void* reply,
                                          int32_t waitMs) {
    Call call("QXNETSDK_OperateSplit", {login, type, waitMs});
    // The request as the journal keeps it: with the windows it closes or the rectangles it lays
    // out behind it.
    std::vector<uint8_t> kept;
    // These are filled once here for the journal and read again inside the lambda, where a failed
    // read becomes an error.
    SplitCloseRequest close{};
    SplitLayoutRequest layout{};
    // Puts the record first and its items directly behind it. With null items the record stands
    // alone, so a request with a missing list is still kept.
    const auto keep = [&](const void* record, size_t size, const void* items, size_t itemsSize) {
        const auto* bytes = static_cast<const uint8_t*>(record);
        kept.assign(bytes, bytes + size);
        if (items)
            kept.insert(kept.end(), static_cast<const uint8_t*>(items),
                        static_cast<const uint8_t*>(items) + itemsSize);
    };
    // Types other than the three below, and requests that are null or unreadable, leave kept
    // empty.
    if (type == QXNETSDK_SPLIT_LIST_WINDOWS && request) {
        keep(request, sizeof(SplitWindowListRequest), nullptr, 0);
    } else if (type == QXNETSDK_SPLIT_CLOSE_WINDOWS && qxsim::readRecord(request, close)) {
        // The cut applies to the journal alone: of 5000 window numbers it keeps 4096, or 16384
        // bytes, while closeWindows still goes through all 5000.
        keep(request, sizeof close, close.windows,
             std::min<uint32_t>(close.count, kMaxKept) * sizeof(uint32_t));
    } else if (type == QXNETSDK_SPLIT_SET_LAYOUT && qxsim::readRecord(request, layout)) {
        keep(request, sizeof layout, layout.rects,
             std::min<uint32_t>(layout.count, kMaxKept) * sizeof(WindowRect));
    }
    call.keepRecord(kept.data(), kept.size());
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        switch (type) {
            case QXNETSDK_SPLIT_LIST_WINDOWS:
                return listWindows(decoder, request, reply);
            case QXNETSDK_SPLIT_CLOSE_WINDOWS:
                // An empty list may have a null pointer; the close then changes nothing but still
                // needs an existing screen.
                if (!qxsim::readRecord(request, close) || (close.count > 0 && !close.windows))
                    return QXNETSDK_ERROR_PARAMETER;
                return closeWindows(decoder, close);
            case QXNETSDK_SPLIT_SET_LAYOUT:
                if (!qxsim::readRecord(request, layout) || (layout.count > 0 && !layout.rects))
                    return QXNETSDK_ERROR_PARAMETER;
                return layOut(decoder, layout);
            default:
                return QXNETSDK_ERROR_NOT_SUPPORTED;
        }
    });
}

QXNETSDK_API QXBOOL QXNETSDK_SetSplitMode(int64_t login, int32_t channel,
                                          const SplitModeRecord* mode, int32_t waitMs) {
    Call call("QXNETSDK_SetSplitMode", {login, channel, waitMs});
    call.keepRecord(mode, mode ? sizeof *mode : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        SplitModeRecord record;
        if (!qxsim::readRecord(mode, record)) return QXNETSDK_ERROR_PARAMETER;
        DecoderScreen* screen = decoder.screen(channel);
        if (!screen) return QXNETSDK_ERROR_NOT_FOUND;
        // Stores the mode as given; the screen's windows are not rearranged to fit it.
        screen->mode = record;
        return 0;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_OpenSplitWindow(int64_t login, const SplitOpenRequest* request,
                                             SplitOpenReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_OpenSplitWindow", {login, waitMs});
    call.keepRecord(request, request ? sizeof *request : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        SplitOpenRequest asked;
        SplitOpenReply answer;
        if (!qxsim::readRecord(request, asked) || !qxsim::readRecord(reply, answer))
            return QXNETSDK_ERROR_PARAMETER;
        DecoderScreen* screen = decoder.screen(asked.channel);
        if (!screen) return QXNETSDK_ERROR_NOT_FOUND;
        const WindowRect rect{asked.left, asked.top, asked.right, asked.bottom};
        if (!qxsim::validRect(rect)) return QXNETSDK_ERROR_PARAMETER;
        // Comes after the rectangle check, so a bad rectangle on a full screen is reported as a
        // parameter error.
        if (screen->windows.size() >= QXSIM_DECODER_MAX_WINDOWS) return QXNETSDK_ERROR_BUFFER_SMALL;
        // The number must be found before the next line, because indexing the map with it creates
        // the window.
        const uint32_t number = freeNumber(*screen);
        DecoderWindow& window = screen->windows[number];
        window.number = number;
        window.rect = rect;
        // The size already includes the new window, so the third window on a screen gets 3.
        window.value = static_cast<int32_t>(screen->windows.size());  // its layer
        reply->window = number;
        reply->value = static_cast<uint32_t>(window.value);
        return 0;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_CloseSplitWindow(int64_t login, const SplitCloseWindowRequest* request,
                                              SplitCloseWindowReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_CloseSplitWindow", {login, waitMs},
              {request ? request->screenId : nullptr});
    call.keepRecord(request, request ? sizeof *request : 0);
    // The window is found by channel and number alone; the identifier goes no further than the
    // Call.
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        SplitCloseWindowRequest asked;
        SplitCloseWindowReply answer;
        if (!qxsim::readRecord(request, asked) || !qxsim::readRecord(reply, answer))
            return QXNETSDK_ERROR_PARAMETER;
        DecoderScreen* screen = decoder.screen(asked.channel);
        if (!screen) return QXNETSDK_ERROR_NOT_FOUND;
        // The erase returns how many windows it removed, so 0 means the screen has no such number.
        return screen->windows.erase(asked.window) == 1 ? 0 : QXNETSDK_ERROR_NOT_FOUND;
    });
}

QXNETSDK_API QXBOOL QXNETSDK_SetSplitWindowRect(int64_t login, const SplitMoveRequest* request,
                                                SplitSizeReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_SetSplitWindowRect", {login, waitMs});
    call.keepRecord(request, request ? sizeof *request : 0);
    return qxsim::onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        SplitMoveRequest asked;
        SplitSizeReply answer;
        if (!qxsim::readRecord(request, asked) || !qxsim::readRecord(reply, answer))
            return QXNETSDK_ERROR_PARAMETER;
        uint32_t error = 0;
        // The window is looked up before the rectangle is checked, so an unknown window is what
        // gets reported when both are wrong.
        DecoderWindow* window = qxsim::windowOf(decoder, asked.channel, asked.window, error);
        if (!window) return error;
        const WindowRect rect{asked.left, asked.top, asked.right, asked.bottom};
        if (!qxsim::validRect(rect)) return QXNETSDK_ERROR_PARAMETER;
        // Moving changes the rectangle alone; number, value, sources and audio stay.
        window->rect = rect;
        return 0;
    });
}

}  // extern "C"
