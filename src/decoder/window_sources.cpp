#include "decoder/window_sources.h"

#include <algorithm>
#include <cstddef>

#include "decoder/source_records.h"
#include "frame/traced_call.h"

namespace keldan::decoder {

WindowSources queryWindowSources(int64_t login, int32_t channel, const char* screenId,
                                 uint32_t window, size_t slots) {
    WindowSources result;
    result.slots.assign(slots, blankSource());
    for (TourSourceRecord& slot : result.slots)
        slot.value4 = 0;  // only the size is set in a slot
    TourSourceList list{};
    list.size = sizeof list;
    list.sources = result.slots.data();
    list.slotCount = static_cast<uint32_t>(slots);
    TourSourceReply reply{};
    reply.size = sizeof reply;
    reply.lists = &list;
    reply.listCount = 1;
    TourSourceQuery query{};
    query.size = sizeof query;
    query.channel = channel;
    query.screenId = screenId;
    query.window = window;
    traced<&QXNETSDK_GetTourSource>(login, &query, &reply, kSourceQueryWaitMs);
    const frame::ByteView replyView(&reply, sizeof reply);
    const frame::ByteView listView(&list, sizeof list);
    result.reportedLists = replyView.u32(offsetof(TourSourceReply, returned));
    result.reportedSources = listView.u32(offsetof(TourSourceList, returned));
    result.lists = std::min<size_t>(result.reportedLists, 1);
    result.sources = result.lists == 0 ? 0 : std::min<size_t>(result.reportedSources, slots);
    return result;
}

}  // namespace keldan::decoder
