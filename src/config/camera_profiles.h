// The camera's three image profiles as the device's numbered commands carry them: one
// sub-record per profile, each headed by its size and profile number, and the host profile
// fields that mirror the 32-bit values of a sub-record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

#include "config/numbered_config.h"
#include "keldan.h"

namespace keldan::config::camera {

inline constexpr int32_t kCapsWaitMs = 5000;
inline constexpr int32_t kCommandWaitMs = 3000;
inline constexpr uint32_t kProfiles = SDK_CAMERA_PROFILES;

// How a host field follows its sub-record value.
enum class FieldRule : uint8_t {
    kBoth,              // read and written as it is
    kWriteOnly,         // never read
    kWriteNonNegative,  // read as it is; a negative value is written as 0
};

// A field of SDK_CAMERA_PROFILE and the offset of its 32-bit value in the sub-record. A u8
// field is a flag (0 or 1 when read); an i32 or i64 field a signed value, sign-extended when
// read and written as its low 32 bits.
using ProfileMember = std::variant<uint8_t SDK_CAMERA_PROFILE::*, int32_t SDK_CAMERA_PROFILE::*,
                                   int64_t SDK_CAMERA_PROFILE::*>;

struct ProfileField {
    ProfileMember host;
    size_t sub;
    FieldRule rule = FieldRule::kBoth;
};

// A group of profile settings kept by one numbered command.
struct ProfileGroup {
    uint32_t command;
    uint32_t subSize;
    std::span<const ProfileField> fields;
};

constexpr bool fitsProfile(std::span<const ProfileField> fields, uint32_t subSize) {
    for (const ProfileField& field : fields) {
        if (field.sub + 4 > subSize) return false;
    }
    return true;
}

// A host profile field as a signed value.
inline int64_t hostValue(const SDK_CAMERA_PROFILE& profile, const ProfileField& field) {
    return std::visit([&](auto member) -> int64_t { return profile.*member; }, field.host);
}

inline void setHostValue(SDK_CAMERA_PROFILE& profile, const ProfileField& field, int32_t value) {
    std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), uint8_t SDK_CAMERA_PROFILE::*>)
                profile.*member = value != 0 ? 1 : 0;
            else
                profile.*member = value;
        },
        field.host);
}

// Copies the values of the sub-record at `base` into the host profile.
inline void readFields(std::span<const ProfileField> fields, const ByteRecord& record, size_t base,
                       SDK_CAMERA_PROFILE& profile) {
    for (const ProfileField& field : fields) {
        if (field.rule != FieldRule::kWriteOnly)
            setHostValue(profile, field, record.i32(base + field.sub));
    }
}

// Copies the host profile into the sub-record at `base`.
inline void writeFields(std::span<const ProfileField> fields, const SDK_CAMERA_PROFILE& profile,
                        ByteRecord& record, size_t base) {
    for (const ProfileField& field : fields) {
        int64_t value = hostValue(profile, field);
        if (field.rule == FieldRule::kWriteNonNegative && value < 0) value = 0;
        record.set<int32_t>(base + field.sub, static_cast<int32_t>(value));
    }
}

// Calls `visit(profile, base)` for each sub-record of `record` with the host profile its own
// profile number names; a sub-record naming no profile of the host record is passed over.
template <class Profiles, class Visit>
void forEachProfile(const NumberedRecord& record, Profiles& profiles, Visit&& visit) {
    for (uint32_t k = 0; k < record.count(); ++k) {
        const int32_t profile = record.indexOf(k);
        if (profile < 0 || static_cast<uint32_t>(profile) >= kProfiles) continue;
        visit(profiles[profile], record.offsetOf(k));
    }
}

// Groups whose fields map one to one.
inline constexpr ProfileField kPictureFields[] = {
    {&SDK_CAMERA_PROFILE::cmd1301_24, 24},
    {&SDK_CAMERA_PROFILE::cmd1301_8, 8, FieldRule::kWriteNonNegative},
    {&SDK_CAMERA_PROFILE::cmd1301_12, 12, FieldRule::kWriteNonNegative},
    {&SDK_CAMERA_PROFILE::cmd1301_16, 16, FieldRule::kWriteNonNegative},
    {&SDK_CAMERA_PROFILE::cmd1301_20, 20, FieldRule::kWriteNonNegative},
    {&SDK_CAMERA_PROFILE::cmd1301_28, 28, FieldRule::kWriteNonNegative},
};
inline constexpr ProfileField kGroup1306Fields[] = {
    {&SDK_CAMERA_PROFILE::cmd1306_8, 8},
    {&SDK_CAMERA_PROFILE::cmd1306_12, 12},
    {&SDK_CAMERA_PROFILE::cmd1306_16, 16},
    {&SDK_CAMERA_PROFILE::cmd1306_20, 20, FieldRule::kWriteOnly},
    {&SDK_CAMERA_PROFILE::cmd1306_24, 24},
    {&SDK_CAMERA_PROFILE::cmd1306_28, 28},
    {&SDK_CAMERA_PROFILE::cmd1306_56, 56},
};
inline constexpr ProfileField kGroup1315Fields[] = {
    {&SDK_CAMERA_PROFILE::cmd1315_8, 8},
    {&SDK_CAMERA_PROFILE::cmd1315_12, 12},
    {&SDK_CAMERA_PROFILE::cmd1315_16, 16},
    {&SDK_CAMERA_PROFILE::cmd1315_20, 20},
};
inline constexpr ProfileField kGroup1318Fields[] = {
    {&SDK_CAMERA_PROFILE::cmd1318_12, 12},
};

inline constexpr ProfileGroup kPictureGroup{1301, 64, kPictureFields};
inline constexpr ProfileGroup kGroup1306{1306, 64, kGroup1306Fields};
inline constexpr ProfileGroup kGroup1315{1315, 28, kGroup1315Fields};
inline constexpr ProfileGroup kGroup1318{1318, 20, kGroup1318Fields};

static_assert(fitsProfile(kPictureFields, 64) && fitsProfile(kGroup1306Fields, 64) &&
              fitsProfile(kGroup1315Fields, 28) && fitsProfile(kGroup1318Fields, 20));

// Groups whose fields depend on a mode: their sub-record sizes.
inline constexpr uint32_t kModeGroup1302Size = 20;  // +8 enable, +12 flag, +16 selector
inline constexpr uint32_t kFlag1303Size = 12;       // {12, profile, flag}
inline constexpr uint32_t kGroup1309Size = 40;
inline constexpr uint32_t kGroup1312Size = 28;
inline constexpr uint32_t kGroup1316Size = 20;
inline constexpr uint32_t kGroup1320Size = 152;

}  // namespace keldan::config::camera
