// Exported entries of the overlay configuration.
#include "config/overlay_config.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetOverlayConfig(int64_t login, int64_t channel,
                                           SDK_OVERLAY_CONFIG* overlays, int64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::readOverlayConfig(login, channel, overlays, static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_SetOverlayConfig(int64_t login, int64_t channel,
                                           const SDK_OVERLAY_CONFIG* overlays, int64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::writeOverlayConfig(login, channel, overlays, static_cast<int32_t>(wait));
    });
}
