// Device discovery: the broadcast search that runs until it is stopped, filed by the host's
// search key, and the one-shot search of a list of addresses, whose callback the context keeps
// until the next such search. Every answer of a device is remembered in the discovery cache.
#pragma once

#include <cstdint>

#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

// Serves SDK_StartSearchDevicesEx.
int64_t startBroadcastSearch(int64_t key, SDK_SEARCH_CALLBACK callback, uint64_t user);
// Serves SDK_StopSearchDevices.
int64_t stopBroadcastSearch(int64_t key, uint64_t search);
// Serves SDK_SearchDevicesByIPs.
int64_t searchAddresses(const SDK_SEARCH_IP_LIST* addresses, SDK_ADDRESS_SEARCH_CALLBACK callback,
                        uint64_t user, uint64_t arg4, uint32_t wait);

// The library's search callbacks, on its threads; `user` is the search key, or the host's user
// value of the address search.
void OnBroadcastAnswer(const QXNETSDK_SEARCH_DEVICE* answer, uint64_t user);
void OnAddressAnswer(const QXNETSDK_SEARCH_DEVICE* answer, uint64_t user);

}  // namespace keldan::devices
