// The records, buffer sizes and named configurations that every configuration function shares,
// and the clamp that keeps a count the device reports inside the slots it indexes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "frame/byte_view.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::config {

using EncodeRecord = QXNETSDK_ENCODE;
using StreamFormatBlock = QXNETSDK_STREAM_FORMAT;
using EncodeCapsRequest = QXNETSDK_ENCODE_CAPS_REQUEST;
using EncodeCapsReply = QXNETSDK_ENCODE_CAPS;
using FormatCapsBlock = QXNETSDK_FORMAT_CAPS;

static_assert(sizeof(EncodeRecord) == 2304);
static_assert(sizeof(StreamFormatBlock) == 108);
static_assert(sizeof(EncodeCapsRequest) == 24);
static_assert(sizeof(EncodeCapsReply) == 39824);
static_assert(sizeof(FormatCapsBlock) == 4976);

// Text buffers of named configurations.
inline constexpr uint32_t kTextBufferSize = 0x80000;
inline constexpr uint32_t kAlarmInTextSize = 4096;
inline constexpr uint32_t kAlarmOutTextSize = 1024;
inline constexpr uint32_t kFocusStatusTextSize = 4096;

// A record the adapter knows only by its size; fields are reached through a view of its bytes.
template <size_t Size>
struct RawRecord {
    uint8_t bytes[Size];
};

template <size_t Size>
frame::ByteView viewOf(const RawRecord<Size>& record) {
    return {record.bytes, Size};
}
template <size_t Size>
frame::MutableByteView viewOf(RawRecord<Size>& record) {
    return {record.bytes, Size};
}

// A named configuration: its name, the record QXNETSDK_ParseData fills, and the size of the
// text buffer it travels in.
template <class Record>
struct NamedConfig {
    const char* name;
    uint32_t textSize;
};

inline constexpr NamedConfig<EncodeRecord> kEncodeConfig{QXNETSDK_CONFIG_ENCODE, kTextBufferSize};
inline constexpr NamedConfig<RawRecord<256>> kAudioInputConfig{"AudioInput", kTextBufferSize};
inline constexpr NamedConfig<RawRecord<652>> kVideoInOptionsConfig{"VideoInOptions",
                                                                   kTextBufferSize};
inline constexpr NamedConfig<RawRecord<6184>> kLightingConfig{"Lighting_V2", kTextBufferSize};
inline constexpr NamedConfig<RawRecord<338548>> kAlarmInConfig{"Alarm", kAlarmInTextSize};
inline constexpr NamedConfig<RawRecord<220>> kAlarmOutConfig{"AlarmOut", kAlarmOutTextSize};

// Query methods of QXNETSDK_QueryNewSystemInfo, answered like named configurations.
inline constexpr NamedConfig<RawRecord<1428>> kProtocolCapsQuery{"ptz.getCurrentProtocolCaps",
                                                                 kTextBufferSize};
inline constexpr NamedConfig<RawRecord<32>> kFocusStatusQuery{"devVideoInput.getFocusStatus",
                                                              kFocusStatusTextSize};

// A count the device reports, as the number of `slots` it may index: negatives are 0 and
// nothing reaches past the last slot.
constexpr size_t clampCount(int64_t count, size_t slots) {
    return count <= 0 ? 0 : std::min(static_cast<size_t>(count), slots);
}

// The library's channel argument: the host's channel truncated to 32 bits.
constexpr int32_t libraryChannel(int64_t channel) {
    return static_cast<int32_t>(channel);
}

}  // namespace keldan::config
