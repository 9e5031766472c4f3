// Control API: a device's stored configuration, read and set directly.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "sim/config/config_text.h"
#include "sim/config/numbered_commands.h"
#include "sim/frame/simulator.h"

using qxsim::simulator;

namespace {

bool isTextStyle(int32_t style) {
    return style == QXSIM_CONFIG_NAMED || style == QXSIM_CONFIG_SYSTEM_INFO;
}

// The store's key of a control key; nothing for a style the store does not hold or a numbered
// command the stand-in does not know.
std::optional<qxsim::ConfigKey> storeKey(const QXSIM_CONFIG_KEY* key) {
    if (!key || key->style < QXSIM_CONFIG_NAMED || key->style > QXSIM_CONFIG_SYSTEM_INFO)
        return std::nullopt;
    if (isTextStyle(key->style)) {
        const std::string name(key->name, std::find(key->name, key->name + sizeof key->name, '\0'));
        return qxsim::textKey(key->style, name, key->channel);
    }
    if (key->style == QXSIM_CONFIG_NUMBERED && !qxsim::numberedCommand(key->number))
        return std::nullopt;
    const int32_t channel = key->style == QXSIM_CONFIG_DEVICE_STATE ? -1 : key->channel;
    const int32_t index = key->style == QXSIM_CONFIG_NUMBERED ? key->index : 0;
    return qxsim::recordKey(key->style, key->number, channel, index);
}

// Lock held: the device's store, or null.
qxsim::ConfigStore* storeOf(qxsim::Simulator& sim, int64_t device) {
    auto found = sim.devices.find(device);
    return found == sim.devices.end() ? nullptr : &found->second.config();
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetConfigEntry(int64_t device, const QXSIM_CONFIG_KEY* key,
                                         const void* data, uint32_t size) {
    const auto stored = storeKey(key);
    if (!stored || (size > 0 && !data)) return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    qxsim::ConfigBytes value(bytes, bytes + size);
    if (isTextStyle(key->style)) value.assign(bytes, std::find(bytes, bytes + size, 0));
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::ConfigStore* store = storeOf(sim, device);
    if (!store) return 0;
    store->put(*stored, std::move(value));
    return 1;
}

QXNETSDK_API int32_t QXSIM_GetConfigEntry(int64_t device, const QXSIM_CONFIG_KEY* key, void* out,
                                          uint32_t capacity) {
    const auto stored = storeKey(key);
    if (!stored) return -1;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    const qxsim::ConfigStore* store = storeOf(sim, device);
    const qxsim::ConfigBytes* entry = store ? store->find(*stored) : nullptr;
    if (!entry) return -1;
    if (out) {
        const size_t copied = std::min<size_t>(entry->size(), capacity);
        if (copied > 0) std::memcpy(out, entry->data(), copied);
        if (isTextStyle(key->style) && entry->size() < capacity)
            static_cast<char*>(out)[entry->size()] = '\0';
    }
    return static_cast<int32_t>(entry->size());
}

QXNETSDK_API QXBOOL QXSIM_RemoveConfigEntry(int64_t device, const QXSIM_CONFIG_KEY* key) {
    const auto stored = storeKey(key);
    if (!stored) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::ConfigStore* store = storeOf(sim, device);
    return store && store->erase(*stored);
}

QXNETSDK_API QXBOOL QXSIM_SetNamedRecord(int64_t device, const char* name, int32_t channel,
                                         const void* record, uint32_t size) {
    const qxsim::TextSchema* schema = name ? qxsim::schemaOf(name) : nullptr;
    if (!schema || !record || size != schema->recordSize) return 0;
    const std::string text = qxsim::packRecord(*schema, static_cast<const uint8_t*>(record));
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::ConfigStore* store = storeOf(sim, device);
    if (!store) return 0;
    store->put(qxsim::textKey(QXSIM_CONFIG_NAMED, name, channel),
               qxsim::ConfigBytes(text.begin(), text.end()));
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_GetNamedRecord(int64_t device, const char* name, int32_t channel,
                                         void* record, uint32_t size) {
    const qxsim::TextSchema* schema = name ? qxsim::schemaOf(name) : nullptr;
    if (!schema || !record || size != schema->recordSize) return 0;
    std::string text;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        const qxsim::ConfigStore* store = storeOf(sim, device);
        const qxsim::ConfigBytes* entry =
            store ? store->find(qxsim::textKey(QXSIM_CONFIG_NAMED, name, channel)) : nullptr;
        if (!entry) return 0;
        text.assign(entry->begin(), entry->end());
    }
    const auto parsed = qxsim::parseRecord(*schema, text);
    if (!parsed) return 0;
    std::memcpy(record, parsed->data(), parsed->size());
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_SetUnterminatedTexts(int64_t device, int32_t unterminated) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::ConfigStore* store = storeOf(sim, device);
    if (!store) return 0;
    store->unterminatedTexts = unterminated != 0;
    return 1;
}

}  // extern "C"
