// Two-way talk: the device's talk formats, and talk started and stopped in one of them.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::media {

// Serves SDK_ApplyTalk.
int64_t applyTalk(int64_t login, int32_t wantedType, SDK_TALK_FORMAT* format);
// Serves SDK_StartTalk.
int64_t startTalk(int64_t login, const SDK_TALK_FORMAT* format, uint64_t user);
// Serves SDK_StopTalk.
int64_t stopTalk(int64_t talk);

// The library's talk callback: shuttles captured audio to the device and the device's audio to
// the local player.
void talkAudio(int64_t talk, const uint8_t* data, uint32_t length, uint8_t flag, uint64_t user);

// The format type a scan matches: 0..5 as they are, anything else -1.
constexpr int32_t normalisedTalkType(int32_t type) {
    return type >= 0 && type <= 5 ? type : -1;
}

}  // namespace keldan::media
