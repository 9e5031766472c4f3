#include "events/alarm_outputs.h"

#include <algorithm>
#include <array>

#include "frame/last_error.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::events {

namespace {

constexpr int32_t kStateWaitMs = 1000;

}  // namespace

int64_t controlAlarmOutput(int64_t login, int64_t index, uint16_t state) {
    if (login < 0 || index < 0) return SDK_FAILED;
    const IOControlEntry entry{static_cast<uint16_t>(index), state};
    const QXBOOL switched =
        traced<&QXNETSDK_IOControl>(login, QXNETSDK_IO_ALARM_OUTPUT, &entry, sizeof entry);
    frame::consumeLastError();
    return switched ? SDK_OK : SDK_FAILED;
}

int64_t readAlarmOutputs(int64_t login, SDK_IO_STATE* states) {
    if (login < 0 || !states) return SDK_FAILED;
    int32_t count = 0;
    // Asked twice on purpose: first for the number of outputs alone, then for their states.
    traced<&QXNETSDK_QueryIOControlState>(login, QXNETSDK_IO_ALARM_OUTPUT, nullptr, 0, &count,
                                          kStateWaitMs);
    if (count < 1) return SDK_FAILED;
    std::array<IOControlEntry, SDK_MAX_IO_STATES> entries{};
    if (!traced<&QXNETSDK_QueryIOControlState>(login, QXNETSDK_IO_ALARM_OUTPUT, entries.data(),
                                               sizeof entries, &count, kStateWaitMs))
        return SDK_FAILED;
    states->count = count;
    const int32_t written = std::clamp<int32_t>(count, 0, SDK_MAX_IO_STATES);
    for (int32_t i = 0; i < written; ++i)
        states->states[i] = entries[static_cast<size_t>(i)].state;
    return SDK_OK;
}

}  // namespace keldan::events
