// Small helpers shared by the media calls of the library.
#pragma once

#include <cstdint>

#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

namespace qxsim {

template <class Function>
int64_t addressOf(Function function) {
    return reinterpret_cast<int64_t>(function);
}

inline QXBOOL succeeded(Call& call) {
    return static_cast<QXBOOL>(call.succeed(1));
}
inline QXBOOL failed(Call& call, uint32_t error) {
    return static_cast<QXBOOL>(call.fail(error));
}
inline QXBOOL scriptedResult(Call& call) {
    return static_cast<QXBOOL>(call.scriptedResult());
}

// Lock held: why a call on a login cannot go ahead (NOT_INITIALISED, INVALID_HANDLE), or 0.
inline uint32_t loginError(Simulator& sim, int64_t login) {
    if (!sim.initialised) return QXNETSDK_ERROR_NOT_INITIALISED;
    return sim.deviceOfLogin(login) ? 0 : QXNETSDK_ERROR_INVALID_HANDLE;
}

// A start and end pair as kept in the journal.
struct TimeSpan {
    QXNETSDK_TIME start;
    QXNETSDK_TIME end;
};

// Keeps a call's time span (or its start alone) as the call's record.
inline void keepSpan(Call& call, const QXNETSDK_TIME* start, const QXNETSDK_TIME* end) {
    if (start && end) {
        const TimeSpan span{*start, *end};
        call.keepRecord(&span, sizeof span);
    } else {
        call.keepRecord(start, sizeof(QXNETSDK_TIME));
    }
}

inline bool hasChannel(const Device& device, int32_t channel) {
    return channel >= 0 && channel < device.description.channels;
}

}  // namespace qxsim
