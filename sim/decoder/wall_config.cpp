/*
 * Serves the wall layout as a named configuration. Reading and writing a device's layout go
 * through onDecoder, which checks the login and holds the simulator's lock while the body runs;
 * parsing and packing convert the caller's own memory and touch no device. Both pairs share the
 * text format of wall_text, and a written layout reaches the decoder through setWalls, so its
 * screens follow at once.
 */
#include "sim/decoder/wall_config.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sim/decoder/decoder_calls.h"
#include "sim/decoder/wall_text.h"

namespace qxsim {

namespace {

constexpr size_t kWallSize = sizeof(MonitorWallRecord);

std::string deviceWallText(const DeviceDecoder& decoder) {
    std::vector<const uint8_t*> walls;
    // These pointers lead into the decoder's own walls, so the text must be built while the lock
    // is held.
    for (const std::vector<uint8_t>& wall : decoder.walls)
        walls.push_back(wall.data());
    return wallText(walls);
}

void reportError(int32_t* error, uint32_t failure) {
    if (error) *error = static_cast<int32_t>(failure);
}

}  // namespace

bool isWallConfig(const char* name) {
    return name && std::strcmp(name, QXNETSDK_CONFIG_MONITOR_WALL) == 0;
}

QXBOOL getWallConfig(int64_t login, int32_t channel, char* buffer, uint32_t size, int32_t* error,
                     int32_t waitMs) {
    Call call("QXNETSDK_GetNewDevConfig", {login, channel, size, waitMs},
              {QXNETSDK_CONFIG_MONITOR_WALL});
    if (error) *error = 0;
    const QXBOOL result = onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        if (!buffer) return QXNETSDK_ERROR_PARAMETER;
        const std::string text = deviceWallText(decoder);
        // Equality fails too, because the NUL needs a byte: 100 characters need a buffer of 101.
        if (text.size() >= size) return QXNETSDK_ERROR_BUFFER_SMALL;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return 0;
    });
    if (!result) reportError(error, lastError());
    return result;
}

QXBOOL setWallConfig(int64_t login, int32_t channel, const char* text, uint32_t length,
                     int32_t* error, int32_t* restart, int32_t waitMs) {
    // The text ends at its first NUL or at `length`, whichever comes first, so it need not be
    // terminated.
    const size_t textLength = text ? std::find(text, text + length, '\0') - text : 0;
    Call call("QXNETSDK_SetNewDevConfig",
              {login, channel, length, waitMs, error != nullptr, restart != nullptr},
              {QXNETSDK_CONFIG_MONITOR_WALL});
    call.keepRecord(text, textLength);
    if (error) *error = 0;
    if (restart) *restart = 0;
    const QXBOOL result = onDecoder(call, login, [&](DeviceDecoder& decoder) -> uint32_t {
        if (!text) return QXNETSDK_ERROR_PARAMETER;
        const std::string_view given(text, textLength);
        const size_t count = wallsInText(given);
        // A text with the header and no fields is refused here, so it cannot clear the walls.
        if (count == 0) return QXNETSDK_ERROR_PARAMETER;
        // Starting from zeroes means that a field the text omits becomes 0 instead of keeping the
        // device's current value.
        std::vector<uint8_t> records(count * kWallSize, 0);
        if (!parseWallText(given, records.data(), count)) return QXNETSDK_ERROR_PARAMETER;
        std::vector<std::vector<uint8_t>> walls;
        for (size_t i = 0; i < count; ++i)
            walls.emplace_back(records.begin() + static_cast<std::ptrdiff_t>(i * kWallSize),
                               records.begin() + static_cast<std::ptrdiff_t>((i + 1) * kWallSize));
        // Reached after the whole text has parsed, so a refused text leaves the decoder as it was.
        setWalls(decoder, std::move(walls));
        return 0;
    });
    if (!result) reportError(error, lastError());
    return result;
}

QXBOOL parseWallConfig(const char* text, void* record, uint32_t size, int32_t* returned) {
    Call call("QXNETSDK_ParseData", {size}, {QXNETSDK_CONFIG_MONITOR_WALL, text});
    if (call.scripted()) return scriptedResult(call);
    if (!text || !record || size < kWallSize || size % kWallSize != 0)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    const size_t capacity = size / kWallSize;
    // Fields the text does not name keep what the caller's record held, unlike in setWallConfig.
    if (!parseWallText(text, static_cast<uint8_t*>(record), capacity))
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    // Counts walls that had room: a text of two walls with space for one record returns one
    // record's size.
    const size_t filled = std::min(wallsInText(text), capacity);
    if (returned) *returned = static_cast<int32_t>(filled * kWallSize);
    return succeeded(call);
}

QXBOOL packWallConfig(const void* record, uint32_t size, char* buffer, uint32_t bufferSize) {
    Call call("QXNETSDK_PacketData", {size, bufferSize}, {QXNETSDK_CONFIG_MONITOR_WALL});
    if (call.scripted()) return scriptedResult(call);
    // Exactly one record is packed, and its lines carry the index Wall[0].
    if (!record || !buffer || size != kWallSize) return failed(call, QXNETSDK_ERROR_PARAMETER);
    const std::string text = wallText({static_cast<const uint8_t*>(record)});
    if (text.size() >= bufferSize) return failed(call, QXNETSDK_ERROR_BUFFER_SMALL);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return succeeded(call);
}

}  // namespace qxsim
