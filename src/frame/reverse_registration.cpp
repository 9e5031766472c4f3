#include "frame/reverse_registration.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "frame/adapter_context.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

namespace {

constexpr char kManufacturer[] = "MIRAX";
static_assert(sizeof(QXNETSDK_REGISTRATION::deviceId) == QXNETSDK_DEVICE_ID_SIZE);
constexpr uint32_t kRegistered = 0;
constexpr uint32_t kLeft = 1;

// RevRegistTable and RevRegistLock: identifier -> the device's registration.
struct RevRegistTable {
    std::mutex lock;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, std::shared_ptr<DEVSDK_RevRegist>, std::less<>> entries;
};

// Never destroyed: a registration may still arrive while the process exits.
RevRegistTable& table() {
    static RevRegistTable* const instance = new RevRegistTable;
    return *instance;
}

// Start and stop of the endpoint are serialised; the handle is read without the lock too.
std::mutex endpointLock;
// Holds a positive handle while an endpoint is open and 0 otherwise; failed starts are stored as
// 0.
std::atomic<int64_t> endpoint{0};

// Endpoints the library failed to close: devices may still call in on them, and nobody is to
// hear of it. The most recent few are enough; each failed stop adds one.
constexpr size_t kStaleEndpointsKept = 64;
std::mutex staleLock;
std::vector<int64_t> staleEndpoints;

bool isStale(int64_t listen) {
    std::lock_guard<std::mutex> guard(staleLock);
    return std::find(staleEndpoints.begin(), staleEndpoints.end(), listen) != staleEndpoints.end();
}

// A handle the library hands out again is a live endpoint once more.
void markLive(int64_t listen) {
    std::lock_guard<std::mutex> guard(staleLock);
    std::erase(staleEndpoints, listen);
}

void markStale(int64_t listen) {
    std::lock_guard<std::mutex> guard(staleLock);
    if (staleEndpoints.size() == kStaleEndpointsKept) staleEndpoints.erase(staleEndpoints.begin());
    staleEndpoints.push_back(listen);
}

void notify(const DEVSDK_RevRegist& registration) {
    ContextRef context = acquireContext();
    if (!context) return;
    Delivery delivery;
    const auto [callback, user] = context->registrationNotice.deliver(delivery);
    if (!callback) return;
    // The callback takes a pointer it may write through, so it gets a copy and the caller's record
    // stays as it was.
    DEVSDK_RevRegist copy = registration;
    callback(SDK_KIND_REGISTRATION, &copy, user);
}

void registerDevice(const char* deviceId, const char* address, uint16_t port) {
    DEVSDK_RevRegist registration{};
    copyText(registration.manufacturer, kManufacturer);
    copyText(registration.address, address, sizeof registration.address);
    copyText(registration.deviceId, deviceId, QXNETSDK_DEVICE_ID_SIZE);
    registration.port = port;
    const std::string key(textOf(registration.deviceId));
    {
        RevRegistTable& devices = table();
        std::lock_guard<std::mutex> guard(devices.lock);
        auto [position, added] = devices.entries.try_emplace(key);
        if (!added) {
            // A known device calling again: remember where from, tell nobody.
            DEVSDK_RevRegist& known = *position->second;
            std::memcpy(known.address, registration.address, sizeof known.address);
            std::memcpy(known.deviceId, registration.deviceId, sizeof known.deviceId);
            known.port = port;
            return;
        }
        position->second = std::make_shared<DEVSDK_RevRegist>(registration);
    }
    registration.state = kRegistered;
    notify(registration);
}

void unregisterDevice(const char* deviceId) {
    char id[sizeof(DEVSDK_RevRegist::deviceId)];
    copyText(id, deviceId, QXNETSDK_DEVICE_ID_SIZE);
    std::shared_ptr<DEVSDK_RevRegist> left;
    {
        RevRegistTable& devices = table();
        std::lock_guard<std::mutex> guard(devices.lock);
        auto position = devices.entries.find(std::string_view(textOf(id)));
        if (position == devices.entries.end()) return;
        left = std::move(position->second);
        devices.entries.erase(position);
    }
    DEVSDK_RevRegist notice = *left;
    notice.state = kLeft;
    notify(notice);
}

void closeEndpointLocked() {
    const int64_t handle = endpoint.exchange(0);
    if (handle > 0 && !traced<&QXNETSDK_StopListenServer>(handle)) markStale(handle);
}

}  // namespace

int32_t onRegistration(int64_t listen, const char* address, uint16_t port, uint32_t command,
                       void* parameter, uint64_t) {
    if (!parameter) return -1;
    if (isStale(listen)) return 0;
    const char* text = static_cast<const char*>(parameter);
    switch (command) {
        case QXNETSDK_REGISTER:
            registerDevice(text, address, port);
            break;
        case QXNETSDK_REGISTER_RECORD:
            registerDevice(text + offsetof(QXNETSDK_REGISTRATION, deviceId), address, port);
            break;
        case QXNETSDK_LEAVE:
            unregisterDevice(text);
            break;
        default:
            break;
    }
    return 0;
}

int64_t startReverseServer(const char* address, uint64_t port, SDK_MESSAGE_CALLBACK callback,
                           uint64_t user) {
    if (port == 0) return SDK_FAILED;
    if (callback) {
        if (ContextRef context = acquireContext()) context->registrationNotice.set(callback, user);
    }
    std::lock_guard<std::mutex> guard(endpointLock);
    closeEndpointLocked();
    const int64_t handle = traced<&QXNETSDK_ListenServer>(
        address ? address : "0.0.0.0", static_cast<uint16_t>(port), 0, &onRegistration, 0);
    if (handle > 0) markLive(handle);
    endpoint.store(handle > 0 ? handle : 0);
    return handle > 0 ? SDK_OK : SDK_FAILED;
}

int64_t stopReverseServer() {
    {
        std::lock_guard<std::mutex> guard(endpointLock);
        if (endpoint.load() < 1) return SDK_OK;
        closeEndpointLocked();
    }
    // Reached only when an endpoint was open. It runs after the close, so devices that called in
    // until then are forgotten too, and endpointLock is already released.
    clearRegistrations();
    return SDK_OK;
}

void closeReverseEndpoint() {
    std::lock_guard<std::mutex> guard(endpointLock);
    closeEndpointLocked();
}

void clearRegistrations() {
    // Declared before the guard and so destroyed after it: the records are freed once the lock is
    // released.
    std::map<std::string, std::shared_ptr<DEVSDK_RevRegist>, std::less<>> released;
    RevRegistTable& devices = table();
    std::lock_guard<std::mutex> guard(devices.lock);
    released.swap(devices.entries);
}

std::optional<RegisteredEndpoint> findRegistration(std::string_view deviceId) {
    RevRegistTable& devices = table();
    std::lock_guard<std::mutex> guard(devices.lock);
    auto position = devices.entries.find(deviceId);
    if (position == devices.entries.end()) return std::nullopt;
    const DEVSDK_RevRegist& registration = *position->second;
    // The values are copied under the lock because registerDevice overwrites a known record in
    // place.
    return RegisteredEndpoint{std::string(textOf(registration.address)),
                              static_cast<uint16_t>(registration.port)};
}

int64_t reverseEndpointHandle() {
    return endpoint.load();
}

}  // namespace keldan::frame
