// Exported entries of the camera's image settings.
#include "config/camera_config.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetCameraConfig(uint64_t login, int64_t channel,
                                          SDK_CAMERA_CONFIG* camera, uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::readCameraConfig(static_cast<int64_t>(login), channel, camera,
                                        static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_SetCameraConfig(uint64_t login, int64_t channel,
                                          const SDK_CAMERA_CONFIG* camera, uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::writeCameraConfig(static_cast<int64_t>(login), channel, camera,
                                         static_cast<int32_t>(wait));
    });
}
