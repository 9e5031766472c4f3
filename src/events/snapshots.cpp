#include "events/snapshots.h"

#include "events/snap_registry.h"
#include "frame/adapter_context.h"
#include "frame/host_callback.h"
#include "frame/last_error.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::events {

namespace {

// Keeps the low 32 bits: -1 becomes 0xFFFFFFFF and 4294967297 becomes 1.
uint32_t low32(int64_t value) {
    return static_cast<uint32_t>(value);
}

}  // namespace

int64_t manualSnap(int64_t login, const SDK_SNAP_REQUEST* request) {
    if (!request) return SDK_FAILED;
    SnapRequestRecord record{};
    record.channel = low32(request->channel);
    record.firstSetting = low32(request->firstSetting);
    record.secondSetting = low32(request->secondSetting);
    record.thirdSetting = low32(request->thirdSetting);
    record.serial = low32(request->serial);
    // Filed under the serial the device gets and returns, before asking: the picture may come
    // before the call returns.
    snapRegistry().file(login, record.serial, static_cast<int32_t>(record.channel));
    if (traced<&QXNETSDK_SnapPicture>(login, &record)) return SDK_OK;
    frame::consumeLastError();
    snapRegistry().forget(login, record.serial);
    return SDK_FAILED;
}

void OnSnapPicture(int64_t login, const uint8_t* picture, uint32_t size, uint32_t encoding,
                   uint32_t serial, uint64_t) {
    // Taken before the early returns, so the entry goes even when the host cannot be told. A
    // request that is not pending reports channel 0.
    const int32_t channel = snapRegistry().take(login, serial).value_or(0);
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return;
    const int64_t hostDeviceId = context->hostDeviceId(login);
    if (hostDeviceId < 1) return;
    frame::Delivery delivery;
    const auto target =
        frame::hostCallback(context->messages, login, delivery, &frame::ORBA_MESSDATACB::callback,
                            &frame::ORBA_MESSDATACB::user);
    if (!target) return;
    // Lives on the stack and points at the library's picture, so the host has to copy what it
    // keeps before its callback returns.
    SDK_SNAP_PICTURE record{hostDeviceId, picture, picture ? size : 0u, encoding, serial, channel};
    target->callback(SDK_KIND_SNAPSHOT, &record, target->user);
}

int64_t capturePicture(int64_t live, const char* fileName) {
    if (live < 0 || !fileName) return SDK_FAILED;
    return traced<&QXNETSDK_CapturePictureEx>(live, fileName, QXNETSDK_CAPTURE_JPEG) ? SDK_OK
                                                                                     : SDK_FAILED;
}

void forgetSnapRequests(int64_t login) {
    snapRegistry().forgetLogin(login);
}

void forgetAllSnapRequests() {
    snapRegistry().clear();
}

}  // namespace keldan::events
