// The capability area of SDK_CAMERA_CONFIG: what the device's capability queries answer about
// each group of image settings, copied as the device states it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "config/config_target.h"
#include "keldan.h"

namespace keldan::config::camera {

using CameraFlag = uint8_t SDK_CAMERA_CONFIG::*;

// A value of a capability reply and the host field it lands in: a u8 flag (1 when the reply's
// i32 is not 0), or i32 values, one per slot of the field.
struct CapsField {
    uint32_t reply;  // offset in the reply
    CameraFlag flag = nullptr;
    std::span<int32_t> (*values)(SDK_CAMERA_CONFIG&) = nullptr;
    uint32_t count = 1;         // i32 values the field holds
    CameraFlag gate = nullptr;  // when set: copied only when this host flag is set
};

// The slots of an i32 field or array of SDK_CAMERA_CONFIG.
template <auto Field>
std::span<int32_t> slotsOf(SDK_CAMERA_CONFIG& config) {
    auto& field = config.*Field;
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(field)>>)
        return std::span<int32_t>(field);
    else
        return std::span<int32_t>(&field, 1);
}

constexpr CapsField flagField(uint32_t reply, CameraFlag flag, CameraFlag gate = nullptr) {
    return {reply, flag, nullptr, 1, gate};
}

template <auto Field>
constexpr CapsField valuesField(uint32_t reply, CameraFlag gate = nullptr) {
    using Type = std::remove_reference_t<decltype(std::declval<SDK_CAMERA_CONFIG&>().*Field)>;
    constexpr uint32_t count = std::is_array_v<Type> ? std::extent_v<Type> : 1;
    return {reply, nullptr, &slotsOf<Field>, count, gate};
}

struct CapsQuery {
    int32_t type;
    uint32_t replySize;
    std::span<const CapsField> fields;
};

// The queries in the order the device is asked.
extern const CapsQuery kCaps25;
extern const CapsQuery kCaps24;
extern const CapsQuery kCaps16;
extern const CapsQuery kCaps17;
extern const CapsQuery kCaps18;
extern const CapsQuery kCaps19;
extern const CapsQuery kCaps20;
extern const CapsQuery kCaps21;
extern const CapsQuery kCaps48;
extern const CapsQuery kCaps34;

// Asks one capability query (its reply zeroed but for its size) and, when the device answers,
// copies the query's fields into `config`. True when the device answered.
bool readCapabilities(const ConfigTarget& target, const CapsQuery& query,
                      SDK_CAMERA_CONFIG& config);

}  // namespace keldan::config::camera
