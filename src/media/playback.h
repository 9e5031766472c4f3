// Playback of recordings: start, pause, seek, speed, motion-only playback, stop.
#pragma once

#include <cstdint>

#include "frame/holders.h"
#include "keldan.h"

namespace keldan::media {

// Serves SDK_StartPlayBackByTimeEx.
int64_t startPlayback(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                      const SDK_TIME* start, const SDK_TIME* end, uint64_t window,
                      const frame::JobCallbacks& callbacks);
// Serves SDK_PausePlayBack.
int64_t pausePlayback(int64_t handle, uint8_t pause);
// Serves SDK_SeekPlayBack.
int64_t seekPlayback(int64_t id, int64_t handle, uint64_t target, uint64_t reserved);
// Serves SDK_PlayBackScale.
int64_t scalePlayback(int64_t id, int64_t handle, uint64_t a, uint64_t b);
// Serves SDK_SmartPlayback.
int64_t smartPlayback(int64_t id, const SDK_TIME* start, const SDK_TIME* end, uint64_t region,
                      uint8_t flag);
// Serves SDK_StopPlayBack.
int64_t stopPlayback(int64_t handle, int64_t id);

// The library's callbacks of playbacks; the user value is the host's playback identifier.
void playbackPosition(int64_t playback, uint32_t total, uint32_t played, uint64_t id);
int32_t playbackData(int64_t playback, uint32_t dataType, const uint8_t* data, uint32_t length,
                     uint64_t id);

}  // namespace keldan::media
