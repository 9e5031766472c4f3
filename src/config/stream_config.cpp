/*
 * Moves the settings of a channel's main and extra video streams between the device and one host
 * structure. Main stream k uses block k and extra stream k uses block SDK_MAX_STREAMS + k, while
 * the device's records number them k + 1 and k + 4. A read fetches the encoding first, lets the
 * capability answer replace the stream counts, and then uses those counts to ask for the value
 * records, so the order matters. A write changes records on top of what the device holds and
 * collects the outcomes in one tally, so a single accepted write makes the whole call succeed.
 */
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

// What one call reads and writes: the device, its channel and the wait of every call.
struct StreamDevice {
    int64_t login;
    int64_t channel;
    int32_t wait;

    // The value of a 1102 or 1103 record of a stream; nothing when the device refuses.
    bool readValue(uint32_t command, int32_t index, int32_t& value) const {
        NumberedRecord record(kStreamValueSize, 1, index);
        // On a refusal the caller's value is left untouched, so a block keeps its default.
        if (!getNumberedConfig(login, command, channel, record, wait)) return false;
        value = record.i32(kValueField);
        return true;
    }
};

// Reads the encoding of the streams and what the device can do; true when either answered.
bool readEncoding(const StreamDevice& device, SDK_STREAM_CONFIG& config) {
    EncodeCapsQuery query(device.login, device.channel, device.wait);
    const bool encodeRead = query.readEncode();
    if (encodeRead) {
        const EncodeRecord& encode = query.encode();
        config.mainCount = static_cast<int32_t>(clampCount(encode.mainCount, SDK_MAX_STREAMS));
        config.extraCount = static_cast<int32_t>(clampCount(encode.extraCount, SDK_MAX_STREAMS));
        // Each block is filled whatever the counts say; the counts alone tell the host which
        // blocks are in use.
        for (size_t b = 0; b < SDK_MAX_STREAMS; ++b) {
            readFormat(encode.mainStreams[b], config.streams[b]);
            readFormat(encode.extraStreams[b], config.streams[kFirstExtraBlock + b]);
        }
    }
    // Without capabilities the counts and settings from "Encode" stand, and the outcome is that of
    // the first read.
    if (!query.queryCapabilities()) return encodeRead;
    // The capability counts replace those of "Encode". They bound the loops below, where the block
    // pointers are dereferenced without a test, and later the loops of readStreamValues.
    config.mainCount = static_cast<int32_t>(query.mainStreams());
    config.extraCount = static_cast<int32_t>(query.extraStreams());
    for (size_t k = 0; k < query.mainStreams(); ++k)
        readCapabilities(*query.mainBlock(k), config.streams[k]);
    for (size_t k = 0; k < query.extraStreams(); ++k)
        readCapabilities(*query.extraBlock(k), config.streams[kFirstExtraBlock + k]);
    return true;
}

// Reads the stream values of commands 1103 and 1102 and the stream text; true when any answered.
bool readStreamValues(const StreamDevice& device, SDK_STREAM_CONFIG& config) {
    bool answered = false;
    // The counts were set by readEncoding, so this function has to run after it.
    const size_t mains = clampCount(config.mainCount, SDK_MAX_STREAMS);
    const size_t extras = clampCount(config.extraCount, SDK_MAX_STREAMS);
    for (size_t k = 0; k < mains; ++k) {
        SDK_STREAM_BLOCK& block = config.streams[k];
        // The compound assignment does not short-circuit: the device is asked for each value even
        // after an earlier one has answered.
        answered |= device.readValue(kCodecOptionCommand, mainStreamIndex(k), block.codecOption);
        answered |= device.readValue(kStreamValueCommand, mainStreamIndex(k), block.value1102);
    }
    for (size_t k = 0; k < extras; ++k) {
        SDK_STREAM_BLOCK& block = config.streams[kFirstExtraBlock + k];
        // Extra streams have a codec option but no 1102 value here.
        answered |= device.readValue(kCodecOptionCommand, extraStreamIndex(k), block.codecOption);
    }
    // The stream text belongs to the channel, not to a stream, and is kept in block 0.
    DeviceConfigBuffer text(kStreamTextBufferSize);
    if (getDeviceConfig(device.login, kStreamTextCommand, device.channel, text, device.wait)) {
        SDK_STREAM_BLOCK& first = config.streams[0];
        first.textEnabled = text.u32(kTextEnabled) != 0;
        const std::string_view stored = text.text(kTextField, kTextSize);
        // The length goes along with the pointer because a string view need not end in a NUL.
        frame::copyText(first.text, stored.data(), stored.size());
        answered = true;
    }
    return answered;
}

// The record is read first so that its other fields go back as the device gave them. The result of
// that read is not checked: the write is tried even after a refusal, and only the write counts in
// the tally.
void writeStreamValue(const StreamDevice& device, int32_t value, WriteTally& tally) {
    NumberedRecord record(kStreamValueSize, 1, mainStreamIndex(0));
    getNumberedConfig(device.login, kStreamValueCommand, device.channel, record, device.wait);
    record.set<int32_t>(kValueField, value);
    tally.add(
        setNumberedConfig(device.login, kStreamValueCommand, device.channel, record, device.wait));
}

// One stream's settings: command 1100, then its codec option (1103), then for main stream 0 the
// value of 1102 and for an extra stream the codec option in "Encode".
void writeStream(const StreamDevice& device, const SDK_STREAM_BLOCK& block, size_t k, bool extra,
                 const SDK_STREAM_BLOCK& first, WriteTally& tally) {
    // The same stream number addresses both the 1100 and the 1103 record.
    const int32_t index = extra ? extraStreamIndex(k) : mainStreamIndex(k);
    const int32_t codec = deviceCodecOf(block.codec);
    NumberedRecord encoding(kStreamEncodeSize, 1, index);
    tally.add(updateNumberedConfig(
        device.login, kStreamEncodeCommand, device.channel, encoding, device.wait,
        [&](NumberedRecord& r) {
            // These changes are applied to the record handed to the lambda, so the fields it does
            // not set stay as they are there.
            r.set<int32_t>(kEncodeCodec, codec);
            // A main stream cannot be switched off: its flag keeps the device's value.
            if (extra) r.set<int32_t>(kEncodeEnabled, block.videoEnabled);
            r.set<int32_t>(kEncodeControl, block.bitRateControl);
            if (block.bitRateControl == kModeOneControl)
                r.set<int32_t>(kEncodeModeOne, block.modeOneValue);
            // What the host reads back unchanged keeps the device's own value: a picture size
            // without a code, a fractional frame rate.
            if (resolutionCodeOf(r.i32(kEncodeWidth), r.i32(kEncodeHeight)) != block.resolution) {
                // Reached only when the host chose another code. A device size of 1000 by 700
                // reads as -1; if the host hands -1 back, the codes match and the size stays.
                const PictureSize size = pictureSizeOf(block.resolution);
                r.set<int32_t>(kEncodeWidth, static_cast<int32_t>(size.width));
                r.set<int32_t>(kEncodeHeight, static_cast<int32_t>(size.height));
            }
            // Compared as whole frames: a device rate of 12.5 gives the same whole number now as
            // it did when the host read it, so an unchanged setting does not overwrite the
            // fraction.
            if (wholeFrames(r.get<float>(kEncodeFrameRate)) != block.frameRate)
                r.set<float>(kEncodeFrameRate, static_cast<float>(block.frameRate));
            r.set<int32_t>(kEncodeValueB, block.valueB);
        }));

    NumberedRecord option(kStreamValueSize, 1, index);
    // For other codecs the lambda leaves the record as it is. The test uses the mapped codec, so a
    // host code of 101 has its option written too.
    tally.add(updateNumberedConfig(device.login, kCodecOptionCommand, device.channel, option,
                                   device.wait, [&](NumberedRecord& r) {
                                       if (codec == kOptionCodec)
                                           r.set<int32_t>(kValueField, block.codecOption);
                                   }));

    // For main stream 0 the block and first are the same, so this sends that stream's own value.
    if (!extra && k == 0) writeStreamValue(device, first.value1102, tally);
    if (extra) {
        // Unlike the 1103 record, this copy of the option is set whatever the codec is.
        tally.add(updateNamedConfig(
            kEncodeConfig, device.login, device.channel, device.wait,
            [&](EncodeRecord& encode) { encode.extraStreams[k].codecOption = block.codecOption; },
            {TextLength::kUpToNul, false}));
    }
}

void writeStreamText(const StreamDevice& device, const SDK_STREAM_BLOCK& first, WriteTally& tally) {
    DeviceConfigBuffer text(kStreamTextBufferSize);
    tally.add(updateDeviceConfig(device.login, kStreamTextCommand, device.channel, text,
                                 device.wait, device.wait, [&](DeviceConfigBuffer& b) {
                                     // Switching the text off changes only the flag; the text in
                                     // the buffer is left alone, so it is not erased.
                                     b.set<uint32_t>(kTextEnabled, first.textEnabled != 0);
                                     if (first.textEnabled)
                                         b.setText(kTextField, kTextSize,
                                                   frame::textOf(first.text));
                                 }));
}

// The search stops at the field's size, so a text that fills the field without a NUL is detected
// without reading past it.
bool terminated(const char* field, size_t size) {
    return std::memchr(field, '\0', size) != nullptr;
}

}  // namespace

int64_t readStreamConfig(int64_t login, int64_t channel, SDK_STREAM_CONFIG* config, int32_t wait) {
    if (!config) return SDK_FAILED;
    *config = SDK_STREAM_CONFIG{};
    const StreamDevice device{login, channel, wait};
    // Both results are stored before they are combined. Joining the calls directly with a logical
    // or would skip the values whenever the encoding had answered.
    const bool encoding = readEncoding(device, *config);
    const bool values = readStreamValues(device, *config);
    return encoding || values ? SDK_OK : SDK_FAILED;
}

int64_t writeStreamConfig(int64_t login, int64_t channel, const SDK_STREAM_CONFIG* config,
                          int32_t wait) {
    if (!config) return SDK_FAILED;
    // Block 0 supplies the text and the 1102 value even when mainCount is 0.
    const SDK_STREAM_BLOCK& first = config->streams[0];
    // A stream text the device would get cut short is refused before anything is sent.
    if (first.textEnabled && !terminated(first.text, sizeof first.text)) return SDK_FAILED;
    const StreamDevice device{login, channel, wait};
    // A refused write does not stop the later ones; the tally remembers only whether one was
    // taken.
    WriteTally tally;
    const size_t mains = clampCount(config->mainCount, SDK_MAX_STREAMS);
    const size_t extras = clampCount(config->extraCount, SDK_MAX_STREAMS);
    for (size_t k = 0; k < mains; ++k)
        writeStream(device, config->streams[k], k, false, first, tally);
    for (size_t k = 0; k < extras; ++k)
        writeStream(device, config->streams[kFirstExtraBlock + k], k, true, first, tally);
    // This and the text are sent outside the loops, so they go out whatever the stream counts are.
    writeStreamValue(device, first.value1102, tally);
    writeStreamText(device, first, tally);
    return tally.anyTaken() ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
