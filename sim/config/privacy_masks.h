// A channel's privacy masks as the stand-in keeps them: one list and one switch per channel
// in the device's configuration store, under keys of their own.
#pragma once

#include <cstdint>
#include <memory>

#include "qxsim.h"
#include "sim/config/config_store.h"

namespace qxsim {

struct PrivacyMasks {
    int32_t enabled = 0;
    std::unique_ptr<QXNETSDK_PRIVACY_MASK_LIST> list;  // count and masks
};

// Lock held: the masks of a channel; nothing (list null) when the channel has none.
PrivacyMasks privacyMasksOf(const ConfigStore& store, int32_t channel);
// Lock held: stores a channel's masks (count clamped to the list), or removes them.
void putPrivacyMasks(ConfigStore& store, int32_t channel, const PrivacyMasks& masks);
void removePrivacyMasks(ConfigStore& store, int32_t channel);

// Lock held: the masks every camera channel starts with.
void seedPrivacyMasks(ConfigStore& store, int32_t channel);

}  // namespace qxsim
