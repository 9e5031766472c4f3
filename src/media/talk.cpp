#include "media/talk.h"

#include <cstring>

#include "frame/byte_view.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

namespace {

constexpr int32_t kCapsWaitMs = 2000;
constexpr uint32_t kFormatsOffset = 4;
constexpr uint32_t kFormatsThatFit =
    (QXNETSDK_TALK_FORMATS_SIZE - kFormatsOffset) / sizeof(QXNETSDK_TALK_FORMAT);
constexpr uint32_t kDetailsOffset = offsetof(QXNETSDK_TALK_FORMAT, details);
constexpr int32_t kFullVolume = 100;
constexpr uint8_t kCaptured = 0;
constexpr uint8_t kReceived = 1;

// Where format i of the reply begins.
constexpr size_t formatOffset(uint32_t i) {
    return kFormatsOffset + size_t{i} * sizeof(QXNETSDK_TALK_FORMAT);
}

}  // namespace

int64_t applyTalk(int64_t login, int32_t wantedType, SDK_TALK_FORMAT* format) {
    if (!format) return SDK_FAILED;
    uint8_t reply[QXNETSDK_TALK_FORMATS_SIZE] = {};
    uint32_t returned = 0;
    if (!traced<&QXNETSDK_QueryDevState>(login, QXNETSDK_STATE_TALK_FORMATS, reply, sizeof reply,
                                         &returned, kCapsWaitMs)) {
        return SDK_E_TALK_CAPS;
    }
    const frame::ByteView formatList(reply, sizeof reply);
    const int32_t count = formatList.i32(0);
    if (returned != QXNETSDK_TALK_FORMATS_SIZE || count < 1) return SDK_E_TALK_CAPS_INVALID;
    // A count larger than the reply can hold scans only the formats that fit.
    const uint32_t formats = static_cast<uint32_t>(count) < kFormatsThatFit
                                 ? static_cast<uint32_t>(count)
                                 : kFormatsThatFit;
    uint32_t chosen = 0;
    for (uint32_t i = 0; i < formats; ++i) {
        const auto candidate = formatList.get<QXNETSDK_TALK_FORMAT>(formatOffset(i));
        if (normalisedTalkType(candidate.type) == wantedType) {
            chosen = i;
            break;
        }
    }
    const size_t record = formatOffset(chosen);
    const auto picked = formatList.get<QXNETSDK_TALK_FORMAT>(record);
    format->type = picked.type;
    format->bitsPerSample = picked.bitsPerSample;
    format->sampleRate = picked.sampleRate;
    // The 64 bytes after the record's first 16: the last 4 lie past a record, still inside the
    // reply for every format that fits.
    formatList.copyOut(record + kDetailsOffset, format->details, sizeof format->details);
    return picked.type;
}

void talkAudio(int64_t talk, const uint8_t* data, uint32_t length, uint8_t flag, uint64_t) {
    if (flag == kReceived) {
        traced<&QXNETSDK_AudioDec>(data, length);
    } else if (flag == kCaptured) {
        traced<&QXNETSDK_TalkSendData>(talk, data, length);
    }
}

int64_t startTalk(int64_t login, const SDK_TALK_FORMAT* format, uint64_t user) {
    if (!format) return SDK_FAILED;
    QXNETSDK_TALK_FORMAT record{};
    record.type = static_cast<int32_t>(format->type);
    record.bitsPerSample = static_cast<int32_t>(format->bitsPerSample);
    record.sampleRate = static_cast<uint32_t>(format->sampleRate);
    record.packetPeriod = 0;
    std::memcpy(record.details, format->details, sizeof record.details);
    if (!traced<&QXNETSDK_SetDeviceMode>(login, QXNETSDK_MODE_TALK_FORMAT, &record))
        return SDK_E_TALK_FORMAT;
    const int64_t talk = traced<&QXNETSDK_StartTalkEx>(login, &talkAudio, user);
    if (talk <= 0) return SDK_E_START_TALK;
    traced<&QXNETSDK_SetAudioClientVolume>(talk, kFullVolume);
    traced<&QXNETSDK_RecordStart>();
    return talk;
}

int64_t stopTalk(int64_t talk) {
    traced<&QXNETSDK_RecordStop>();
    return traced<&QXNETSDK_StopTalkEx>(talk) ? SDK_OK : SDK_E_STOP_TALK;
}

}  // namespace keldan::media
