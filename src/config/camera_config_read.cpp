// Reading a channel's image settings: the capability queries in the device's order, each
// followed by the group of settings it offers, then "VideoInOptions".
#include <iterator>
#include <memory>

#include "config/answer_tally.h"
#include "config/camera_caps.h"
#include "config/camera_config.h"
#include "config/camera_profiles.h"
#include "config/camera_records.h"
#include "config/named_config.h"

namespace keldan::config {

namespace {

using namespace camera;

class CameraReader {
  public:
    CameraReader(const ConfigTarget& target, SDK_CAMERA_CONFIG& config)
        : target_(target), config_(config) {}

    bool caps(const CapsQuery& query) {
        return note(readCapabilities(target_.withWait(kCapsWaitMs), query, config_));
    }

    // Reads the three sub-records of a command in one call and hands each to
    // fill(profile, record, base) with the profile it names.
    template <class Fill>
    void profiles(uint32_t command, uint32_t subSize, Fill&& fill) {
        NumberedRecord record(subSize, kProfiles);
        if (!note(getNumberedConfig(commands(), command, record))) return;
        forEachProfile(record, config_.profiles, [&](SDK_CAMERA_PROFILE& profile, size_t base) {
            fill(profile, record, base);
        });
    }

    // The same with one call per profile.
    template <class Fill>
    void eachProfile(uint32_t command, uint32_t subSize, Fill&& fill) {
        for (uint32_t p = 0; p < kProfiles; ++p) {
            NumberedRecord record(subSize, 1, static_cast<int32_t>(p));
            if (!note(getNumberedConfig(commands(), command, record))) continue;
            forEachProfile(record, config_.profiles, [&](SDK_CAMERA_PROFILE& profile, size_t base) {
                fill(profile, record, base);
            });
        }
    }

    void group(const ProfileGroup& group) {
        profiles(group.command, group.subSize,
                 [&](SDK_CAMERA_PROFILE& profile, const NumberedRecord& record, size_t base) {
                     // Fields marked kWriteOnly are skipped here, so reading kGroup1306 never
                     // fills cmd1306_20.
                     readFields(group.fields, record, base, profile);
                 });
    }

    template <class Record>
    std::unique_ptr<Record> named(const NamedConfig<Record>& config) {
        auto record = getNamedConfig(target_, config);
        note(record != nullptr);
        return record;
    }

    bool answered() const { return tally_.any(); }

  private:
    bool note(bool answered) { return tally_.note(answered); }
    // Numbered commands wait their own time, not the host's.
    ConfigTarget commands() const { return target_.withWait(kCommandWaitMs); }

    ConfigTarget target_;
    SDK_CAMERA_CONFIG& config_;
    AnswerTally tally_;
};

void readModeGroup1302(SDK_CAMERA_PROFILE& profile, const NumberedRecord& record, size_t base) {
    // Any nonzero enable value becomes 1, while the mode folds two values into one: flag 1 with
    // selector 2 gives mode 3, because the selector wins.
    profile.cmd1302Enabled = record.i32(base + 8) != 0 ? 1 : 0;
    profile.cmd1302Mode = modeOf1302(record.i32(base + 12), record.i32(base + 16));
}

void readGroup1309(SDK_CAMERA_PROFILE& profile, const NumberedRecord& record, size_t base) {
    profile.cmd1309Mode = record.i32(base + 8);
    // Each later value is copied only in the mode that uses it. Mode 2 with +12 equal to 2 also
    // takes +16 to +28; mode 2 with +12 equal to 1 stops after +12.
    if (profile.cmd1309Mode == 2) profile.cmd1309_12 = record.i32(base + 12);
    if (profile.cmd1309Mode == 2 && profile.cmd1309_12 == 2) {
        profile.cmd1309_16 = record.i32(base + 16);
        profile.cmd1309_20 = record.i32(base + 20);
        profile.cmd1309_24 = record.i32(base + 24);
        profile.cmd1309_28 = record.i32(base + 28);
    }
    if (profile.cmd1309Mode == 3) profile.cmd1309_32 = record.i32(base + 32);
    if (profile.cmd1309Mode == 4) profile.cmd1309_36 = record.i32(base + 36);
}

// Copies all three values whatever the mode, whereas writeGroup1320 picks them by mode.
void readGroup1320(SDK_CAMERA_PROFILE& profile, const NumberedRecord& record, size_t base) {
    profile.cmd1320Mode = record.i32(base + 8);
    profile.cmd1320_12 = record.i32(base + 12);
    profile.cmd1320_16 = record.i32(base + 16);
    profile.cmd1320_20 = record.i32(base + 20);
}

void readGroup1316(SDK_CAMERA_PROFILE& profile, const NumberedRecord& record, size_t base) {
    profile.cmd1316Mode = record.i32(base + 8);
    // Outside mode 1 the two values are not taken from the device.
    if (profile.cmd1316Mode != 1) return;
    profile.cmd1316_12 = record.i32(base + 12);
    profile.cmd1316_16 = record.i32(base + 16);
}

void readGroup1312(SDK_CAMERA_PROFILE& profile, const NumberedRecord& record, size_t base) {
    profile.cmd1312Mode = record.i32(base + 8);
    if (profile.cmd1312Mode == 3) profile.cmd1312_12 = record.i32(base + 12);
}

void readLighting(const LightingRecord& lighting, SDK_CAMERA_CONFIG& config) {
    for (uint32_t p = 0; p < kProfiles; ++p) {
        SDK_CAMERA_PROFILE& profile = config.profiles[p];
        // The blocks are found by position, since they are addressed by profile index alone:
        // lighting16 of profile 2 lies at 2 * 772 + 16 = 1560.
        profile.lighting12 = lightingValue(lighting, p, kLighting12);
        profile.lighting16 = lightingValue(lighting, p, kLighting16);
        profile.lighting28 = lightingValue(lighting, p, kLighting28);
        profile.lighting100 = lightingValue(lighting, p, kLighting100);
    }
}

void readVideoInOptions(const VideoInOptionsRecord& options, SDK_CAMERA_CONFIG& config) {
    config.videoInMode = options.bytes[kVideoInMode];
    // In any other mode the value bytes are left out of the host record.
    if (config.videoInMode != kVideoInModeWithValues) return;
    for (size_t i = 0; i < std::size(config.videoInValues); ++i)
        config.videoInValues[i] = options.bytes[kVideoInValues + i];
}

}  // namespace

int64_t readCameraConfig(int64_t login, int64_t channel, SDK_CAMERA_CONFIG* config, int32_t wait) {
    if (!config) return SDK_FAILED;
    auto read = std::make_unique<SDK_CAMERA_CONFIG>();
    SDK_CAMERA_CONFIG& out = *read;
    CameraReader reader({login, channel, wait}, out);

    const bool caps25 = reader.caps(kCaps25);
    const bool caps24 = reader.caps(kCaps24);
    if (caps24 && out.cap24Present) reader.group(kGroup1318);
    if (caps25 && out.cap25Present) reader.group(kPictureGroup);

    if (reader.caps(kCaps16)) {
        if (out.cap16Present) reader.eachProfile(1302, kModeGroup1302Size, readModeGroup1302);
        out.cap16Answered = 1;
        reader.eachProfile(
            1303, kFlag1303Size,
            [](SDK_CAMERA_PROFILE& profile, const NumberedRecord& record, size_t base) {
                profile.cmd1303Flag = static_cast<uint8_t>(record.i32(base + 8) & 1);
            });
    }
    if (reader.caps(kCaps17)) reader.group(kGroup1306);
    if (reader.caps(kCaps18) && out.cap18Present)
        reader.profiles(1320, kGroup1320Size, readGroup1320);
    if (reader.caps(kCaps19) && out.cap19Present)
        reader.profiles(1309, kGroup1309Size, readGroup1309);
    if (reader.caps(kCaps20) && out.cap20Present) reader.group(kGroup1315);
    if (reader.caps(kCaps21) && out.cap21Present)
        reader.profiles(1316, kGroup1316Size, readGroup1316);
    if (reader.caps(kCaps48) && out.cap48Present)
        reader.profiles(1312, kGroup1312Size, readGroup1312);
    if (reader.caps(kCaps34) && out.cap34Present) {
        if (auto lighting = reader.named(kLightingConfig)) readLighting(*lighting, out);
    }
    if (auto options = reader.named(kVideoInOptionsConfig)) readVideoInOptions(*options, out);

    *config = out;
    return reader.answered() ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
