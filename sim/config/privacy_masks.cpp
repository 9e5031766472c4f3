#include "sim/config/privacy_masks.h"

#include <algorithm>
#include <cstring>

namespace qxsim {

namespace {

// Store keys of their own: a style no control key names.
constexpr int32_t kPrivacyStyle = 0x5051;
constexpr uint32_t kListNumber = 0;
constexpr uint32_t kSwitchNumber = 1;

ConfigKey listKey(int32_t channel) {
    return recordKey(kPrivacyStyle, kListNumber, channel);
}
ConfigKey switchKey(int32_t channel) {
    return recordKey(kPrivacyStyle, kSwitchNumber, channel);
}

QXNETSDK_PRIVACY_MASK rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    QXNETSDK_PRIVACY_MASK mask{};
    mask.enabled = 1;
    mask.regionType = 2;
    mask.points[0] = {left, top};
    mask.points[1] = {right, top};
    mask.points[2] = {right, bottom};
    mask.points[3] = {left, bottom};
    mask.pointCount = 4;
    mask.fillValue = 255;
    return mask;
}

}  // namespace

PrivacyMasks privacyMasksOf(const ConfigStore& store, int32_t channel) {
    PrivacyMasks masks;
    const ConfigBytes* list = store.find(listKey(channel));
    const ConfigBytes* on = store.find(switchKey(channel));
    if (!list || !on || list->size() != sizeof(QXNETSDK_PRIVACY_MASK_LIST) ||
        on->size() != sizeof(int32_t))
        return masks;
    masks.list = std::make_unique<QXNETSDK_PRIVACY_MASK_LIST>();
    std::memcpy(masks.list.get(), list->data(), list->size());
    std::memcpy(&masks.enabled, on->data(), sizeof masks.enabled);
    return masks;
}

void putPrivacyMasks(ConfigStore& store, int32_t channel, const PrivacyMasks& masks) {
    QXNETSDK_PRIVACY_MASK_LIST list = masks.list ? *masks.list : QXNETSDK_PRIVACY_MASK_LIST{};
    list.size = sizeof list;
    list.count = std::clamp(list.count, 0, QXNETSDK_PRIVACY_MASKS);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&list);
    store.put(listKey(channel), ConfigBytes(bytes, bytes + sizeof list));
    const auto* on = reinterpret_cast<const uint8_t*>(&masks.enabled);
    store.put(switchKey(channel), ConfigBytes(on, on + sizeof masks.enabled));
}

void removePrivacyMasks(ConfigStore& store, int32_t channel) {
    store.erase(listKey(channel));
    store.erase(switchKey(channel));
}

void seedPrivacyMasks(ConfigStore& store, int32_t channel) {
    PrivacyMasks masks;
    masks.enabled = 1;
    masks.list = std::make_unique<QXNETSDK_PRIVACY_MASK_LIST>();
    masks.list->masks[0] = rectangle(10, 20, 110, 220);
    masks.list->masks[1] = rectangle(1600, 40, 1880, 160);
    masks.list->count = 2;
    putPrivacyMasks(store, channel, masks);
}

}  // namespace qxsim
