// Exported entries of device discovery and network setup.
#include "devices/discovery.h"
#include "devices/network_setup.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace devices = keldan::devices;

KELDAN_EXPORT int64_t SDK_StartSearchDevicesEx(int64_t key, uint64_t, SDK_SEARCH_CALLBACK callback,
                                               uint64_t user) {
    return guarded(__func__, SDK_FAILED,
                   [&] { return devices::startBroadcastSearch(key, callback, user); });
}

KELDAN_EXPORT int64_t SDK_StopSearchDevices(int64_t key, uint64_t search) {
    return guarded(__func__, SDK_FAILED, [&] { return devices::stopBroadcastSearch(key, search); });
}

KELDAN_EXPORT int64_t SDK_SearchDevicesByIPs(const SDK_SEARCH_IP_LIST* addresses,
                                             SDK_ADDRESS_SEARCH_CALLBACK callback, uint64_t user,
                                             uint64_t arg4, uint32_t wait) {
    return guarded(__func__, SDK_FAILED,
                   [&] { return devices::searchAddresses(addresses, callback, user, arg4, wait); });
}

KELDAN_EXPORT int64_t SDK_ModifyIp(uint64_t, const SDK_MODIFY_IP_INFO* info) {
    return guarded(__func__, SDK_FAILED, [&] { return devices::modifyAddress(info); });
}

KELDAN_EXPORT int64_t SDK_InitDevAccount(uint64_t arg1, const SDK_INIT_ACCOUNT_INFO* info) {
    return guarded(__func__, SDK_FAILED, [&] { return devices::initialiseAccount(arg1, info); });
}
