// Control API: a channel's privacy masks, read and set directly.
#include <algorithm>
#include <cstring>

#include "sim/config/privacy_masks.h"
#include "sim/frame/simulator.h"

using qxsim::simulator;

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetPrivacyMasks(int64_t device, int32_t channel, int32_t enabled,
                                          const QXNETSDK_PRIVACY_MASK* masks, int32_t count) {
    if (count > QXNETSDK_PRIVACY_MASKS || (count > 0 && !masks)) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    qxsim::ConfigStore& store = found->second.config();
    if (count < 0) {
        qxsim::removePrivacyMasks(store, channel);
        return 1;
    }
    qxsim::PrivacyMasks stored;
    stored.enabled = enabled;
    stored.list = std::make_unique<QXNETSDK_PRIVACY_MASK_LIST>();
    stored.list->count = count;
    if (count > 0)
        std::memcpy(stored.list->masks, masks, static_cast<size_t>(count) * sizeof *masks);
    qxsim::putPrivacyMasks(store, channel, stored);
    return 1;
}

QXNETSDK_API int32_t QXSIM_GetPrivacyMasks(int64_t device, int32_t channel, int32_t* enabled,
                                           QXNETSDK_PRIVACY_MASK* masks, int32_t capacity) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return -1;
    const qxsim::PrivacyMasks stored = qxsim::privacyMasksOf(found->second.config(), channel);
    if (!stored.list) return -1;
    if (enabled) *enabled = stored.enabled;
    const int32_t copied =
        std::clamp(std::min(capacity, stored.list->count), 0, QXNETSDK_PRIVACY_MASKS);
    if (masks && copied > 0)
        std::memcpy(masks, stored.list->masks, static_cast<size_t>(copied) * sizeof *masks);
    return stored.list->count;
}

}  // extern "C"
