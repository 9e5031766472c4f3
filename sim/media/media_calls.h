// The time span that media calls keep as their journal record.
#pragma once

#include <cstdint>

#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

namespace qxsim {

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

}  // namespace qxsim
