// Exported entries of the snapshot settings.
#include "config/snapshot_config.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetSnapConfig(int64_t login, int64_t channel, SDK_SNAP_CONFIG* snap,
                                        uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::readSnapConfig(login, channel, snap, static_cast<int32_t>(wait));
    });
}

KELDAN_EXPORT int64_t SDK_SetSnapConfig(int64_t login, int64_t channel, const SDK_SNAP_CONFIG* snap,
                                        uint64_t wait) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::writeSnapConfig(login, channel, snap, static_cast<int32_t>(wait));
    });
}
