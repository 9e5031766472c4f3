/*
 * Counts what the callbacks deliver, both in one process-wide set of totals and in the SoakWatch
 * whose address comes back as the user value. Each callback passes what it accepts through
 * arrived, which notes deliveries to a closed watch, and then adds to the totals by kind. Live
 * blocks are also checked for missing numbers.
 */
#include "soak_host.h"

#include <cstring>

namespace keldan::bench {

namespace {

// Host event codes the soak's devices report.
constexpr uint32_t kVehicleCode = 84;
constexpr uint32_t kPlainCode = 38;
// Where the stand-in numbers a generated live block.
constexpr size_t kSequenceAt = 4;

// The user value must be what SoakWatch::user() returned, and that watch must outlive its
// callbacks. A late delivery still counts as delivered.
SoakWatch& arrived(uint64_t user) {
    auto& watch = *reinterpret_cast<SoakWatch*>(user);
    if (!watch.open.load()) soakTotals().late.fetch_add(1);
    watch.delivered.fetch_add(1);
    return watch;
}

}  // namespace

SoakTotals& soakTotals() {
    static SoakTotals totals;
    return totals;
}

void onSoakLive(int64_t kind, void* record, uint64_t user) {
    if (kind != SDK_KIND_LIVE_DATA) return;
    SoakWatch& watch = arrived(user);
    soakTotals().liveBlocks.fetch_add(1, std::memory_order_relaxed);
    const auto* data = static_cast<const SDK_LIVE_DATA*>(record);
    // Too short to hold a number (under 8 bytes): counted, but not checked.
    if (data->length < kSequenceAt + sizeof(uint32_t)) return;
    uint32_t sequence = 0;
    std::memcpy(&sequence, data->data + kSequenceAt, sizeof sequence);
    // A stream's first blocks may come before its callback is attached; from the first block
    // that arrives on, none may be missing.
    const uint32_t last = watch.lastSequence.exchange(sequence);
    // One gap is counted however many blocks are missing: 9 after 7 adds one, and so does 20 after
    // 7.
    if (last != 0 && sequence != last + 1) soakTotals().sequenceGaps.fetch_add(1);
}

void onSoakPlayback(int64_t kind, void*, uint64_t user) {
    arrived(user);
    if (kind == SDK_KIND_PLAYBACK_DATA)
        soakTotals().playbackBlocks.fetch_add(1, std::memory_order_relaxed);
}

void onSoakMessage(int64_t kind, void* record, uint64_t user) {
    arrived(user);
    SoakTotals& totals = soakTotals();
    switch (kind) {
        case SDK_KIND_ALARM_STATE:
            totals.alarmStates.fetch_add(1, std::memory_order_relaxed);
            break;
        case SDK_KIND_EVENT: {
            const uint32_t code = static_cast<const SDK_EVENT_INFO*>(record)->eventCode;
            if (code == kVehicleCode) totals.vehicleEvents.fetch_add(1);
            if (code == kPlainCode) totals.plainEvents.fetch_add(1);
            break;
        }
        case SDK_KIND_EVENT_PICTURES:
            totals.pictures.fetch_add(1, std::memory_order_relaxed);
            break;
        default:
            break;
    }
}

}  // namespace keldan::bench
