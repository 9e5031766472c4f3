// The records of the camera's two named configurations, "Lighting_V2" and "VideoInOptions",
// and the mode rule of command 1302's sub-records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/config_records.h"

namespace keldan::config::camera {

using LightingRecord = RawRecord<6184>;
using VideoInOptionsRecord = RawRecord<652>;

// "Lighting_V2" holds one block per profile, 772 bytes apart; offsets within a block.
inline constexpr size_t kLightingProfileStride = 772;
inline constexpr size_t kLighting12 = 12;
inline constexpr size_t kLighting16 = 16;
inline constexpr size_t kLighting28 = 28;
inline constexpr size_t kLighting100 = 100;
static_assert(2 * kLightingProfileStride + kLighting100 + 4 <= sizeof(LightingRecord));

inline int32_t lightingValue(const LightingRecord& record, uint32_t profile, size_t offset) {
    return viewOf(record).i32(profile * kLightingProfileStride + offset);
}

inline void setLightingValue(LightingRecord& record, uint32_t profile, size_t offset,
                             int32_t value) {
    viewOf(record).set<int32_t>(profile * kLightingProfileStride + offset, value);
}

// "VideoInOptions": single bytes. The mode is kept twice (+29 and +32); in mode 2 the values
// at +35 ... +40 apply.
inline constexpr size_t kVideoInMode = 29;
inline constexpr size_t kVideoInModeCopy = 32;
inline constexpr size_t kVideoInValues = 35;
inline constexpr uint32_t kVideoInModeWithValues = 2;
// The values written back in mode 2, as indices from +35 (bytes +37 and +40 are only read).
inline constexpr size_t kVideoInWrittenValues[] = {0, 1, 3, 4};

// Command 1302 sub-record: +8 enable, +12 flag, +16 selector. The host's mode is 1 when the
// flag is set, 2 or 3 when the selector is 1 or 2 (the selector wins), 0 otherwise.
constexpr int64_t modeOf1302(int32_t flag, int32_t selector) {
    if (selector == 1) return 2;
    if (selector == 2) return 3;
    return flag != 0 ? 1 : 0;
}

struct Mode1302 {
    int32_t flag;
    int32_t selector;
};

// Writing a mode: 1 sets the flag, 2 and 3 the selector to 1 and 2, 0 clears both; the field
// a mode does not name keeps the device's value, and other modes change nothing.
constexpr Mode1302 applyMode1302(int64_t mode, Mode1302 device) {
    switch (mode) {
        case 0:
            return {0, 0};
        case 1:
            return {1, device.selector};
        case 2:
            return {device.flag, 1};
        case 3:
            return {device.flag, 2};
        default:
            return device;
    }
}

}  // namespace keldan::config::camera
