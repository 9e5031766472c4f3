#include "config/stream_config.h"

#include <algorithm>
#include <cstring>

#include "config/device_config.h"
#include "config/encode_caps.h"
#include "config/format_caps.h"
#include "config/named_config.h"
#include "config/numbered_config.h"
#include "config/rate_conversions.h"
#include "config/resolution_table.h"
#include "config/write_tally.h"
#include "frame/text.h"

namespace keldan::config {

namespace {

constexpr uint32_t kStreamEncodeCommand = 1100;
constexpr uint32_t kStreamValueCommand = 1102;
constexpr uint32_t kCodecOptionCommand = 1103;
constexpr uint32_t kStreamTextCommand = 20;

constexpr uint32_t kStreamEncodeSize = 44;
constexpr uint32_t kStreamValueSize = 12;
constexpr uint32_t kStreamTextBufferSize = 4752;

// Fields of the 1100 record, and of the 1102 / 1103 records and the command 20 buffer.
constexpr size_t kEncodeEnabled = 8;
constexpr size_t kEncodeCodec = 12;
constexpr size_t kEncodeWidth = 16;
constexpr size_t kEncodeHeight = 20;
constexpr size_t kEncodeControl = 24;
constexpr size_t kEncodeFrameRate = 32;
constexpr size_t kEncodeValueB = 36;
constexpr size_t kEncodeModeOne = 40;
constexpr size_t kValueField = 8;
constexpr size_t kTextEnabled = 4;
constexpr size_t kTextField = 16;
constexpr size_t kTextSize = sizeof(SDK_STREAM_BLOCK::text);

// Blocks of extra streams start after the full range of main blocks, whatever number of main
// streams the device has.
constexpr size_t kFirstExtraBlock = SDK_MAX_STREAMS;
// The one bit rate control under which modeOneValue is read and written.
constexpr int32_t kModeOneControl = 1;
constexpr int32_t kDefaultHighestFrameRate = 25;
// The one codec whose option is written; extended host codes (above 100) are written as it.
constexpr int32_t kOptionCodec = 7;
constexpr int32_t kExtendedCodecBase = 100;

// Stream numbers of the numbered commands: main stream k is k + 1, extra stream k is k + 4.
constexpr int32_t mainStreamIndex(size_t k) {
    return static_cast<int32_t>(k) + 1;
}
constexpr int32_t extraStreamIndex(size_t k) {
    return static_cast<int32_t>(k) + 4;
}

// Codes up to and including 100 pass unchanged; 101 and above become 7. The mapping is one way, so
// an extended code sent to the device reads back as 7.
constexpr int32_t deviceCodecOf(int32_t hostCodec) {
    return hostCodec > kExtendedCodecBase ? kOptionCodec : hostCodec;
}

// A picture size outside the resolution table becomes code -1, and the frame rate is reduced to
// whole frames. Both lose detail, which is why writeStream compares in the host's terms before it
// replaces either.
void readFormat(const StreamFormatBlock& format, SDK_STREAM_BLOCK& block) {
    block.videoEnabled = format.videoEnabled != 0;
    block.codec = format.videoCodec;
    block.resolution = resolutionCodeOf(format.width, format.height);
    block.frameRate = wholeFrames(format.frameRate);
    block.bitRateControl = format.bitRateControl;
    // Under another control the block keeps its default here, so the host is not shown a value
    // that does not apply.
    if (format.bitRateControl == kModeOneControl) block.modeOneValue = format.modeOneValue;
    block.valueA = format.valueA;
    block.valueB = format.valueB;
    block.valueC = format.valueC;
}

// Must run after readFormat on the same block, because the highest rate is raised to the frame
// rate stored there.
void readCapabilities(const FormatCapsBlock& caps, SDK_STREAM_BLOCK& block) {
    fillCodecList(caps, block.codecs);
    fillResolutionList(caps, block.resolutions);
    block.limit1 = caps.limit1;
    block.limit2 = caps.limit2;
    // A device that states no highest rate offers the common 25; none is below the current one.
    const int32_t stated =
        caps.highestFrameRate == 0 ? kDefaultHighestFrameRate : caps.highestFrameRate;
    // With nothing stated and a current rate of 30 the result is 30, not 25; with 20 stated and a
    // current rate of 15 it is 20.
    block.highestFrameRate = std::max(stated, block.frameRate);
}

// The value of a 1102 or 1103 record of a stream; nothing when the device refuses.
bool readStreamValue(const ConfigTarget& target, uint32_t command, int32_t index, int32_t& value) {
    NumberedRecord record(kStreamValueSize, 1, index);
    if (!getNumberedConfig(target, command, record)) return false;
    value = record.i32(kValueField);
    return true;
}

// Reads the encoding of the streams and what the device can do; true when either answered.
bool readEncoding(const ConfigTarget& target, SDK_STREAM_CONFIG& config) {
    EncodeCapsQuery query(target);
    const bool encodeRead = query.getEncode();
    if (encodeRead) {
        const EncodeRecord& encode = query.encode();
        config.mainCount = static_cast<int32_t>(clampCount(encode.mainCount, SDK_MAX_STREAMS));
        config.extraCount = static_cast<int32_t>(clampCount(encode.extraCount, SDK_MAX_STREAMS));
        for (size_t b = 0; b < SDK_MAX_STREAMS; ++b) {
            readFormat(encode.mainStreams[b], config.streams[b]);
            readFormat(encode.extraStreams[b], config.streams[kFirstExtraBlock + b]);
        }
    }
    if (!query.queryCapabilities()) return encodeRead;
    config.mainCount = static_cast<int32_t>(query.mainStreams());
    config.extraCount = static_cast<int32_t>(query.extraStreams());
    for (size_t k = 0; k < query.mainStreams(); ++k)
        readCapabilities(*query.mainBlock(k), config.streams[k]);
    for (size_t k = 0; k < query.extraStreams(); ++k)
        readCapabilities(*query.extraBlock(k), config.streams[kFirstExtraBlock + k]);
    return true;
}

// Reads the stream values of commands 1103 and 1102 and the stream text; true when any answered.
bool readStreamValues(const ConfigTarget& target, SDK_STREAM_CONFIG& config) {
    bool answered = false;
    const size_t mains = clampCount(config.mainCount, SDK_MAX_STREAMS);
    const size_t extras = clampCount(config.extraCount, SDK_MAX_STREAMS);
    for (size_t k = 0; k < mains; ++k) {
        SDK_STREAM_BLOCK& block = config.streams[k];
        answered |=
            readStreamValue(target, kCodecOptionCommand, mainStreamIndex(k), block.codecOption);
        answered |=
            readStreamValue(target, kStreamValueCommand, mainStreamIndex(k), block.value1102);
    }
    for (size_t k = 0; k < extras; ++k) {
        SDK_STREAM_BLOCK& block = config.streams[kFirstExtraBlock + k];
        answered |=
            readStreamValue(target, kCodecOptionCommand, extraStreamIndex(k), block.codecOption);
    }
    DeviceConfigBuffer text(kStreamTextBufferSize);
    if (getDeviceConfig(target, kStreamTextCommand, text)) {
        SDK_STREAM_BLOCK& first = config.streams[0];
        first.textEnabled = text.u32(kTextEnabled) != 0;
        const std::string_view stored = text.text(kTextField, kTextSize);
        frame::copyText(first.text, stored.data(), stored.size());
        answered = true;
    }
    return answered;
}

// Command 1102 of main stream 0, written whether or not the read succeeded.
void writeStreamValue(const ConfigTarget& target, int32_t value, WriteTally& tally) {
    NumberedRecord record(kStreamValueSize, 1, mainStreamIndex(0));
    getNumberedConfig(target, kStreamValueCommand, record);
    record.set<int32_t>(kValueField, value);
    tally.add(setNumberedConfig(target, kStreamValueCommand, record));
}

// One stream's settings: command 1100, then its codec option (1103), then for main stream 0 the
// value of 1102 and for an extra stream the codec option in "Encode".
void writeStream(const ConfigTarget& target, const SDK_STREAM_BLOCK& block, size_t k, bool extra,
                 const SDK_STREAM_BLOCK& first, WriteTally& tally) {
    const int32_t index = extra ? extraStreamIndex(k) : mainStreamIndex(k);
    const int32_t codec = deviceCodecOf(block.codec);
    NumberedRecord encoding(kStreamEncodeSize, 1, index);
    tally.add(updateNumberedConfig(target, kStreamEncodeCommand, encoding, [&](NumberedRecord& r) {
        r.set<int32_t>(kEncodeCodec, codec);
        // A main stream cannot be switched off: its flag keeps the device's value.
        if (extra) r.set<int32_t>(kEncodeEnabled, block.videoEnabled);
        r.set<int32_t>(kEncodeControl, block.bitRateControl);
        if (block.bitRateControl == kModeOneControl)
            r.set<int32_t>(kEncodeModeOne, block.modeOneValue);
        // What the host reads back unchanged keeps the device's own value: a picture size
        // without a code, a fractional frame rate.
        if (resolutionCodeOf(r.i32(kEncodeWidth), r.i32(kEncodeHeight)) != block.resolution) {
            const PictureSize size = pictureSizeOf(block.resolution);
            r.set<int32_t>(kEncodeWidth, static_cast<int32_t>(size.width));
            r.set<int32_t>(kEncodeHeight, static_cast<int32_t>(size.height));
        }
        if (wholeFrames(r.get<float>(kEncodeFrameRate)) != block.frameRate)
            r.set<float>(kEncodeFrameRate, static_cast<float>(block.frameRate));
        r.set<int32_t>(kEncodeValueB, block.valueB);
    }));

    NumberedRecord option(kStreamValueSize, 1, index);
    tally.add(updateNumberedConfig(target, kCodecOptionCommand, option, [&](NumberedRecord& r) {
        if (codec == kOptionCodec) r.set<int32_t>(kValueField, block.codecOption);
    }));

    if (!extra && k == 0) writeStreamValue(target, first.value1102, tally);
    // "Encode" is read and written once per extra stream, on purpose: each write changes only
    // its own stream's codec option.
    if (extra) {
        tally.add(updateNamedConfig(
            target, kEncodeConfig,
            [&](EncodeRecord& encode) { encode.extraStreams[k].codecOption = block.codecOption; },
            {TextLength::kUpToNul, false}));
    }
}

void writeStreamText(const ConfigTarget& target, const SDK_STREAM_BLOCK& first, WriteTally& tally) {
    DeviceConfigBuffer text(kStreamTextBufferSize);
    tally.add(updateDeviceConfig(target, kStreamTextCommand, text, [&](DeviceConfigBuffer& b) {
        b.set<uint32_t>(kTextEnabled, first.textEnabled != 0);
        if (first.textEnabled) b.setText(kTextField, kTextSize, frame::textOf(first.text));
    }));
}

}  // namespace

int64_t readStreamConfig(int64_t login, int64_t channel, SDK_STREAM_CONFIG* config, int32_t wait) {
    if (!config) return SDK_FAILED;
    *config = SDK_STREAM_CONFIG{};
    const ConfigTarget target{login, channel, wait};
    const bool encoding = readEncoding(target, *config);
    const bool values = readStreamValues(target, *config);
    return encoding || values ? SDK_OK : SDK_FAILED;
}

int64_t writeStreamConfig(int64_t login, int64_t channel, const SDK_STREAM_CONFIG* config,
                          int32_t wait) {
    if (!config) return SDK_FAILED;
    const SDK_STREAM_BLOCK& first = config->streams[0];
    // A stream text the device would get cut short is refused before anything is sent.
    if (first.textEnabled && !frame::terminatedWithin(first.text, sizeof first.text))
        return SDK_FAILED;
    const ConfigTarget target{login, channel, wait};
    WriteTally tally;
    const size_t mains = clampCount(config->mainCount, SDK_MAX_STREAMS);
    const size_t extras = clampCount(config->extraCount, SDK_MAX_STREAMS);
    for (size_t k = 0; k < mains; ++k)
        writeStream(target, config->streams[k], k, false, first, tally);
    for (size_t k = 0; k < extras; ++k)
        writeStream(target, config->streams[kFirstExtraBlock + k], k, true, first, tally);
    // Command 1102 once more, on purpose: main stream 0 has written it already, and this write
    // is made also when there is no main stream.
    writeStreamValue(target, first.value1102, tally);
    writeStreamText(target, first, tally);
    return tally.anyTaken() ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
