// Exported entries of device information and status.
#include "config/device_status.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetDevInfoEx(int64_t login, SDK_DEV_INFO_EX* info) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::readDeviceInfo(login, info); });
}

KELDAN_EXPORT int64_t SDK_GetNetChnState(int64_t login, SDK_NET_CHN_STATE* states) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::readChannelStates(login, states); });
}

KELDAN_EXPORT int64_t SDK_GetDiskStatus(int64_t login, SDK_DISK_STATUS* disks, int64_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::readDiskStatus(login, disks, wait); });
}
