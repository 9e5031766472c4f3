// Device state queries and device modes: the talk capability reply and the protocol generation,
// and the talk format and stream a device is set to.
#include <algorithm>
#include <cstring>
#include <vector>

#include "sim/config/config_calls.h"
#include "sim/decoder/decoder_state.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

constexpr size_t kMaxTalkFormats = 64;

// The talk capability reply: the count field, then the formats; the rest of the reply is
// zero. Writes at most `size` bytes and gives the length the device reports.
uint32_t writeTalkFormats(const qxsim::DeviceMedia& media, uint8_t* buffer, uint32_t size) {
    std::vector<uint8_t> reply(QXNETSDK_TALK_FORMATS_SIZE, 0);
    std::memcpy(reply.data(), &media.talkReportedCount, sizeof media.talkReportedCount);
    const size_t count = std::min(media.talkFormats.size(), kMaxTalkFormats);
    if (count > 0) {
        std::memcpy(reply.data() + sizeof(int32_t), media.talkFormats.data(),
                    count * sizeof(QXNETSDK_TALK_FORMAT));
    }
    std::memcpy(buffer, reply.data(), std::min<size_t>(size, reply.size()));
    return media.talkReplyLength;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_QueryDevState(int64_t login, uint32_t type, void* buffer,
                                           uint32_t size, uint32_t* returned, int32_t waitMs) {
    Call call("QXNETSDK_QueryDevState", {login, type, size, waitMs});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    qxsim::Device& device = *sim.deviceOfLogin(login);
    if (!buffer) return failed(call, QXNETSDK_ERROR_PARAMETER);
    uint32_t length;
    switch (type) {
        case QXNETSDK_STATE_TALK_FORMATS:
            if (size < sizeof(int32_t)) return failed(call, QXNETSDK_ERROR_BUFFER_SMALL);
            length = writeTalkFormats(device.media, static_cast<uint8_t*>(buffer), size);
            call.replyCount(static_cast<int32_t*>(buffer));
            break;
        case QXNETSDK_STATE_DECODER_SCREENS:
            if (!device.decoder.present) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
            length = qxsim::writeScreenList(device.decoder, static_cast<uint8_t*>(buffer), size);
            break;
        case QXNETSDK_STATE_PROTOCOL:
            if (device.events.protocolFails) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
            if (size < sizeof(int32_t)) return failed(call, QXNETSDK_ERROR_BUFFER_SMALL);
            std::memcpy(buffer, &device.events.protocolState, sizeof(int32_t));
            length = sizeof(int32_t);
            break;
        default:
            length = 0;
            if (const uint32_t error =
                    qxsim::answerDeviceState(device.config(), type, buffer, size, &length))
                return failed(call, error);
    }
    if (returned) *returned = length;
    call.reply(buffer, std::min(length, size), returned);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SetDeviceMode(int64_t login, uint32_t mode, void* parameter) {
    Call call("QXNETSDK_SetDeviceMode", {login, mode});
    if (mode == QXNETSDK_MODE_TALK_FORMAT)
        call.keepRecord(parameter, sizeof(QXNETSDK_TALK_FORMAT));
    else if (mode == QXNETSDK_MODE_STREAM)
        call.keepRecord(parameter, sizeof(uint32_t));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    qxsim::DeviceMedia& media = sim.deviceOfLogin(login)->media;
    if (!parameter) return failed(call, QXNETSDK_ERROR_PARAMETER);
    switch (mode) {
        case QXNETSDK_MODE_TALK_FORMAT: {
            QXNETSDK_TALK_FORMAT format;
            std::memcpy(&format, parameter, sizeof format);
            if (format.type < 0 || format.type > 5)
                return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
            media.talkFormat = format;
            break;
        }
        case QXNETSDK_MODE_STREAM: {
            uint32_t selector;
            std::memcpy(&selector, parameter, sizeof selector);
            if (selector < 1 || selector > 3) return failed(call, QXNETSDK_ERROR_PARAMETER);
            media.streamSelector = selector;
            break;
        }
        default:
            return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    }
    return succeeded(call);
}

}  // extern "C"
