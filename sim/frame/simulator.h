// The state of the stand-in library: the simulated fleet, open logins, registered callbacks
// and the library's callback thread. One process-wide instance, guarded by one lock; callbacks
// are always called with the lock released.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qxsim.h"
#include "sim/config/config_store.h"
#include "sim/decoder/decoder_state.h"
#include "sim/devices/device_upkeep.h"
#include "sim/events/event_state.h"
#include "sim/events/io_state.h"
#include "sim/face/face_state.h"
#include "sim/frame/library_thread.h"
#include "sim/logs/log_state.h"
#include "sim/media/media_state.h"

namespace qxsim {

void setLastError(uint32_t error);
uint32_t lastError();

struct Device {
    int64_t id = 0;
    QXSIM_DEVICE description{};
    std::optional<QXNETSDK_LOGIN_REPLY> loginReply;  // given at login in place of the description's
    std::vector<QXNETSDK_REMOTE_DEVICE> remoteDevices;
    int32_t reportedRemoteDevices = 0;
    std::map<std::string, QXNETSDK_WEB_PORT> webPorts;  // by attached device address
    DeviceMedia media;
    DeviceEvents events;
    DeviceIO io;
    DeviceFaces faces;
    DeviceLog log;
    DeviceUpkeep upkeep;
    DeviceDecoder decoder;

    // Lock held: the device's configuration, seeded on first use with what a device of its
    // description starts with. Most devices of a large fleet are never configured, and the
    // seeded store is the bulk of a device's memory.
    ConfigStore& config();

  private:
    std::unique_ptr<ConfigStore> config_;
};

struct Session {
    int64_t login = 0;
    int64_t device = 0;
    bool connected = true;
    std::string address;
    uint16_t port = 0;
    int32_t listening = 0;  // 0, or 1 / 2 after QXNETSDK_StartListen / QXNETSDK_StartListenEx
};

// A callback the adapter registered and the user value that goes back with it.
template <class Function>
struct Registered {
    Function function = nullptr;
    uint64_t user = 0;
};

struct Callbacks {
    Registered<QXNETSDK_DISCONNECT_CALLBACK> disconnect;
    Registered<QXNETSDK_MESSAGE_CALLBACK> message;
    Registered<QXNETSDK_MESSAGE_CALLBACK> messageEx1;
    Registered<QXNETSDK_SNAP_CALLBACK> snap;
};

struct Simulator {
    std::mutex lock;  // guards every field below
    bool initialised = false;
    bool cleanupWaits = true;
    std::map<int64_t, Device> devices;
    std::map<std::pair<std::string, uint16_t>, int64_t> addresses;  // device by address, port
    std::map<int64_t, Session> sessions;
    std::set<std::string> registeredIds;  // devices that called in and have not left
    Callbacks callbacks;
    std::shared_ptr<LibraryThread> thread;
    std::vector<std::shared_ptr<LibraryThread>> retiredThreads;  // stopped, not yet joined
    MediaState media;
    EventState events;
    LogState logs;

    // Lock held: the device behind a login, or null.
    Device* deviceOfLogin(int64_t login);
    // Lock held: the device at an address and port, or null.
    Device* deviceAt(const std::string& address, uint16_t port);
    // Lock held: gives the device a new address (cut to its field), where deviceAt finds it.
    void moveDevice(Device& device, std::string_view address);
    // Lock held: the open session of a login, or null.
    Session* session(int64_t login);
    // Lock held: the address and port the library reports with a login's callbacks.
    std::pair<std::string, int32_t> peerOf(int64_t login);
};

Simulator& simulator();

// Lock held: why a call on a login cannot go ahead (NOT_INITIALISED, INVALID_HANDLE), or 0.
inline uint32_t loginError(Simulator& sim, int64_t login) {
    if (!sim.initialised) return QXNETSDK_ERROR_NOT_INITIALISED;
    return sim.deviceOfLogin(login) ? 0 : QXNETSDK_ERROR_INVALID_HANDLE;
}

// The address a device description gives, up to its NUL or the end of its field.
std::string addressText(const QXSIM_DEVICE& description);

inline bool hasChannel(const Device& device, int32_t channel) {
    return channel >= 0 && channel < device.description.channels;
}

// Runs `use` on a fleet device under the simulator's lock: what it returns, false for an
// unknown device. For the control API.
template <class Use>
bool withDevice(int64_t device, Use&& use) {
    Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return false;
    return use(found->second);
}

// Handles of logins, endpoints and connections: unique, positive, never reused.
int64_t newHandle();

// Runs a device action on the library thread; false when the library is not initialised.
bool runOnLibraryThread(std::function<void()> task, bool wait);

// Joins library threads, and threads of jobs and schedules, that were stopped without waiting.
// Lock not held.
void joinRetiredThreads();

}  // namespace qxsim
