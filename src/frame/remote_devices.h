// The devices attached to a recorder, and the web port of one of them.
#pragma once

#include <cstdint>

#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

// Serves SDK_SVR_GetRemoteDeviceInfo.
int64_t remoteDeviceInfo(int64_t login, SDK_REMOTE_DEVICE_LIST* list);
// Serves SDK_SVR_GetRemoteDeviceWebPort.
int64_t remoteDeviceWebPort(int64_t login, const char* address, uint32_t* port, uint8_t* enabled);

// One entry of the host's list from one record of the recorder's report.
void fillRemoteDevice(SDK_REMOTE_DEVICE& entry, const QXNETSDK_REMOTE_DEVICE& record);

}  // namespace keldan::frame
