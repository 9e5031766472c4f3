// Exported entries of the stream configuration.
#include "config/stream_config.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetCameraStreamConfig(uint64_t login, int64_t channel,
                                                SDK_STREAM_CONFIG* streams, uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::readStreamConfig(static_cast<int64_t>(login), channel, streams,
                                        static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_SetCameraStreamConfig(uint64_t login, int64_t channel,
                                                const SDK_STREAM_CONFIG* streams, uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::writeStreamConfig(static_cast<int64_t>(login), channel, streams,
                                         static_cast<int32_t>(wait));
    });
}
