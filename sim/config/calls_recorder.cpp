// Device configuration reads and device information queries: the devices attached to a
// recorder and their web ports; every other command and type from the device's configuration.
#include <algorithm>
#include <cstring>

#include "sim/config/config_calls.h"

using qxsim::Call;
using qxsim::simulator;

namespace {

// Writes the recorder's report: the count it announces, then as many records as it keeps and
// the buffer holds.
uint32_t writeRemoteDevices(const qxsim::Device& device, uint8_t* buffer, uint32_t size) {
    const int32_t reported = device.reportedRemoteDevices;
    std::memcpy(buffer, &reported, sizeof reported);
    size_t records = device.remoteDevices.size();
    const size_t fit = (size - QXNETSDK_REMOTE_DEVICES_OFFSET) / sizeof(QXNETSDK_REMOTE_DEVICE);
    if (records > fit) records = fit;
    if (records > 0) {
        std::memcpy(buffer + QXNETSDK_REMOTE_DEVICES_OFFSET, device.remoteDevices.data(),
                    records * sizeof(QXNETSDK_REMOTE_DEVICE));
    }
    return static_cast<uint32_t>(QXNETSDK_REMOTE_DEVICES_OFFSET +
                                 records * sizeof(QXNETSDK_REMOTE_DEVICE));
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_GetDevConfig(int64_t login, uint32_t command, int32_t channel,
                                          void* buffer, uint32_t size, uint32_t* returned,
                                          int32_t waitMs) {
    Call call("QXNETSDK_GetDevConfig", {login, command, channel, size, waitMs});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::Device* device = sim.deviceOfLogin(login);
    if (!device) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!buffer) return failed(call, QXNETSDK_ERROR_PARAMETER);
    uint32_t written = 0;
    switch (command) {
        case QXNETSDK_CONFIG_REMOTE_DEVICES:
            if (size < QXNETSDK_REMOTE_DEVICES_OFFSET)
                return failed(call, QXNETSDK_ERROR_BUFFER_SMALL);
            written = writeRemoteDevices(*device, static_cast<uint8_t*>(buffer), size);
            call.replyCount(static_cast<int32_t*>(buffer));
            break;
        default:
            if (const uint32_t error =
                    qxsim::readDeviceConfig(device->config(), command, channel,
                                            static_cast<uint8_t*>(buffer), size, written))
                return failed(call, error);
    }
    if (returned) *returned = written;
    call.reply(buffer, written, returned);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryDevInfo(int64_t login, int32_t type, void* request, void* reply,
                                          void* reserved, int32_t waitMs) {
    Call call("QXNETSDK_QueryDevInfo", {login, type, qxsim::addressOf(reserved), waitMs});
    if (type == QXNETSDK_QUERY_WEB_PORT)
        call.keepRecord(request, sizeof(QXNETSDK_WEB_PORT_QUERY));
    else if (request)
        call.keepRecord(request, std::min<uint32_t>(qxsim::u32At(request, 0), 4096));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::Device* device = sim.deviceOfLogin(login);
    if (!device) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!request || !reply) return failed(call, QXNETSDK_ERROR_PARAMETER);
    switch (type) {
        case QXNETSDK_QUERY_WEB_PORT: {
            QXNETSDK_WEB_PORT_QUERY query;
            std::memcpy(&query, request, sizeof query);
            query.address[sizeof query.address - 1] = '\0';
            auto found = device->webPorts.find(query.address);
            if (found == device->webPorts.end()) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
            std::memcpy(reply, &found->second, sizeof found->second);
            call.reply(reply, sizeof found->second);
            break;
        }
        case QXNETSDK_QUERY_CHANNEL_STATES: {
            if (const uint32_t error =
                    qxsim::answerDeviceInfo(device->config(), type, request, reply))
                return failed(call, error);
            auto* list = static_cast<QXNETSDK_CHANNEL_STATE_LIST*>(reply);
            const auto held = std::clamp(list->returned, 0, list->capacity);
            call.reply(list->entries, size_t(held) * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE);
            call.replyCount(&list->returned);
            break;
        }
        default:
            if (const uint32_t error =
                    qxsim::answerDeviceInfo(device->config(), type, request, reply))
                return failed(call, error);
            call.reply(reply, qxsim::u32At(reply, 0));
    }
    return succeeded(call);
}

}  // extern "C"
