// Live view: a channel's live stream to the host's data callback.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::media {

// Serves SDK_StartRealPlay.
int64_t startLive(int64_t login, int64_t streamId, int64_t channel, int64_t streamType,
                  uint64_t user, SDK_MESSAGE_CALLBACK data);
// Serves SDK_StopRealPlay.
int64_t stopLive(int64_t live);

// The library's data callback of live streams.
void liveData(int64_t live, uint32_t dataType, const uint8_t* data, uint32_t length, uint64_t user);

}  // namespace keldan::media
