// The channel states of a recorder (QXNETSDK_QueryDevInfo type 14), written into the list the
// caller's reply points to.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "sim/config/config_calls.h"

namespace qxsim {

uint32_t answerChannelStates(const ConfigStore& store, const void* request, void* reply) {
    if (u32At(request, 0) != QXNETSDK_CHANNEL_STATE_REQUEST_SIZE) return QXNETSDK_ERROR_PARAMETER;
    QXNETSDK_CHANNEL_STATE_LIST list;
    // The list is copied out and back with memcpy, so reply needs no particular alignment; the
    // caller fills in size, capacity and entries beforehand.
    std::memcpy(&list, reply, sizeof list);
    // A capacity of zero may come with null entries: no state is copied then, but the count is
    // still returned.
    if (list.size != sizeof list || list.capacity < 0 || (list.capacity > 0 && !list.entries))
        return QXNETSDK_ERROR_PARAMETER;
    const ConfigBytes* entry = store.find(
        recordKey(QXSIM_CONFIG_DEVICE_INFO, QXNETSDK_QUERY_CHANNEL_STATES, i32At(request, 4)));
    if (!entry) return QXNETSDK_ERROR_NOT_SUPPORTED;
    if (entry->size() < sizeof(int32_t)) return QXNETSDK_ERROR_PARAMETER;
    // The entry is an i32 count followed by the states; the division drops a partial state at the
    // end.
    const size_t held = (entry->size() - sizeof(int32_t)) / QXNETSDK_CHANNEL_STATE_ENTRY_SIZE;
    const size_t written = std::min(held, static_cast<size_t>(list.capacity));
    if (written > 0) {
        std::memcpy(list.entries, entry->data() + sizeof(int32_t),
                    written * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE);
    }
    // Takes the stored count, not written: with a count of 5 and room for two, two are copied and
    // returned is 5.
    list.returned = i32At(entry->data(), 0);
    std::memcpy(reply, &list, sizeof list);
    return 0;
}

}  // namespace qxsim
