// Helpers shared by the configuration calls of the library.
#pragma once

#include <cstdint>
#include <cstring>

#include "sim/config/config_store.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

namespace qxsim {

// Lock held: the configuration of the device behind a login (the login checked before).
inline ConfigStore& configOf(Simulator& sim, int64_t login) {
    return sim.deviceOfLogin(login)->config();
}

inline uint32_t u32At(const void* record, size_t offset) {
    uint32_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

inline int32_t i32At(const void* record, size_t offset) {
    int32_t value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

// Lock held: answers a query whose reply begins with its u32 size from an entry; the reply
// must be the entry's size. 0 or the error of the call.
inline uint32_t answerSizedReply(const ConfigStore& store, const ConfigKey& key, void* reply) {
    const ConfigBytes* entry = store.find(key);
    if (!entry) return QXNETSDK_ERROR_NOT_SUPPORTED;
    if (u32At(reply, 0) != entry->size()) return QXNETSDK_ERROR_BUFFER_SMALL;
    std::memcpy(reply, entry->data(), entry->size());
    return 0;
}

// Lock held: answers a query with a buffer of `size` bytes from an entry, writing at most the
// buffer. 0 or the error of the call.
inline uint32_t answerBuffer(const ConfigStore& store, const ConfigKey& key, void* buffer,
                             uint32_t size, uint32_t* returned) {
    const ConfigBytes* entry = store.find(key);
    if (!entry) return QXNETSDK_ERROR_NOT_SUPPORTED;
    if (entry->size() > size) return QXNETSDK_ERROR_BUFFER_SMALL;
    if (!entry->empty()) std::memcpy(buffer, entry->data(), entry->size());
    if (returned) *returned = static_cast<uint32_t>(entry->size());
    return 0;
}

// Lock held: a device configuration read by command from the device's entries (channel -1:
// the whole device's entry, or every channel's in channel order as far as they fit whole).
// 0 or the error of the call.
uint32_t readDeviceConfig(const ConfigStore& store, uint32_t command, int32_t channel,
                          uint8_t* buffer, uint32_t size, uint32_t& written);

// Lock held: QXNETSDK_QueryDevInfo and QXNETSDK_QueryDevState types answered from the device's
// entries. 0 or the error of the call.
uint32_t answerDeviceInfo(const ConfigStore& store, int32_t type, const void* request, void* reply);
// Lock held: QXNETSDK_QueryDevInfo type 14, the channel states of a recorder, written into the
// list the reply points to. 0 or the error of the call.
uint32_t answerChannelStates(const ConfigStore& store, const void* request, void* reply);
uint32_t answerDeviceState(const ConfigStore& store, uint32_t type, void* buffer, uint32_t size,
                           uint32_t* returned);

}  // namespace qxsim
