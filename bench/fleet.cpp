/*
 * Derives each camera's address and credentials from its index alone, registers it with the
 * simulator, and keeps that description so either login route can present the same credentials
 * later. A fleet must be added before its devices are logged in.
 */
#include "fleet.h"

#include <cstdio>
#include <cstring>

#include "platform/process_memory.h"

namespace keldan::bench {

QXSIM_DEVICE fleetCamera(int index, uint8_t channels) {
    QXSIM_DEVICE device{};
    std::snprintf(device.address, sizeof device.address, "10.%d.%d.%d", 20 + index / 62500,
                  index / 250 % 250, index % 250 + 1);
    device.port = 8000;
    std::snprintf(device.userName, sizeof device.userName, "admin");
    std::snprintf(device.password, sizeof device.password, "fleet-%d", index);
    device.deviceType = 1;
    device.alarmInputs = 2;
    device.channels = channels;
    std::snprintf(device.serial, sizeof device.serial, "QX-FLEET-%06d", index);
    return device;
}

std::vector<FleetDevice> addFleet(int first, int count, uint8_t channels) {
    std::vector<FleetDevice> fleet;
    fleet.reserve(static_cast<size_t>(count));
    for (int index = first; index < first + count; ++index) {
        FleetDevice added{fleetCamera(index, channels), 0};
        added.device = QXSIM_AddDevice(&added.description);
        // One refusal discards the whole list, so callers never measure a partly filled fleet.
        if (added.device <= 0) return {};
        fleet.push_back(added);
    }
    return fleet;
}

int64_t loginThroughAdapter(const FleetDevice& device, int64_t hostDeviceId,
                            SDK_MESSAGE_CALLBACK callback, uint64_t user) {
    SDK_LOGIN_INFO info{};
    info.port = device.description.port;
    // Lengths come from the source fields, so the login record's fields must be at least as large.
    std::memcpy(info.address, device.description.address, sizeof device.description.address);
    std::memcpy(info.userName, device.description.userName, sizeof device.description.userName);
    std::memcpy(info.password, device.description.password, sizeof device.description.password);
    const int64_t login = SDK_Login(hostDeviceId, &info, nullptr);
    // A null callback gives a login without message delivery.
    if (login > 0 && callback) SDK_SetMessCallback(login, callback, user);
    return login;
}

int64_t loginThroughLibrary(const FleetDevice& device) {
    QXNETSDK_LOGIN_REPLY reply{};
    int32_t error = 0;
    // Reply and error are dropped; callers see only the handle.
    return QXNETSDK_LoginEx(device.description.address, device.description.port,
                            device.description.userName, device.description.password,
                            QXNETSDK_LOGIN_BY_ADDRESS, nullptr, &reply, &error);
}

int64_t allocatedBytes() {
    // Each call takes a fresh reading, so this and residentBytes describe slightly different
    // moments.
    return platform::currentMemoryUse().allocatedBytes;
}

int64_t residentBytes() {
    return platform::currentMemoryUse().residentBytes;
}

}  // namespace keldan::bench
