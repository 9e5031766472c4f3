#include "devices/ptz_lists.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "config/byte_record.h"
#include "config/config_records.h"
#include "frame/byte_view.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

namespace {

constexpr int32_t kListWaitMs = 3000;
// The host keeps at most this many bytes of a preset's name, its NUL included.
constexpr size_t kPresetNameBytes = sizeof(QXNETSDK_PRESET_ENTRY::name);

static_assert(kPresetNameBytes <= sizeof(SDK_PRESET_ENTRY::name));
static_assert(SDK_MAX_PRESETS <= QXNETSDK_MAX_PRESETS);
static_assert(SDK_MAX_LOOPS <= QXNETSDK_MAX_LOOPS);
static_assert(SDK_MAX_LOOP_POINTS <= QXNETSDK_MAX_LOOP_POINTS);
static_assert(SDK_MAX_PATTERNS <= QXNETSDK_MAX_PATTERNS);

// A device text at `offset`, `width` bytes wide, into a host field of `size` bytes.
void copyName(frame::ByteView from, size_t offset, size_t width, char* field, size_t size) {
    const std::string_view text = from.text(offset, width);
    frame::copyText(field, size, text.data(), text.size());
}

// A state list of the channel: `capacity` zeroed entries of `Entry` and the request of `type`
// that names them. False when the device does not answer.
template <class Entry, class List>
bool queryList(uint64_t login, int64_t channel, uint32_t type, uint32_t capacity, List& request,
               std::vector<uint8_t>& entries) {
    entries.assign(size_t{capacity} * sizeof(Entry), 0);
    request = List{};
    request.size = sizeof request;
    request.capacity = capacity;
    request.entries = entries.data();
    uint32_t returned = 0;
    return traced<&QXNETSDK_QueryRemotDevState>(static_cast<int64_t>(login), type,
                                                config::libraryChannel(channel), &request,
                                                sizeof request, &returned, kListWaitMs) != 0;
}

void readLoop(frame::ByteView entries, size_t index, SDK_LOOP_ENTRY& loop) {
    const size_t base = index * sizeof(QXNETSDK_LOOP_ENTRY);
    loop.number = entries.i32(base + offsetof(QXNETSDK_LOOP_ENTRY, number));
    copyName(entries, base + offsetof(QXNETSDK_LOOP_ENTRY, name), sizeof(QXNETSDK_LOOP_ENTRY::name),
             loop.name, sizeof loop.name);
    const size_t points = config::clampCount(
        entries.i32(base + offsetof(QXNETSDK_LOOP_ENTRY, pointCount)), SDK_MAX_LOOP_POINTS);
    for (size_t p = 0; p < points; ++p) {
        const size_t point =
            base + offsetof(QXNETSDK_LOOP_ENTRY, points) + p * sizeof(QXNETSDK_LOOP_POINT);
        for (size_t v = 0; v < std::size(loop.points[p].values); ++v)
            loop.points[p].values[v] = entries.i32(point + v * sizeof(int32_t));
    }
    loop.pointCount = static_cast<int32_t>(points);
}

}  // namespace

int64_t readPresets(uint64_t login, int64_t channel, SDK_PRESET_INFO* presets) {
    if (!presets) return SDK_FAILED;
    std::vector<uint8_t> entries;
    QXNETSDK_PRESET_LIST request;
    if (!queryList<QXNETSDK_PRESET_ENTRY>(login, channel, QXNETSDK_STATE_PTZ_PRESETS,
                                          QXNETSDK_MAX_PRESETS, request, entries))
        return SDK_FAILED;
    const frame::ByteView list(entries.data(), entries.size());
    const size_t count = config::clampCount(request.returned, SDK_MAX_PRESETS);
    for (size_t k = 0; k < count; ++k) {
        const size_t base = k * sizeof(QXNETSDK_PRESET_ENTRY);
        SDK_PRESET_ENTRY& preset = presets->presets[k];
        preset.number = list.i32(base + offsetof(QXNETSDK_PRESET_ENTRY, number));
        copyName(list, base + offsetof(QXNETSDK_PRESET_ENTRY, name), kPresetNameBytes, preset.name,
                 kPresetNameBytes);
    }
    presets->count = static_cast<uint32_t>(count);
    return SDK_OK;
}

int64_t readPatterns(uint64_t login, int64_t channel, SDK_PATTERN_INFO* patterns) {
    if (!patterns) return SDK_FAILED;
    config::ByteRecord record(sizeof(QXNETSDK_PATTERNS));
    record.set<uint32_t>(offsetof(QXNETSDK_PATTERNS, size), record.size());
    if (!traced<&QXNETSDK_GetConfig>(static_cast<int64_t>(login), QXNETSDK_CONFIG_PTZ_PATTERNS,
                                     config::libraryChannel(channel), record.data(), record.size(),
                                     kListWaitMs, nullptr))
        return SDK_FAILED;
    const size_t count =
        config::clampCount(record.i32(offsetof(QXNETSDK_PATTERNS, count)), SDK_MAX_PATTERNS);
    for (size_t k = 0; k < count; ++k) {
        const size_t base =
            offsetof(QXNETSDK_PATTERNS, patterns) + k * sizeof(QXNETSDK_PATTERN_ENTRY);
        SDK_PATTERN_ENTRY& pattern = patterns->patterns[k];
        pattern.flag = record.i32(base + offsetof(QXNETSDK_PATTERN_ENTRY, flag)) != 0;
        copyName(record, base + offsetof(QXNETSDK_PATTERN_ENTRY, name),
                 sizeof(QXNETSDK_PATTERN_ENTRY::name), pattern.name, sizeof pattern.name);
    }
    patterns->count = static_cast<uint32_t>(count);
    return SDK_OK;
}

int64_t readLoops(uint64_t login, int64_t channel, SDK_LOOP_INFO* loops) {
    if (!loops) return SDK_FAILED;
    std::vector<uint8_t> entries;
    QXNETSDK_LOOP_LIST request;
    if (!queryList<QXNETSDK_LOOP_ENTRY>(login, channel, QXNETSDK_STATE_PTZ_LOOPS,
                                        QXNETSDK_MAX_LOOPS, request, entries))
        return SDK_FAILED;
    const frame::ByteView list(entries.data(), entries.size());
    // The host's record holds SDK_MAX_LOOPS loops, however many the device has.
    const size_t count = config::clampCount(request.returned, SDK_MAX_LOOPS);
    for (size_t k = 0; k < count; ++k)
        readLoop(list, k, loops->loops[k]);
    loops->count = static_cast<uint32_t>(count);
    return SDK_OK;
}

}  // namespace keldan::devices
