// Playback of recordings: start, pause, seek, speed, motion-only playback, stop.
#pragma once

#include <cstdint>

#include "frame/holders.h"
#include "keldan.h"

namespace keldan::media {

int64_t startPlayback(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                      const SDK_TIME* start, const SDK_TIME* end, uint64_t window,
                      const frame::JobCallbacks& callbacks);
int64_t pausePlayback(int64_t handle, uint8_t pause);
int64_t seekPlayback(int64_t id, int64_t handle, uint64_t target, uint64_t reserved);
int64_t scalePlayback(int64_t id, int64_t handle, uint64_t a, uint64_t b);
int64_t smartPlayback(int64_t id, const SDK_TIME* start, const SDK_TIME* end, uint64_t region,
                      uint8_t flag);
int64_t stopPlayback(int64_t handle, int64_t id);

// The library's callbacks of playbacks; the user value is the host's playback identifier.
void playbackPosition(int64_t playback, uint32_t total, uint32_t played, uint64_t id);
int32_t playbackData(int64_t playback, uint32_t dataType, const uint8_t* data, uint32_t length,
                     uint64_t id);

}  // namespace keldan::media
