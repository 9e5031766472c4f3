/*
 * Wraps three split operations of the device library: listing a screen's windows, closing some of
 * them and setting a new layout. Each function builds a request that carries its own size, points
 * the reply at buffers it holds itself, and makes one device call with a shared wait time. The
 * records only borrow those buffers and the vectors passed in, so all of them have to live until
 * the call returns.
 */
#include "decoder/split_windows.h"

#include <algorithm>
#include <cstddef>

#include "decoder/host_values.h"
#include "frame/byte_view.h"
#include "frame/traced_call.h"

namespace keldan::decoder {

namespace {

// One zero-filled result slot per window, each of `slotSize` bytes, with its first u32 set
// to the slot size where the device expects it.
struct ResultSlots {
    // The slots lie back to back: 3 windows with slots of 8 bytes take 24 bytes, and the sizes go
    // to offsets 0, 8 and 16.
    ResultSlots(size_t count, uint32_t slotSize, bool sized) : bytes(count * slotSize, 0) {
        frame::MutableByteView view(bytes.data(), bytes.size());
        if (!sized) return;
        for (size_t i = 0; i < count; ++i)
            view.set<uint32_t>(i * slotSize, slotSize);
    }
    std::vector<uint8_t> bytes;
};

// The reply points into the slots' bytes, so the slots must outlive it and must not be resized
// while it is in use.
SplitResultList resultList(ResultSlots& slots, size_t count) {
    SplitResultList reply{};
    reply.size = sizeof reply;
    reply.results = slots.bytes.data();
    reply.count = static_cast<uint32_t>(count);
    return reply;
}

}  // namespace

WindowList listWindows(int64_t login, int32_t channel, int32_t slots, bool details) {
    // A negative slot count gives an empty array; cast to size_t as it is, it would wrap to a huge
    // one.
    std::vector<SplitWindowEntry> entries(static_cast<size_t>(std::max(slots, 0)));
    for (SplitWindowEntry& entry : entries) {
        entry.size = sizeof entry;
        // The scene read asks for details; clearing a screen needs only the window numbers and
        // does not.
        if (details) entry.innerSize = QXNETSDK_SPLIT_ENTRY_INNER_SIZE;
    }
    SplitWindowListRequest request{};
    request.size = sizeof request;
    request.channel = channel;
    SplitWindowListReply reply{};
    reply.size = sizeof reply;
    reply.innerSize = QXNETSDK_SPLIT_LIST_INNER_SIZE;
    reply.slots = entries.data();
    reply.slotCount = slots;
    WindowList list;
    list.listed = traced<&QXNETSDK_OperateSplit>(login, QXNETSDK_SPLIT_LIST_WINDOWS, &request,
                                                 &reply, kSplitWaitMs) != 0;
    // The flag tells a failed query from a screen without windows, since the list is empty in both
    // cases.
    if (!list.listed) return list;
    // The device says how many it listed; never more than the slots are read.
    const frame::ByteView replyView(&reply, sizeof reply);
    const int32_t returned = replyView.i32(offsetof(SplitWindowListReply, returned));
    const size_t count = clampCount(returned, entries.size());
    const frame::ByteView slotsView(entries.data(), entries.size() * sizeof(SplitWindowEntry));
    for (size_t i = 0; i < count; ++i) {
        const size_t at = i * sizeof(SplitWindowEntry);
        ListedWindow window;
        window.number = slotsView.u32(at + offsetof(SplitWindowEntry, window));
        window.value = slotsView.i32(at + offsetof(SplitWindowEntry, value));
        window.rect = {slotsView.i32(at + offsetof(SplitWindowEntry, left)),
                       slotsView.i32(at + offsetof(SplitWindowEntry, top)),
                       slotsView.i32(at + offsetof(SplitWindowEntry, right)),
                       slotsView.i32(at + offsetof(SplitWindowEntry, bottom))};
        list.windows.push_back(window);
    }
    return list;
}

bool closeWindows(int64_t login, int32_t channel, const std::vector<uint32_t>& numbers) {
    SplitCloseRequest request{};
    request.size = sizeof request;
    request.channel = channel;
    request.windows = numbers.data();
    request.count = static_cast<uint32_t>(numbers.size());
    // Room for one result per window. Only the success of the whole call is returned, so a caller
    // cannot tell which window was refused.
    ResultSlots slots(numbers.size(), QXNETSDK_SPLIT_CLOSE_RESULT_SIZE, false);
    SplitCloseReply reply = resultList(slots, numbers.size());
    return traced<&QXNETSDK_OperateSplit>(login, QXNETSDK_SPLIT_CLOSE_WINDOWS, &request, &reply,
                                          kSplitWaitMs) != 0;
}

bool layOutWindows(int64_t login, int32_t channel, const std::vector<WindowRect>& rects) {
    SplitLayoutRequest request{};
    request.size = sizeof request;
    request.channel = channel;
    request.count = static_cast<uint32_t>(rects.size());
    request.rects = rects.data();
    // Layout results need their size in the first u32 of each slot, unlike the close results
    // above. The device's answers per window are not read here either.
    ResultSlots slots(rects.size(), QXNETSDK_SPLIT_LAYOUT_RESULT_SIZE, true);
    SplitLayoutReply reply = resultList(slots, rects.size());
    return traced<&QXNETSDK_OperateSplit>(login, QXNETSDK_SPLIT_SET_LAYOUT, &request, &reply,
                                          kSplitWaitMs) != 0;
}

}  // namespace keldan::decoder
