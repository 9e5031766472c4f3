#include "frame/adapter_context.h"

namespace keldan::frame {

namespace {

// The object is built on first use, which C++ makes thread-safe for a local static. It is never
// deleted, so a reference obtained earlier stays valid after cleanup.
AdapterContext& theContext() {
    static AdapterContext* const context = new AdapterContext;  // lives for the process
    return *context;
}

std::atomic<bool> published{false};

}  // namespace

// The -1 comes from value_or when the registry has no record to read for the login.
int64_t AdapterContext::hostDeviceId(int64_t login) const {
    return devices.read(login, [](const AX_DeviceInfo& device) { return device.hostDeviceId; })
        .value_or(-1);
}

std::shared_ptr<const AX_DeviceInfo> AdapterContext::deviceInfo(int64_t login) const {
    return devices.find(login);
}

void AdapterContext::clear() {
    registrationNotice.set(nullptr, 0);
    searches.clear();
    addressSearch.set(nullptr, 0);
    playbackMementos.clear();
    upgrades.clear();
    playbacks.clear();
    downloads.clear();
    live.clear();
    messages.clear();
    devices.clear();
    disconnectCallback.store(nullptr);
}

// The acquire load pairs with the release store in publishContext(), so a thread that sees true
// also sees what the publishing thread wrote before it.
ContextRef acquireContext() {
    return ContextRef(published.load(std::memory_order_acquire) ? &theContext() : nullptr);
}

bool contextPublished() {
    return published.load();
}

void publishContext() {
    published.store(true, std::memory_order_release);
}

// The order matters: lowering the flag first turns new callers away, so they do not refill
// registries being emptied. The wait comes last to cover deliveries that began earlier.
void retireContext() {
    published.store(false);
    theContext().clear();
    waitForAllDeliveries();
}

}  // namespace keldan::frame
