// Named configurations and query methods as text, and the conversion between a name's text and
// its record.
#include <algorithm>
#include <cstring>
#include <string>

#include "sim/config/config_calls.h"
#include "sim/config/config_text.h"
#include "sim/decoder/wall_config.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

// Lock held: copies a stored text into the caller's buffer with its NUL. A text that does not
// fit fails, or fills the buffer without a NUL on a device that does that. 0 or the error.
uint32_t copyText(const qxsim::ConfigStore& store, const qxsim::ConfigKey& key, char* buffer,
                  uint32_t size) {
    const qxsim::ConfigBytes* text = store.find(key);
    if (!text) return QXNETSDK_ERROR_NOT_SUPPORTED;
    if (text->size() >= size) {
        if (!store.unterminatedTexts || size == 0) return QXNETSDK_ERROR_BUFFER_SMALL;
        std::memcpy(buffer, text->data(), size);
        return 0;
    }
    if (!text->empty()) std::memcpy(buffer, text->data(), text->size());
    buffer[text->size()] = '\0';
    return 0;
}

QXBOOL readText(const char* function, int32_t style, int64_t login, const char* name,
                int32_t channel, char* buffer, uint32_t size, int32_t* error, int32_t waitMs) {
    Call call(function, {login, channel, size, waitMs}, {name});
    if (error) *error = 0;
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    uint32_t failure = qxsim::loginError(sim, login);
    if (!failure && (!name || !buffer)) failure = QXNETSDK_ERROR_PARAMETER;
    if (!failure)
        failure = copyText(qxsim::configOf(sim, login), qxsim::textKey(style, name, channel),
                           buffer, size);
    if (failure) {
        if (error) *error = static_cast<int32_t>(failure);
        return failed(call, failure);
    }
    call.reply(buffer, std::find(buffer, buffer + size, '\0') - buffer);
    return succeeded(call);
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_GetNewDevConfig(int64_t login, const char* name, int32_t channel,
                                             char* buffer, uint32_t size, int32_t* error,
                                             int32_t waitMs) {
    if (qxsim::isWallConfig(name))
        return qxsim::getWallConfig(login, channel, buffer, size, error, waitMs);
    return readText("QXNETSDK_GetNewDevConfig", QXSIM_CONFIG_NAMED, login, name, channel, buffer,
                    size, error, waitMs);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryNewSystemInfo(int64_t login, const char* method, int32_t channel,
                                                char* buffer, uint32_t size, int32_t* error,
                                                int32_t waitMs) {
    return readText("QXNETSDK_QueryNewSystemInfo", QXSIM_CONFIG_SYSTEM_INFO, login, method, channel,
                    buffer, size, error, waitMs);
}

QXNETSDK_API QXBOOL QXNETSDK_SetNewDevConfig(int64_t login, const char* name, int32_t channel,
                                             const char* text, uint32_t length, int32_t* error,
                                             int32_t* restart, int32_t waitMs) {
    if (qxsim::isWallConfig(name))
        return qxsim::setWallConfig(login, channel, text, length, error, restart, waitMs);
    // The text is what lies before its NUL within `length`.
    const size_t textLength = text ? std::find(text, text + length, '\0') - text : 0;
    Call call("QXNETSDK_SetNewDevConfig",
              {login, channel, length, waitMs, error != nullptr, restart != nullptr}, {name});
    call.keepRecord(text, textLength);
    if (error) *error = 0;
    if (restart) *restart = 0;
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    uint32_t failure = qxsim::loginError(sim, login);
    if (!failure && (!name || !text)) failure = QXNETSDK_ERROR_PARAMETER;
    qxsim::ConfigBytes* stored = nullptr;
    if (!failure) {
        stored =
            qxsim::configOf(sim, login).find(qxsim::textKey(QXSIM_CONFIG_NAMED, name, channel));
        if (!stored) failure = QXNETSDK_ERROR_NOT_SUPPORTED;
    }
    const std::string_view value(text ? text : "", textLength);
    if (!failure) {
        const qxsim::TextSchema* schema = qxsim::schemaOf(name);
        if (schema && !qxsim::parseRecord(*schema, value)) failure = QXNETSDK_ERROR_PARAMETER;
    }
    if (failure) {
        if (error) *error = static_cast<int32_t>(failure);
        return failed(call, failure);
    }
    stored->assign(value.begin(), value.end());
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_ParseData(const char* name, const char* text, void* record,
                                       uint32_t size, int32_t* returned) {
    if (qxsim::isWallConfig(name)) return qxsim::parseWallConfig(text, record, size, returned);
    Call call("QXNETSDK_ParseData", {size}, {name, text});
    if (call.scripted()) return qxsim::scriptedResult(call);
    if (!name || !text || !record) return failed(call, QXNETSDK_ERROR_PARAMETER);
    const qxsim::TextSchema* schema = qxsim::schemaOf(name);
    if (!schema) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (size != schema->recordSize) return failed(call, QXNETSDK_ERROR_PARAMETER);
    const auto parsed = qxsim::parseRecord(*schema, text);
    if (!parsed) return failed(call, QXNETSDK_ERROR_PARAMETER);
    std::memcpy(record, parsed->data(), parsed->size());
    if (returned) *returned = static_cast<int32_t>(parsed->size());
    call.reply(record, parsed->size(), returned);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_PacketData(const char* name, const void* record, uint32_t size,
                                        char* buffer, uint32_t bufferSize) {
    if (qxsim::isWallConfig(name)) return qxsim::packWallConfig(record, size, buffer, bufferSize);
    Call call("QXNETSDK_PacketData", {size, bufferSize}, {name});
    if (call.scripted()) return qxsim::scriptedResult(call);
    if (!name || !record || !buffer) return failed(call, QXNETSDK_ERROR_PARAMETER);
    const qxsim::TextSchema* schema = qxsim::schemaOf(name);
    if (!schema) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (size != schema->recordSize) return failed(call, QXNETSDK_ERROR_PARAMETER);
    const std::string text = qxsim::packRecord(*schema, static_cast<const uint8_t*>(record));
    if (text.size() >= bufferSize) return failed(call, QXNETSDK_ERROR_BUFFER_SMALL);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    call.reply(buffer, text.size());
    return succeeded(call);
}

}  // extern "C"
