// Writing a channel's image settings back, group by group. A group that is read first is not
// written when that read fails, so a failed read never sends zeros over the device's values.
#include <memory>

#include "config/camera_config.h"
#include "config/camera_profiles.h"
#include "config/camera_records.h"
#include "config/named_config.h"

namespace keldan::config {

namespace {

using namespace camera;

// Fills a sub-record from the host profile by the group's one-to-one fields.
auto fieldsOf(const ProfileGroup& group) {
    // The lambda refers to the group instead of copying it, so the group must outlive the lambda.
    return [&group](const SDK_CAMERA_PROFILE& profile, NumberedRecord& record, size_t base) {
        writeFields(group.fields, profile, record, base);
    };
}

class CameraWriter {
  public:
    // Numbered commands wait their own time, not the host's.
    CameraWriter(const ConfigTarget& target, const SDK_CAMERA_CONFIG& config)
        : commands_(target.withWait(kCommandWaitMs)), config_(config) {}

    // Sends the three sub-records of a command, each filled by fill(profile, record, base),
    // without reading them first.
    template <class Fill>
    void set(uint32_t command, uint32_t subSize, Fill&& fill) {
        NumberedRecord record(subSize, kProfiles);
        forEachProfile(
            record, config_.profiles,
            [&](const SDK_CAMERA_PROFILE& profile, size_t base) { fill(profile, record, base); });
        note(setNumberedConfig(commands_, command, record));
    }

    // Reads the three sub-records of a command, changes each and writes them back; nothing is
    // written when the read fails.
    template <class Fill>
    void update(uint32_t command, uint32_t subSize, Fill&& fill) {
        NumberedRecord record(subSize, kProfiles);
        note(updateNumberedConfig(commands_, command, record, [&](NumberedRecord& read) {
            forEachProfile(
                read, config_.profiles,
                [&](const SDK_CAMERA_PROFILE& profile, size_t base) { fill(profile, read, base); });
        }));
    }

    void setGroup(const ProfileGroup& group) { set(group.command, group.subSize, fieldsOf(group)); }
    // Suits groups whose table covers only part of the sub-record: kGroup1318 names just the value
    // at +12 of 20 bytes, and the rest is kept from the device.
    void updateGroup(const ProfileGroup& group) {
        update(group.command, group.subSize, fieldsOf(group));
    }

    // Once true, the result stays true; a later failure does not clear it.
    void note(bool written) { written_ = written_ || written; }
    bool written() const { return written_; }

  private:
    ConfigTarget commands_;
    const SDK_CAMERA_CONFIG& config_;
    bool written_ = false;
};

void writeGroup1312(const SDK_CAMERA_PROFILE& profile, NumberedRecord& record, size_t base) {
    record.set<int32_t>(base + 8, profile.cmd1312Mode);
    // Outside mode 3 a zero is sent instead of the host's value: mode 1 with cmd1312_12 at 50
    // writes 0.
    record.set<int32_t>(base + 12, profile.cmd1312Mode == 3 ? profile.cmd1312_12 : 0);
}

void writeGroup1316(const SDK_CAMERA_PROFILE& profile, NumberedRecord& record, size_t base) {
    record.set<int32_t>(base + 8, profile.cmd1316Mode);
    // In other modes +12 and +16 keep what the preceding read brought.
    if (profile.cmd1316Mode != 1) return;
    record.set<int32_t>(base + 12, profile.cmd1316_12);
    record.set<int32_t>(base + 16, profile.cmd1316_16);
}

// Every field of the group, whatever the mode.
void writeGroup1309(const SDK_CAMERA_PROFILE& profile, NumberedRecord& record, size_t base) {
    record.set<int32_t>(base + 8, profile.cmd1309Mode);
    record.set<int32_t>(base + 12, profile.cmd1309_12);
    // The casts pass on only the low 32 bits, the width of a sub-record value.
    record.set<int32_t>(base + 16, static_cast<int32_t>(profile.cmd1309_16));
    record.set<int32_t>(base + 20, static_cast<int32_t>(profile.cmd1309_20));
    record.set<int32_t>(base + 24, static_cast<int32_t>(profile.cmd1309_24));
    record.set<int32_t>(base + 28, static_cast<int32_t>(profile.cmd1309_28));
    record.set<int32_t>(base + 32, profile.cmd1309_32);
    record.set<int32_t>(base + 36, profile.cmd1309_36);
}

void writeGroup1320(const SDK_CAMERA_PROFILE& profile, NumberedRecord& record, size_t base) {
    record.set<int32_t>(base + 8, profile.cmd1320Mode);
    // Mode 2 changes only +12 and mode 3 only +16 and +20, besides the mode itself. Values of the
    // other modes stay as the device had them, which relies on the record having been read first.
    if (profile.cmd1320Mode == 2) record.set<int32_t>(base + 12, profile.cmd1320_12);
    if (profile.cmd1320Mode != 3) return;
    record.set<int32_t>(base + 16, profile.cmd1320_16);
    record.set<int32_t>(base + 20, profile.cmd1320_20);
}

void writeFlag1303(const SDK_CAMERA_PROFILE& profile, NumberedRecord& record, size_t base) {
    record.set<int32_t>(base + 8, profile.cmd1303Flag != 0 ? 1 : 0);
}

void writeModeGroup1302(const SDK_CAMERA_PROFILE& profile, NumberedRecord& record, size_t base) {
    record.set<int32_t>(base + 8, profile.cmd1302Enabled);
    // The device's own flag and selector must be taken from the record before they are overwritten
    // below. Host mode 2 over flag 1 and selector 2 gives flag 1 and selector 1; a mode such as 7
    // returns both unchanged.
    const Mode1302 mode =
        applyMode1302(profile.cmd1302Mode, {record.i32(base + 12), record.i32(base + 16)});
    record.set<int32_t>(base + 12, mode.flag);
    record.set<int32_t>(base + 16, mode.selector);
}

void writeLighting(const SDK_CAMERA_PROFILE& first, LightingRecord& lighting) {
    // Only the block of profile 0 is changed. The other blocks, and the value at kLighting100 that
    // the reader also takes, go back as read.
    setLightingValue(lighting, 0, kLighting12, first.lighting12);
    setLightingValue(lighting, 0, kLighting16, first.lighting16);
    setLightingValue(lighting, 0, kLighting28, first.lighting28);
}

void writeVideoInOptions(const SDK_CAMERA_CONFIG& config, VideoInOptionsRecord& options) {
    // The mode is cut to a byte before it is compared, so 258 is stored and treated as 2. Both
    // copies in the record get the same byte.
    const auto mode = static_cast<uint8_t>(config.videoInMode);
    options.bytes[kVideoInMode] = mode;
    options.bytes[kVideoInModeCopy] = mode;
    if (mode != kVideoInModeWithValues) return;
    // Indices 0, 1, 3 and 4 reach bytes +35, +36, +38 and +39, so +37 and +40 keep the device's
    // values.
    for (size_t i : kVideoInWrittenValues)
        options.bytes[kVideoInValues + i] = static_cast<uint8_t>(config.videoInValues[i]);
}

}  // namespace

int64_t writeCameraConfig(int64_t login, int64_t channel, const SDK_CAMERA_CONFIG* config,
                          int32_t wait) {
    if (!config) return SDK_FAILED;
    // The host's record may change while the device is written; work on a copy.
    const auto copy = std::make_unique<const SDK_CAMERA_CONFIG>(*config);
    const SDK_CAMERA_CONFIG& host = *copy;
    const ConfigTarget target{login, channel, wait};
    CameraWriter writer(target, host);

    writer.note(updateNamedConfig(target, kLightingConfig, [&](LightingRecord& lighting) {
        writeLighting(host.profiles[0], lighting);
    }));
    writer.update(1312, kGroup1312Size, writeGroup1312);
    writer.update(1316, kGroup1316Size, writeGroup1316);
    writer.setGroup(kGroup1315);
    writer.set(1309, kGroup1309Size, writeGroup1309);
    writer.update(1320, kGroup1320Size, writeGroup1320);
    if (host.cap17Present) writer.updateGroup(kGroup1306);
    writer.set(1303, kFlag1303Size, writeFlag1303);
    writer.update(1302, kModeGroup1302Size, writeModeGroup1302);
    if (host.cap25Present) writer.setGroup(kPictureGroup);
    if (host.cap24Present) writer.updateGroup(kGroup1318);
    writer.note(updateNamedConfig(
        target, kVideoInOptionsConfig,
        [&](VideoInOptionsRecord& options) { writeVideoInOptions(host, options); }));

    return writer.written() ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
