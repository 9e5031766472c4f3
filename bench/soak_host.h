// The host of the soak: counts what reaches it, checks the numbers the stand-in puts in its
// live blocks, and notes anything delivered to a stream or login that has been closed.
#pragma once

#include <atomic>
#include <cstdint>

#include "keldan.h"

namespace keldan::bench {

struct SoakTotals {
    std::atomic<int64_t> liveBlocks{0};
    std::atomic<int64_t> playbackBlocks{0};
    std::atomic<int64_t> vehicleEvents{0};
    std::atomic<int64_t> plainEvents{0};
    std::atomic<int64_t> pictures{0};
    std::atomic<int64_t> alarmStates{0};
    std::atomic<int64_t> sequenceGaps{0};  // a live block whose number does not follow the last
    std::atomic<int64_t> late{0};          // delivered after its stop or logout had returned
};

SoakTotals& soakTotals();

// One live stream, playback or login as the host sees it; user value of its callbacks.
struct SoakWatch {
    std::atomic<bool> open{false};
    std::atomic<int64_t> delivered{0};
    std::atomic<uint32_t> lastSequence{0};  // 0: no block yet

    void reopen() {
        delivered.store(0);
        lastSequence.store(0);
        open.store(true);
    }
    uint64_t user() { return reinterpret_cast<uint64_t>(this); }
};

// The host's callbacks: live data, playback data and positions, and a login's messages.
void onSoakLive(int64_t kind, void* record, uint64_t user);
void onSoakPlayback(int64_t kind, void* record, uint64_t user);
void onSoakMessage(int64_t kind, void* record, uint64_t user);

}  // namespace keldan::bench
