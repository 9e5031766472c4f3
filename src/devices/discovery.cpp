#include "devices/discovery.h"

#include <memory>
#include <utility>

#include "config/config_records.h"
#include "devices/discovery_cache.h"
#include "devices/search_records.h"
#include "frame/adapter_context.h"
#include "frame/text.h"
#include "frame/traced_call.h"

namespace keldan::devices {

namespace {

constexpr char kBroadcastLocalAddress[] = "0.0.0.0";

// The ports every search uses.
void setSearchPorts() {
    QXNETSDK_SEARCH_PARAM ports{};
    ports.size = sizeof ports;
    ports.firstPort = 5051;
    ports.secondPort = 5050;
    ports.thirdPort = 37810;
    traced<&QXNETSDK_SetDeviceSearchParam>(&ports);
}

frame::ByteView answerView(const QXNETSDK_SEARCH_DEVICE* answer) {
    return frame::ByteView(answer, sizeof(QXNETSDK_SEARCH_DEVICE));
}

}  // namespace

int64_t startBroadcastSearch(int64_t key, SDK_SEARCH_CALLBACK callback, uint64_t user) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_FAILED;
    setSearchPorts();
    auto holder = std::make_shared<frame::ORBA_SEARCH_DEVICE>();
    holder->callback = callback;
    holder->user = user;
    // A key that is searching already keeps its callback.
    const bool added = context->searches.insert(key, std::move(holder));
    const int64_t search =
        traced<&QXNETSDK_StartSearchDevices>(&OnBroadcastAnswer, static_cast<uint64_t>(key), 0);
    if (search > 0) return search;
    // Only what this call filed goes: a search already running under the key goes on.
    if (added) context->searches.eraseAndWait(key);
    return SDK_FAILED;
}

int64_t stopBroadcastSearch(int64_t key, uint64_t search) {
    if (!traced<&QXNETSDK_StopSearchDevices>(static_cast<int64_t>(search))) return SDK_FAILED;
    if (const frame::ContextRef context = frame::acquireContext())
        context->searches.eraseAndWait(key);
    return SDK_OK;
}

void OnBroadcastAnswer(const QXNETSDK_SEARCH_DEVICE* answer, uint64_t user) {
    if (!answer) return;
    const frame::ByteView record = answerView(answer);
    if (!describesDevice(record)) return;
    discoveryCache().store(record);
    SDK_BROADCAST_DEVICE_INFO device{};
    fillSearchDevice(record, device.device);
    frame::copyText(device.localAddress, kBroadcastLocalAddress);

    const frame::ContextRef context = frame::acquireContext();
    if (!context) return;
    const auto key = static_cast<int64_t>(user);
    frame::Delivery delivery;
    const auto target =
        context->searches.deliver(key, delivery, [](const frame::ORBA_SEARCH_DEVICE& holder) {
            return std::pair{holder.callback, holder.user};
        });
    if (!target || !target->first) return;
    target->first(key, &device, target->second);
}

int64_t searchAddresses(const SDK_SEARCH_IP_LIST* addresses, SDK_ADDRESS_SEARCH_CALLBACK callback,
                        uint64_t user, uint64_t arg4, uint32_t wait) {
    if (!addresses) return SDK_FAILED;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_FAILED;
    setSearchPorts();
    auto list = std::make_unique<QXNETSDK_SEARCH_ADDRESSES>();
    list->size = sizeof(QXNETSDK_SEARCH_ADDRESSES);
    const size_t count = config::clampCount(addresses->count, SDK_MAX_SEARCH_ADDRESSES);
    list->count = static_cast<int32_t>(count);
    frame::MutableByteView slots(list->addresses, sizeof list->addresses);
    for (size_t i = 0; i < count; ++i)
        slots.setField(i * sizeof list->addresses[0], sizeof list->addresses[0],
                       frame::textOf(addresses->addresses[i]));
    context->addressSearch.set(callback, user);
    if (traced<&QXNETSDK_SearchDevicesByIPs>(list.get(), &OnAddressAnswer, user, arg4, wait))
        return SDK_OK;
    context->addressSearch.set(nullptr, 0);
    return SDK_FAILED;
}

void OnAddressAnswer(const QXNETSDK_SEARCH_DEVICE* answer, uint64_t user) {
    if (!answer) return;
    const frame::ByteView record = answerView(answer);
    if (!describesDevice(record)) return;
    if (const frame::ContextRef context = frame::acquireContext()) {
        SDK_SEARCH_DEVICE_INFO device{};
        fillSearchDevice(record, device);
        frame::Delivery delivery;
        const auto [callback, registeredUser] = context->addressSearch.deliver(delivery);
        // Answers of an earlier search carry its user value: they are not this callback's.
        if (callback && registeredUser == user) callback(&device, user);
    }
    discoveryCache().store(record);
}

}  // namespace keldan::devices
