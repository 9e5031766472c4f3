// The audio settings of a channel: each stream's audio in "Encode" and the encode
// capabilities, the inputs in command 1200, "AudioInput" and device information query 32, and
// three values kept by commands 1201-1203.
#include "config/audio_config.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "config/answer_tally.h"
#include "config/encode_caps.h"
#include "config/format_caps.h"
#include "config/named_config.h"
#include "config/numbered_config.h"
#include "config/queries.h"

namespace keldan::config {

namespace {

using AudioInputRecord = RawRecord<256>;

constexpr size_t kStreamsOfAKind = 3;  // main streams 0-2, then extra streams 0-2
// Index of extra stream 0 in the host's single stream array, so extra stream 2 is streams[5].
constexpr size_t kFirstExtra = 3;

// Command 1200: u32 size, at +8 the number of inputs, from +12 their codes.
constexpr uint32_t kInputsCommand = 1200;
constexpr uint32_t kInputsSize = 108;
constexpr size_t kInputCount = 8;
constexpr size_t kInputCodes = 12;
// (108 - 12) / 4 = 24 codes fit behind the header; a count from the device must not lead past
// them.
constexpr size_t kInputCodesHeld = (kInputsSize - kInputCodes) / 4;

// Device information query 32: request {8, channel}; reply {12, microphones, line inputs}.
constexpr int32_t kInputQuery = 32;
constexpr int32_t kInputQueryWaitMs = 1000;

struct InputName {
    std::string_view name;
    int32_t code;
};
// Searched by name when reading and by code when writing, so a new input needs just one entry
// here. Names must match exactly, case included.
constexpr std::array kInputNames{InputName{"LineIn", SDK_AUDIO_INPUT_LINE},
                                 InputName{"Mic", SDK_AUDIO_INPUT_MIC}};

// Commands 1201-1203: {u32 size = 8, i32 value}, each mirrored by one host field.
struct AudioValue {
    uint32_t command;
    int32_t (*get)(const SDK_AUDIO_CONFIG&);
    void (*set)(SDK_AUDIO_CONFIG&, int32_t);
};
// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// Value 1201 is reduced to 0 or 1 when it is read from the device; the other two pass through
// unchanged.
constexpr std::array kAudioValues{
    AudioValue{1201, [](const SDK_AUDIO_CONFIG& c) -> int32_t { return c.value1201; },
               [](SDK_AUDIO_CONFIG& c, int32_t v) { c.value1201 = v != 0 ? 1 : 0; }},
    AudioValue{1202, [](const SDK_AUDIO_CONFIG& c) { return c.value1202; },
               [](SDK_AUDIO_CONFIG& c, int32_t v) { c.value1202 = v; }},
    AudioValue{1203, [](const SDK_AUDIO_CONFIG& c) { return c.value1203; },
               [](SDK_AUDIO_CONFIG& c, int32_t v) { c.value1203 = v; }},
};
constexpr uint32_t kAudioValueSize = 8;
constexpr size_t kAudioValueAt = 4;

void readStream(const StreamFormatBlock& block, SDK_AUDIO_STREAM& stream) {
    stream.enabled = block.audioEnabled != 0 ? 1 : 0;
    stream.codec = block.audioCodec;
    stream.value = block.audioValue;
}

void writeStream(const SDK_AUDIO_STREAM& stream, StreamFormatBlock& block) {
    block.audioEnabled = stream.enabled;
    block.audioCodec = stream.codec;
    block.audioValue = stream.value;
}

// The input name of an "AudioInput" record, up to its NUL or the record's end.
std::string_view inputNameOf(const AudioInputRecord& record) {
    return viewOf(record).text(0, sizeof record.bytes);
}

// Replaces the input name, clearing what is left of the old one.
void setInputName(AudioInputRecord& record, std::string_view name) {
    // Covers the longer of the old name and the new one with its NUL; later bytes of the record
    // stay as the device sent them. Going from "LineIn" to "Mic" clears max(6, 4) = 6 bytes, so no
    // "eIn" is left behind.
    const size_t cleared = std::max(inputNameOf(record).size(), name.size() + 1);
    std::memset(record.bytes, 0, std::min(cleared, sizeof record.bytes));
    std::memcpy(record.bytes, name.data(), std::min(name.size(), sizeof record.bytes - 1));
}

// Puts an input code into the first free slot unless the list has it already; a full list
// takes nothing.
void addInput(SDK_AUDIO_CONFIG& config, int32_t code) {
    auto* const end = std::end(config.inputs);
    if (std::find(config.inputs, end, code) != end) return;
    // A slot counts as free while it holds -1, which is what the 0xFF fill in getAudioConfig
    // leaves there. The list must therefore be filled that way before it gets here.
    auto* const free = std::find(config.inputs, end, -1);
    if (free != end) *free = code;
}

class AudioReader {
  public:
    AudioReader(const ConfigTarget& target, SDK_AUDIO_CONFIG& config)
        : target_(target), config_(config) {}

    void streams() {
        EncodeCapsQuery query(target_);
        query.getEncode();
        // Without the device's text nothing is packed, so the capability query is not asked.
        if (!note(query.encodeTextFetched())) return;
        if (query.encodeParsed()) {
            const EncodeRecord& encode = query.encode();
            config_.mainStreams =
                static_cast<int32_t>(clampCount(encode.mainCount, kStreamsOfAKind));
            config_.extraStreams =
                static_cast<int32_t>(clampCount(encode.extraCount, kStreamsOfAKind));
            for (size_t b = 0; b < kStreamsOfAKind; ++b) {
                readStream(encode.mainStreams[b], config_.streams[b]);
                readStream(encode.extraStreams[b], config_.streams[kFirstExtra + b]);
            }
        }
        if (!query.queryCapabilities()) return;
        const size_t mains = std::min(query.mainStreams(), kStreamsOfAKind);
        const size_t extras = std::min(query.extraStreams(), kStreamsOfAKind);
        config_.mainStreams = static_cast<int32_t>(mains);
        config_.extraStreams = static_cast<int32_t>(extras);
        for (size_t k = 0; k < mains; ++k)
            fillAudioCodecList(*query.mainBlock(k), config_.streams[k].codecs);
        for (size_t k = 0; k < extras; ++k)
            fillAudioCodecList(*query.extraBlock(k), config_.streams[kFirstExtra + k].codecs);
    }

    void inputs() {
        NumberedRecord inputs(kInputsSize);
        if (!note(getNumberedConfig(target_, kInputsCommand, inputs))) return;
        const size_t count = clampCount(inputs.i32(kInputCount),
                                        std::min(std::size(config_.inputs), kInputCodesHeld));
        for (size_t i = 0; i < count; ++i)
            config_.inputs[i] = inputs.i32(kInputCodes + 4 * i);
    }

    void inputInUse() {
        const auto input = getNamedConfig(target_, kAudioInputConfig);
        if (!note(input != nullptr)) return;
        const std::string_view name = inputNameOf(*input);
        for (const InputName& known : kInputNames) {
            if (known.name == name) config_.input = known.code;
        }
    }

    void inputsTheDeviceHas() {
        ByteRecord request(8);
        request.set<uint32_t>(0, request.size());
        request.set<int32_t>(4, libraryChannel(target_.channel));
        ByteRecord reply(12);
        reply.set<uint32_t>(0, reply.size());
        if (!note(queryDeviceInfo(target_.login, kInputQuery, request, reply, kInputQueryWaitMs)))
            return;
        if (reply.i32(4) > 0) addInput(config_, SDK_AUDIO_INPUT_MIC);
        if (reply.i32(8) > 0) addInput(config_, SDK_AUDIO_INPUT_LINE);
    }

    void values() {
        for (const AudioValue& value : kAudioValues) {
            NumberedRecord record(kAudioValueSize);
            if (note(getNumberedConfig(target_, value.command, record)))
                value.set(config_, record.i32(kAudioValueAt));
        }
    }

    bool answered() const { return tally_.any(); }

  private:
    bool note(bool answered) { return tally_.note(answered); }

    ConfigTarget target_;
    SDK_AUDIO_CONFIG& config_;
    AnswerTally tally_;
};

}  // namespace

int64_t readAudioConfig(int64_t login, int64_t channel, SDK_AUDIO_CONFIG* config, int32_t wait) {
    if (!config) return SDK_FAILED;
    auto read = std::make_unique<SDK_AUDIO_CONFIG>();
    std::memset(read.get(), 0xFF, sizeof *read);
    AudioReader reader({login, channel, wait}, *read);
    reader.streams();
    reader.inputs();
    reader.inputInUse();
    reader.inputsTheDeviceHas();
    reader.values();
    *config = *read;
    return reader.answered() ? SDK_OK : SDK_FAILED;
}

int64_t writeAudioConfig(int64_t login, int64_t channel, const SDK_AUDIO_CONFIG* config,
                         int32_t wait) {
    if (!config) return SDK_FAILED;
    const auto host = std::make_unique<const SDK_AUDIO_CONFIG>(*config);
    const ConfigTarget target{login, channel, wait};
    bool written = false;

    // Main streams 1 and 2 are left as the device has them.
    written |= updateNamedConfig(target, kEncodeConfig, [&](EncodeRecord& encode) {
        writeStream(host->streams[0], encode.mainStreams[0]);
        for (size_t k = 0; k < kStreamsOfAKind; ++k)
            writeStream(host->streams[kFirstExtra + k], encode.extraStreams[k]);
    });
    written |= updateNamedConfig(target, kAudioInputConfig, [&](AudioInputRecord& input) {
        for (const InputName& known : kInputNames) {
            if (known.code == host->input) setInputName(input, known.name);
        }
    });
    for (const AudioValue& value : kAudioValues) {
        NumberedRecord record(kAudioValueSize);
        written |= updateNumberedConfig(target, value.command, record, [&](NumberedRecord& read) {
            read.set<int32_t>(kAudioValueAt, value.get(*host));
        });
    }
    return written ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
