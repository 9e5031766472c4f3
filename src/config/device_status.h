// What a logged-in device is and how it is doing: its identity, type name and network settings
// (device configuration commands 1 and 91, device state 15), the state of its channels (device
// information query 14) and its disks (device state 4).
#pragma once

#include <cstdint>
#include <string_view>

#include "keldan.h"

namespace keldan::config {

// 0; -1 for a null record, or when command 1 or 91 cannot be read (what command 1 gave stays
// filled when only 91 fails).
// Serves SDK_GetDevInfoEx.
int64_t readDeviceInfo(int64_t login, SDK_DEV_INFO_EX* info);
// 0; -1 for a null record, an unknown login or a failed query.
// Serves SDK_GetNetChnState.
int64_t readChannelStates(int64_t login, SDK_NET_CHN_STATE* states);
// 0, or -1 for a null record or a failed query.
// Serves SDK_GetDiskStatus.
int64_t readDiskStatus(int64_t login, SDK_DISK_STATUS* disks, int64_t wait);

// The host's name of a device type code ("Other" for a code without one).
std::string_view deviceTypeName(int64_t code);
// The host's state of a channel state the device reports.
int64_t channelStateOf(int32_t deviceState);

}  // namespace keldan::config
