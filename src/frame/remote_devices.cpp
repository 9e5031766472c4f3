#include "frame/remote_devices.h"

#include <memory>

#include "frame/byte_view.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

namespace {

constexpr uint32_t kReportSize = 32008;
constexpr int32_t kAllChannels = -1;
constexpr int32_t kReportWaitMs = 3000;
constexpr int32_t kWebPortWaitMs = 1000;

}  // namespace

void fillRemoteDevice(SDK_REMOTE_DEVICE& entry, const QXNETSDK_REMOTE_DEVICE& record) {
    copyText(entry.address, record.address);
    entry.port = record.port;
    entry.enabled = record.enabled;
    copyText(entry.protocol, record.protocol);
    copyText(entry.model, record.model);
    entry.remoteChannel = record.remoteChannel;
    entry.streamType = record.streamType;
    copyText(entry.name, record.name);
    entry.localChannel = record.localChannel;
    entry.deviceType = record.deviceType;
    copyText(entry.serial, record.serial);
    entry.online = record.online;
}

int64_t remoteDeviceInfo(int64_t login, SDK_REMOTE_DEVICE_LIST* list) {
    if (!list) return SDK_FAILED;
    auto report = std::make_unique<unsigned char[]>(kReportSize);
    uint32_t returned = 0;
    if (!traced<&QXNETSDK_GetDevConfig>(login, QXNETSDK_CONFIG_REMOTE_DEVICES, kAllChannels,
                                        report.get(), kReportSize, &returned, kReportWaitMs)) {
        return SDK_FAILED;
    }
    const ByteView devices(report.get(), kReportSize);
    const int32_t count = devices.i32(0);
    list->count = static_cast<uint32_t>(count);
    constexpr int32_t kRecordsThatFit = static_cast<int32_t>(
        (kReportSize - QXNETSDK_REMOTE_DEVICES_OFFSET) / sizeof(QXNETSDK_REMOTE_DEVICE));
    static_assert(kRecordsThatFit >= SDK_MAX_REMOTE_DEVICES);
    for (int32_t i = 0; i < count && i < SDK_MAX_REMOTE_DEVICES; ++i) {
        const auto record = devices.get<QXNETSDK_REMOTE_DEVICE>(QXNETSDK_REMOTE_DEVICES_OFFSET +
                                                                static_cast<size_t>(i) *
                                                                    sizeof(QXNETSDK_REMOTE_DEVICE));
        fillRemoteDevice(list->devices[i], record);
    }
    return SDK_OK;
}

int64_t remoteDeviceWebPort(int64_t login, const char* address, uint32_t* port, uint8_t* enabled) {
    if (!address || !port || !enabled) return SDK_FAILED;
    QXNETSDK_WEB_PORT_QUERY request{};
    request.size = sizeof request;
    copyText(request.address, address, sizeof request.address);
    QXNETSDK_WEB_PORT reply{};
    reply.size = sizeof reply;
    if (!traced<&QXNETSDK_QueryDevInfo>(login, QXNETSDK_QUERY_WEB_PORT, &request, &reply, nullptr,
                                        kWebPortWaitMs)) {
        return SDK_FAILED;
    }
    *port = reply.port;
    *enabled = reply.enabled != 0 ? 1 : 0;
    return SDK_OK;
}

}  // namespace keldan::frame
