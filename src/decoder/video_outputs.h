// The decoder's monitor outputs on their cards: listing them with what they can do, their
// display options, the output names on the wall and the audio of one window.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::decoder {

// Serves SDK_GetNvdVideoOutCfg.
int64_t readVideoOutputs(int64_t login, SDK_NVD_VIDEO_OUT* outputs);
// Serves SDK_SetNvdVideoOutCfg.
int64_t writeVideoOutputs(int64_t login, const SDK_NVD_VIDEO_OUT* outputs);
// Serves SDK_VideoNvdOutShowName.
int64_t showOutputNames(int64_t login, uint8_t show);
// Serves SDK_SetSplitAudioOuput.
int64_t switchWindowAudio(int64_t login, const char* screen, int64_t window, uint8_t on);

}  // namespace keldan::decoder
