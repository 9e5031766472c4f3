// Device configuration by command and capability queries, answered from the device's entries;
// the shared readers of the older device calls.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "sim/config/config_calls.h"
#include "sim/config/config_text.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace qxsim {

uint32_t readDeviceConfig(const ConfigStore& store, uint32_t command, int32_t channel,
                          uint8_t* buffer, uint32_t size, uint32_t& written) {
    const ConfigKey key = recordKey(QXSIM_CONFIG_DEVICE, command, channel);
    if (channel != -1 || store.find(key)) return answerBuffer(store, key, buffer, size, &written);
    const auto channels = store.channelsOf(QXSIM_CONFIG_DEVICE, command);
    if (channels.empty()) return QXNETSDK_ERROR_NOT_SUPPORTED;
    written = 0;
    for (const ConfigBytes* entry : channels) {
        if (entry->size() > size - written) break;
        if (!entry->empty()) std::memcpy(buffer + written, entry->data(), entry->size());
        written += static_cast<uint32_t>(entry->size());
    }
    return written > 0 ? 0 : QXNETSDK_ERROR_BUFFER_SMALL;
}

uint32_t answerDeviceInfo(const ConfigStore& store, int32_t type, const void* request,
                          void* reply) {
    if (u32At(request, 0) < 8) return QXNETSDK_ERROR_PARAMETER;
    if (type == QXNETSDK_QUERY_CHANNEL_STATES) return answerChannelStates(store, request, reply);
    const int32_t channel = i32At(request, 4);
    return answerSizedReply(
        store, recordKey(QXSIM_CONFIG_DEVICE_INFO, static_cast<uint32_t>(type), channel), reply);
}

uint32_t answerDeviceState(const ConfigStore& store, uint32_t type, void* buffer, uint32_t size,
                           uint32_t* returned) {
    return answerBuffer(store, recordKey(QXSIM_CONFIG_DEVICE_STATE, type, -1), buffer, size,
                        returned);
}

}  // namespace qxsim

namespace {

// An encode capability request: its size, and an "Encode" text that parses; each block of the
// reply headed by its size. 0 or the error of the call.
uint32_t checkEncodeCaps(const void* request, const void* reply) {
    if (qxsim::u32At(request, 0) != sizeof(QXNETSDK_ENCODE_CAPS_REQUEST))
        return QXNETSDK_ERROR_PARAMETER;
    QXNETSDK_ENCODE_CAPS_REQUEST query;
    std::memcpy(&query, request, sizeof query);
    if (!query.encodeText) return QXNETSDK_ERROR_PARAMETER;
    if (!qxsim::parseRecord(*qxsim::schemaOf(QXNETSDK_CONFIG_ENCODE), query.encodeText))
        return QXNETSDK_ERROR_PARAMETER;
    for (size_t k = 0; k < QXNETSDK_CAPS_FORMATS; ++k) {
        const size_t offset =
            offsetof(QXNETSDK_ENCODE_CAPS, formats) + k * sizeof(QXNETSDK_FORMAT_CAPS);
        if (qxsim::u32At(reply, offset) != sizeof(QXNETSDK_FORMAT_CAPS))
            return QXNETSDK_ERROR_PARAMETER;
    }
    return 0;
}

const char* encodeTextOf(int32_t type, const void* request) {
    if (type != QXNETSDK_CAPS_ENCODE || !request ||
        qxsim::u32At(request, 0) != sizeof(QXNETSDK_ENCODE_CAPS_REQUEST))
        return nullptr;
    QXNETSDK_ENCODE_CAPS_REQUEST query;
    std::memcpy(&query, request, sizeof query);
    return query.encodeText;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_SetDevConfig(int64_t login, uint32_t command, int32_t channel,
                                          const void* buffer, uint32_t size, int32_t waitMs) {
    Call call("QXNETSDK_SetDevConfig", {login, command, channel, size, waitMs});
    call.keepRecord(buffer, size);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!buffer) return failed(call, QXNETSDK_ERROR_PARAMETER);
    qxsim::ConfigBytes* entry =
        qxsim::configOf(sim, login).find(qxsim::recordKey(QXSIM_CONFIG_DEVICE, command, channel));
    if (!entry) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (entry->size() != size) return failed(call, QXNETSDK_ERROR_PARAMETER);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    entry->assign(bytes, bytes + size);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_GetDevCaps(int64_t login, int32_t type, void* request, void* reply,
                                        int32_t waitMs) {
    Call call("QXNETSDK_GetDevCaps", {login, type, waitMs}, {encodeTextOf(type, request)});
    if (request) call.keepRecord(request, std::min<uint32_t>(qxsim::u32At(request, 0), 256));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!request || !reply || qxsim::u32At(request, 0) < 8)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    if (type == QXNETSDK_CAPS_ENCODE) {
        if (const uint32_t error = checkEncodeCaps(request, reply)) return failed(call, error);
    }
    const int32_t channel = qxsim::i32At(request, 4);
    if (const uint32_t error = qxsim::answerSizedReply(
            qxsim::configOf(sim, login),
            qxsim::recordKey(QXSIM_CONFIG_CAPABILITY, static_cast<uint32_t>(type), channel), reply))
        return failed(call, error);
    call.reply(reply, qxsim::u32At(reply, 0));
    return succeeded(call);
}

}  // extern "C"
