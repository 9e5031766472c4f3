// Exported entries of a channel's audio settings.
#include "config/audio_config.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetAudioConfig(uint64_t login, uint64_t channel, SDK_AUDIO_CONFIG* audio,
                                         uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::readAudioConfig(static_cast<int64_t>(login), static_cast<int64_t>(channel),
                                       audio, static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_SetAudioConfig(uint64_t login, uint64_t channel,
                                         const SDK_AUDIO_CONFIG* audio, uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::writeAudioConfig(static_cast<int64_t>(login), static_cast<int64_t>(channel),
                                        audio, static_cast<int32_t>(wait));
    });
}
