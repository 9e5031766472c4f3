// What a PTZ camera stores for a channel, as the host reads it: presets, loops (tours) and
// patterns with any numbers, names of any bytes (filling their fields without a NUL), counts
// the device reports larger than its list, negative or as they are, and points of any count;
// and the lens's focus status as any record or any text. The host's record gets at most its
// slots, each entry as the device gave it with its name cut to the host's field, and the rest
// of the record stays as it was; a failed read leaves all of it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::expectText;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::kUntouched;
using keldan::fuzz::same;
using keldan::fuzz::StandInDevice;
using keldan::fuzz::untouched;
using keldan::fuzz::untouchedRecord;

constexpr uint32_t kDeviceError = 0x80000068;

// The count a device reports for `stored` entries: mostly the true one, else any.
int32_t reportedCount(FuzzInput& input) {
    return input.u8() < 0xC0 ? -1 : input.i32();
}

// What the host reads of a count the device reports (-1 or any negative value: the true one).
size_t hostCount(int32_t reported, size_t stored, size_t slots) {
    const int64_t told = reported < 0 ? static_cast<int64_t>(stored) : reported;
    return static_cast<size_t>(std::clamp<int64_t>(told, 0, static_cast<int64_t>(slots)));
}

// ---- Presets ---------------------------------------------------------------------------------

void presets(FuzzInput& input, const StandInDevice& camera, int32_t channel, bool fails) {
    std::vector<QXNETSDK_PRESET_ENTRY> stored(input.u16() % (QXNETSDK_MAX_PRESETS + 8));
    for (QXNETSDK_PRESET_ENTRY& preset : stored) {
        preset.number = input.u8() < 0xE0 ? input.u8() : input.i32();
        keldan::fuzz::fillText(preset.name, sizeof preset.name, input);
    }
    const int32_t reported = reportedCount(input);
    const bool known = QXSIM_SetPtzPresets(camera.device, channel, stored.data(),
                                           static_cast<uint32_t>(stored.size()), reported);
    auto host = untouchedRecord<SDK_PRESET_INFO>();
    if (fails) QXSIM_FailCall("QXNETSDK_QueryRemotDevState", 1, kDeviceError);
    const int64_t result = SDK_QueryPresetPointInfo(camera.login, channel, host.get());
    if (!known || fails) {
        check(result == SDK_FAILED && untouched(host.get(), sizeof *host));
        return;
    }
    check(result == SDK_OK);
    // The device writes as many as its buffer holds; the slots after them read as empty.
    const size_t written = std::min<size_t>(stored.size(), QXNETSDK_MAX_PRESETS);
    auto expected = untouchedRecord<SDK_PRESET_INFO>();
    expected->count = static_cast<uint32_t>(hostCount(reported, stored.size(), SDK_MAX_PRESETS));
    const QXNETSDK_PRESET_ENTRY empty{};
    for (size_t k = 0; k < expected->count; ++k) {
        const QXNETSDK_PRESET_ENTRY& device = k < written ? stored[k] : empty;
        SDK_PRESET_ENTRY& preset = expected->presets[k];
        preset.number = device.number;
        expectText(preset.name, sizeof device.name, device.name, sizeof device.name);
    }
    check(same(*host, *expected));
}

// ---- Loops -----------------------------------------------------------------------------------

void loops(FuzzInput& input, const StandInDevice& camera, int32_t channel, bool fails) {
    std::vector<QXNETSDK_LOOP_ENTRY> stored(input.u8() % (QXNETSDK_MAX_LOOPS + 4));
    for (QXNETSDK_LOOP_ENTRY& loop : stored) {
        std::memset(&loop, 0, sizeof loop);
        loop.number = input.i32();
        keldan::fuzz::fillText(loop.name, sizeof loop.name, input);
        const uint8_t points = input.u8();
        loop.pointCount = points < 0xF0 ? points % (QXNETSDK_MAX_LOOP_POINTS + 8) : input.i32();
        const size_t given = std::min<size_t>(std::max(loop.pointCount, 0), input.u8());
        for (size_t p = 0; p < std::min<size_t>(given, QXNETSDK_MAX_LOOP_POINTS); ++p) {
            for (int32_t& value : loop.points[p].values)
                value = input.i32();
        }
    }
    const int32_t reported = reportedCount(input);
    const bool known = QXSIM_SetPtzLoops(camera.device, channel, stored.data(),
                                         static_cast<uint32_t>(stored.size()), reported);
    auto host = untouchedRecord<SDK_LOOP_INFO>();
    if (fails) QXSIM_FailCall("QXNETSDK_QueryRemotDevState", 1, kDeviceError);
    const int64_t result = SDK_QueryLoopInfo(camera.login, channel, host.get());
    if (!known || fails) {
        check(result == SDK_FAILED && untouched(host.get(), sizeof *host));
        return;
    }
    check(result == SDK_OK);
    const size_t written = std::min<size_t>(stored.size(), QXNETSDK_MAX_LOOPS);
    auto expected = untouchedRecord<SDK_LOOP_INFO>();
    expected->count = static_cast<uint32_t>(hostCount(reported, stored.size(), SDK_MAX_LOOPS));
    const auto empty = std::make_unique<QXNETSDK_LOOP_ENTRY>();
    for (size_t k = 0; k < expected->count; ++k) {
        const QXNETSDK_LOOP_ENTRY& device = k < written ? stored[k] : *empty;
        SDK_LOOP_ENTRY& loop = expected->loops[k];
        loop.number = device.number;
        expectText(loop.name, device.name);
        // The points the device reports, as many as the host's loop holds; those it reports
        // but does not have read as zeros.
        const size_t points = hostCount(std::max(device.pointCount, 0), 0, SDK_MAX_LOOP_POINTS);
        for (size_t p = 0; p < points; ++p) {
            for (size_t v = 0; v < 3; ++v)
                loop.points[p].values[v] = device.points[p].values[v];
        }
        loop.pointCount = static_cast<int32_t>(points);
    }
    check(same(*host, *expected));
}

// ---- Patterns --------------------------------------------------------------------------------

void patterns(FuzzInput& input, const StandInDevice& camera, int32_t channel, bool fails) {
    auto record = std::make_unique<QXNETSDK_PATTERNS>();
    record->size = sizeof(QXNETSDK_PATTERNS);
    const uint8_t count = input.u8();
    record->count = count < 0xF0 ? count % (QXNETSDK_MAX_PATTERNS + 4) : input.i32();
    for (QXNETSDK_PATTERN_ENTRY& pattern : record->patterns) {
        if (input.empty()) break;
        pattern.flag = input.u8() < 0x80 ? input.u8() % 2 : input.i32();
        keldan::fuzz::fillText(pattern.name, sizeof pattern.name, input);
    }
    for (uint8_t patches = input.u8() % 4; patches > 0; --patches)
        keldan::fuzz::patchRecord({reinterpret_cast<uint8_t*>(record.get()), sizeof *record},
                                  input);
    QXSIM_CONFIG_KEY key{};
    key.style = QXSIM_CONFIG_NUMBERED;
    key.number = QXNETSDK_CONFIG_PTZ_PATTERNS;
    key.channel = channel;
    // The store keeps the record also for a channel the camera does not have.
    const bool known = QXSIM_SetConfigEntry(camera.device, &key, record.get(), sizeof *record);
    auto host = untouchedRecord<SDK_PATTERN_INFO>();
    if (fails) QXSIM_FailCall("QXNETSDK_GetConfig", 1, kDeviceError);
    const int64_t result = SDK_QueryPatternInfo(camera.login, channel, host.get());
    if (!known || fails) {
        check(result == SDK_FAILED && untouched(host.get(), sizeof *host));
        return;
    }
    check(result == SDK_OK);
    auto expected = untouchedRecord<SDK_PATTERN_INFO>();
    expected->count =
        static_cast<uint32_t>(hostCount(std::max(record->count, 0), 0, SDK_MAX_PATTERNS));
    for (size_t k = 0; k < expected->count; ++k) {
        expected->patterns[k].flag = record->patterns[k].flag != 0 ? 1 : 0;
        expectText(expected->patterns[k].name, record->patterns[k].name);
    }
    check(same(*host, *expected));
}

// ---- Focus status ----------------------------------------------------------------------------

int32_t hundredths(double position) {
    const double scaled = std::trunc(position * 100.0);
    if (std::isnan(scaled)) return 0;
    if (scaled <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (scaled >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

// The stand-in's text of a record whose fields it does not name: its bytes in hexadecimal.
std::string focusText(const QXNETSDK_FOCUS_STATUS& status) {
    std::string text = std::string("[") + QXNETSDK_METHOD_FOCUS_STATUS + "]\n@0=";
    const auto* bytes = reinterpret_cast<const uint8_t*>(&status);
    for (size_t i = 0; i < sizeof status; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text + "\n";
}

// The focus text the device holds: a record it packed, or any bytes, now and then more than
// the host's buffer takes, which the device then fills without a NUL.
struct FocusText {
    bool asRecord;
    bool overlong;
    QXNETSDK_FOCUS_STATUS status;
    std::string text;
};

constexpr size_t kFocusBuffer = 4096;

FocusText focusTextOf(FuzzInput& input) {
    FocusText made{};
    const uint8_t shape = input.u8();
    made.asRecord = (shape & 1) != 0;
    keldan::fuzz::copyInto(&made.status, sizeof made.status, input.bytes(sizeof made.status));
    if (made.asRecord) {
        made.text = focusText(made.status);
    } else {
        const std::vector<uint8_t> raw = input.rest();
        made.text.assign(raw.begin(), raw.end());
    }
    // The device keeps a text up to its first NUL.
    made.text.resize(strnlen(made.text.c_str(), made.text.size()));
    made.overlong = (shape & 6) == 6;
    if (made.overlong) made.text.resize(kFocusBuffer + (shape >> 3), '7');
    return made;
}

void focus(FuzzInput& input, const StandInDevice& camera, int32_t channel, bool fails) {
    const FocusText given = focusTextOf(input);
    QXSIM_CONFIG_KEY key{};
    key.style = QXSIM_CONFIG_SYSTEM_INFO;
    std::snprintf(key.name, sizeof key.name, "%s", QXNETSDK_METHOD_FOCUS_STATUS);
    key.channel = channel;
    check(QXSIM_SetConfigEntry(camera.device, &key, given.text.data(),
                               static_cast<uint32_t>(given.text.size())));
    if (given.overlong) QXSIM_SetUnterminatedTexts(camera.device, 1);
    SDK_FOCUS_STATUS host;
    std::memset(&host, kUntouched, sizeof host);
    const SDK_FOCUS_STATUS before = host;
    if (fails) QXSIM_FailCall("QXNETSDK_QueryNewSystemInfo", 1, kDeviceError);
    const int64_t result = SDK_ElectronicFocusStatus(camera.login, channel, &host);
    QXSIM_SetUnterminatedTexts(camera.device, 0);
    // A text cut off at the buffer's end is not read.
    if (fails || given.overlong) check(result == SDK_FAILED);
    if (result != SDK_OK) {
        check(result == SDK_FAILED && same(host, before));
        check(fails || given.overlong || !given.asRecord);
        return;
    }
    if (!given.asRecord) return;
    const QXNETSDK_FOCUS_STATUS& status = given.status;
    check(host.focus == hundredths(status.focus) && host.second == hundredths(status.second) &&
          host.state == status.state);
}

using Read = void (*)(FuzzInput&, const StandInDevice&, int32_t, bool);
constexpr std::array<Read, 4> kReads{presets, loops, patterns, focus};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    const StandInDevice& camera = keldan::fuzz::camera();
    const uint8_t choice = input.u8();
    // Mostly a channel of the camera, now and then one it does not have.
    const int32_t channel = (choice >> 2) % (camera.description.channels + 1);
    const bool fails = (choice & 0xC0) == 0xC0 && (choice & 0x20) != 0;
    kReads[choice % kReads.size()](input, camera, channel, fails);
    return 0;
}
