// The audio settings of a channel (SDK_GetAudioConfig, SDK_SetAudioConfig).
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::config {

// Fills the record with 0xFF, then with what the device supplies: each stream's audio from
// "Encode" and the encode capabilities, the inputs and the input in use, and the values of
// commands 1201-1203. SDK_OK; SDK_FAILED for a null record or when the device answered nothing.
int64_t readAudioConfig(int64_t login, int64_t channel, SDK_AUDIO_CONFIG* config, int32_t wait);

// Writes the audio of main stream 0 and extra streams 0-2, the input in use and the values of
// commands 1201-1203. SDK_OK when at least one write succeeded; SDK_FAILED for a null record or
// when every write failed or none could be made.
int64_t writeAudioConfig(int64_t login, int64_t channel, const SDK_AUDIO_CONFIG* config,
                         int32_t wait);

}  // namespace keldan::config
