/*
 * Fills an empty store with the settings a simulated device starts with. The encode record goes in
 * as text, packed through its schema, while the encode capabilities go in as the raw bytes of
 * their struct. Both are built once and copied to each channel, and the stream, snapshot and
 * overlay seeders then add their own entries for that channel. The device records and the camera
 * and audio entries follow after the loop, from calls that take the whole description. A put under
 * an existing key replaces the entry, so the order matters if two seeders ever share a key.
 */
#include "sim/config/config_defaults.h"

#include <cstring>
#include <initializer_list>
#include <memory>

#include "sim/config/config_store.h"
#include "sim/config/config_text.h"

namespace qxsim {

namespace {

// The device's own codes: 2 and 4 are its two video codecs, 0, 1 and 14 its audio codecs;
// extended codec byte 3 names a profile of codec 4.
constexpr int32_t kVideoCodecA = 2;
constexpr int32_t kVideoCodecB = 4;

QXNETSDK_STREAM_FORMAT stream(int32_t enabled, int32_t codec, int32_t width, int32_t height,
                              float frameRate, int32_t bitRate) {
    QXNETSDK_STREAM_FORMAT format{};
    format.videoEnabled = enabled;
    format.videoCodec = codec;
    format.width = width;
    format.height = height;
    format.bitRateControl = 1;
    format.valueA = bitRate;
    format.frameRate = frameRate;
    // The cast drops the fraction before doubling: 25.0 gives 50, but 12.5 gives 24.
    format.valueB = static_cast<int32_t>(frameRate) * 2;  // key frame interval
    format.modeOneValue = bitRate;
    format.audioEnabled = 1;
    format.audioCodec = 0;
    format.audioValue = 8000;
    format.reserved0[0] = 1;  // bytes of the device's own that the adapter never touches
    format.reserved5[0] = 0x5A;
    return format;
}

QXNETSDK_FORMAT_CAPS formatCaps(uint32_t codecMask, uint8_t extended,
                                std::initializer_list<QXNETSDK_PICTURE_SIZE> sizes,
                                int32_t highestFrameRate, int32_t limit1, int32_t limit2) {
    QXNETSDK_FORMAT_CAPS caps{};
    caps.size = sizeof caps;
    // The count doubles as the next free index, so it ends as the number of codecs stored; a
    // longer list must still fit the array.
    for (int32_t codec : {0, 1, 14})
        caps.audioCodecs[caps.audioCodecCount++] = codec;
    caps.videoCodecMask = codecMask;
    caps.extendedCodecs[0] = extended;
    for (const QXNETSDK_PICTURE_SIZE& size : sizes)
        caps.pictureSizes[caps.pictureSizeCount++] = size;
    caps.limit1 = limit1;
    caps.limit2 = limit2;
    caps.highestFrameRate = highestFrameRate;
    return caps;
}

// The codec number is a bit position and must stay below 32: codec 2 gives 4, codec 4 gives 16,
// and both together give 20.
constexpr uint32_t bit(int32_t codec) {
    return uint32_t{1} << codec;
}

}  // namespace

QXNETSDK_ENCODE defaultEncode() {
    QXNETSDK_ENCODE encode{};
    encode.reserved0[0] = 3;  // the device's record version
    encode.mainStreams[0] = stream(1, kVideoCodecB, 1920, 1080, 25.0f, 4096);
    encode.mainCount = 1;
    encode.extraStreams[0] = stream(1, kVideoCodecA, 704, 576, 25.0f, 1024);
    // Switched off, yet it carries full values, so a reader finds a usable format behind a
    // disabled stream.
    encode.extraStreams[1] = stream(0, kVideoCodecA, 1280, 720, 12.5f, 2048);
    encode.extraCount = 2;
    encode.reserved1[60] = 7;
    return encode;
}

QXNETSDK_ENCODE_CAPS defaultEncodeCaps() {
    QXNETSDK_ENCODE_CAPS caps{};
    caps.size = sizeof caps;
    // Only five slots are filled below; the others keep their size and are otherwise zero.
    for (QXNETSDK_FORMAT_CAPS& format : caps.formats)
        format.size = sizeof format;
    const uint32_t both = bit(kVideoCodecA) | bit(kVideoCodecB);
    caps.formats[QXNETSDK_CAPS_FIRST_MAIN] =
        formatCaps(both, 3, {{2560, 1440}, {1920, 1080}, {1280, 720}}, 25, 8192, 256);
    caps.formats[QXNETSDK_CAPS_FIRST_EXTRA] =
        formatCaps(bit(kVideoCodecA), 0, {{704, 576}, {640, 480}, {352, 288}}, 25, 2048, 64);
    caps.formats[QXNETSDK_CAPS_FIRST_EXTRA + 1] =
        formatCaps(both, 0, {{1280, 720}, {704, 576}}, 0, 4096, 128);  // rate not stated
    caps.formats[QXNETSDK_CAPS_FIRST_SNAP] =
        formatCaps(0, 0, {{2560, 1440}, {1920, 1080}}, 1, 0, 0);
    caps.formats[QXNETSDK_CAPS_FIRST_SNAP + 1] = formatCaps(0, 0, {{704, 576}}, 1, 0, 0);
    // These counts must match the slots filled above: one main, two extra and two snapshot
    // formats.
    caps.mainCount = 1;
    caps.extraCount = 2;
    caps.snapCount = 2;
    return caps;
}

void seedConfiguration(ConfigStore& store, const QXSIM_DEVICE& description) {
    // Packing reads as many bytes as the schema's record size, so the struct must be at least that
    // large, and the schema must exist because the lookup result is dereferenced unchecked.
    const QXNETSDK_ENCODE encode = defaultEncode();
    const std::string text =
        packRecord(*schemaOf(QXNETSDK_CONFIG_ENCODE), reinterpret_cast<const uint8_t*>(&encode));
    const auto caps = std::make_unique<QXNETSDK_ENCODE_CAPS>(defaultEncodeCaps());
    const auto* capsBytes = reinterpret_cast<const uint8_t*>(caps.get());
    for (int32_t channel = 0; channel < description.channels; ++channel) {
        store.put(textKey(QXSIM_CONFIG_NAMED, QXNETSDK_CONFIG_ENCODE, channel),
                  ConfigBytes(text.begin(), text.end()));
        store.put(recordKey(QXSIM_CONFIG_CAPABILITY, QXNETSDK_CAPS_ENCODE, channel),
                  ConfigBytes(capsBytes, capsBytes + sizeof *caps));
        seedStreamSettings(store, channel);
        seedSnapshotSettings(store, channel);
        seedOverlaySettings(store, channel);
    }
    // Outside the loop because these take the description; seedCameraAndAudio walks the channels
    // itself.
    seedDeviceRecords(store, description);
    seedCameraAndAudio(store, description);
}

}  // namespace qxsim
