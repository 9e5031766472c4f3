// keldan-probe: a small host. It loads the adapter by path, finds its functions by name and
// walks through what a host does: start, reverse registration, logins by address and by
// identifier, media, configuration, PTZ, discovery and upgrades, a face library and device logs,
// intelligent events, a snapshot, alarm outputs and a strobe light, a video-wall decoder, a lost
// connection, a refused login, logout, cleanup.
#include <cstdio>
#include <cstring>
#include <string>

#include "adapter_api.h"
#include "config_demo.h"
#include "decoder_demo.h"
#include "devices_demo.h"
#include "event_demo.h"
#include "face_logs_demo.h"
#include "media_demo.h"
#include "platform/socket.h"
#include "probe_options.h"
#include "result_names.h"
#include "say.h"
#include "sim_control.h"
#include "snapshot_io_demo.h"
#include "stream_demo.h"

namespace {

using probe::describeResult;

using probe::say;

void onMessage(int64_t kind, void* record, uint64_t user) {
    if (kind == SDK_KIND_REGISTRATION && record) {
        DEVSDK_RevRegist notice;
        std::memcpy(&notice, record, sizeof notice);
        say("  notice: %s %s from %s:%u", notice.deviceId,
            notice.state == 0 ? "registered" : "left", notice.address, notice.port);
        return;
    }
    say("  message kind %lld for host user %llu", static_cast<long long>(kind),
        static_cast<unsigned long long>(user));
}

void onDisconnect(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback, uint64_t user) {
    say("  disconnect notice: host device %lld (its message callback %s, user %llu)",
        static_cast<long long>(hostDeviceId), callback ? "set" : "missing",
        static_cast<unsigned long long>(user));
}

SDK_LOGIN_INFO loginInfo(int64_t port, const char* address, const std::string& user,
                         const std::string& password) {
    SDK_LOGIN_INFO info{};
    info.port = port;
    std::snprintf(info.address, sizeof info.address, "%s", address);
    std::snprintf(info.userName, sizeof info.userName, "%s", user.c_str());
    std::snprintf(info.password, sizeof info.password, "%s", password.c_str());
    return info;
}

void printDevice(const SDK_LOGIN_DEVICE& device) {
    say("  serial %s, type %lld, %lld channels, %lld alarm inputs", device.serial,
        static_cast<long long>(device.deviceType), static_cast<long long>(device.channels),
        static_cast<long long>(device.alarmInputs));
}

uint16_t freeLoopbackPort() {
    keldan::platform::Socket probe = keldan::platform::listenTcp("127.0.0.1", 0);
    return keldan::platform::localEndpointOf(probe).port;
}

// The simulated fleet: a camera reached by address and a recorder that calls in.
struct Fleet {
    QXSIM_DEVICE camera{};
    QXSIM_DEVICE recorder{};
    QXSIM_DEVICE traffic{};
    QXSIM_DEVICE analysis{};
    int64_t recorderId = 0;
    int64_t trafficId = 0;
    int64_t analysisId = 0;
};

QXSIM_DEVICE device(const char* address, const char* password, uint8_t type, uint8_t channels,
                    uint8_t alarmInputs, const char* serial) {
    QXSIM_DEVICE description{};
    std::snprintf(description.address, sizeof description.address, "%s", address);
    description.port = 8000;
    std::snprintf(description.userName, sizeof description.userName, "admin");
    std::snprintf(description.password, sizeof description.password, "%s", password);
    description.deviceType = type;
    description.channels = channels;
    description.alarmInputs = alarmInputs;
    description.secondCount = 1;
    std::snprintf(description.serial, sizeof description.serial, "%s", serial);
    return description;
}

Fleet buildFleet(const probe::SimControl& sim) {
    Fleet fleet;
    fleet.camera = device("10.20.0.11", "Lobby-7281", 20, 4, 2, "QX-IPC-2641-000117");
    fleet.recorder = device("10.20.0.50", "Vault-4410", 31, 16, 8, "QX-NVR-5216-000042");
    std::snprintf(fleet.recorder.registrationId, sizeof fleet.recorder.registrationId, "NVR-7F3A");
    const int64_t cameraId = sim.addDevice(&fleet.camera);
    const QXSIM_JOB_SETTINGS brisk{25, 32768, 60};  // a demo that does not keep you waiting
    sim.setJobSettings(cameraId, &brisk);
    fleet.recorderId = sim.addDevice(&fleet.recorder);
    fleet.traffic = device("10.20.0.31", "Junction-3307", 34, 2, 0, "QX-ITC-3702-000208");
    fleet.trafficId = sim.addDevice(&fleet.traffic);
    fleet.analysis = device("10.20.0.32", "Aisle-5120", 1, 1, 0, "QX-IVS-1801-000311");
    fleet.analysisId = sim.addDevice(&fleet.analysis);

    const char* names[] = {"front-door", "loading-bay", "car-park"};
    QXNETSDK_REMOTE_DEVICE attached[3] = {};
    for (int i = 0; i < 3; ++i) {
        QXNETSDK_REMOTE_DEVICE& record = attached[i];
        record.size = sizeof record;
        std::snprintf(record.address, sizeof record.address, "10.20.1.%d", 21 + i);
        record.port = 8000;
        record.enabled = 1;
        std::snprintf(record.protocol, sizeof record.protocol, "QXP");
        std::snprintf(record.name, sizeof record.name, "%s", names[i]);
        record.localChannel = static_cast<uint32_t>(i);
        record.online = i != 2;
        sim.setRemoteWebPort(fleet.recorderId, record.address, 80 + static_cast<uint32_t>(i), 1);
    }
    sim.setRemoteDevices(fleet.recorderId, attached, 3, 3);
    say("fleet: camera %s:%u (%u channels), recorder %s that calls in (%u channels), "
        "traffic camera %s (%u channels), analysis camera %s",
        fleet.camera.address, fleet.camera.port, fleet.camera.channels,
        fleet.recorder.registrationId, fleet.recorder.channels, fleet.traffic.address,
        fleet.traffic.channels, fleet.analysis.address);
    return fleet;
}

// Logs in to a camera of the fleet that raises events and runs the events demo on it.
bool eventDemo(const probe::AdapterApi& api, const probe::SimControl& sim, int64_t hostDeviceId,
               const char* label, const QXSIM_DEVICE& camera, int64_t cameraId, uint32_t kinds,
               const char* folder) {
    SDK_LOGIN_DEVICE device{};
    const SDK_LOGIN_INFO info = loginInfo(camera.port, camera.address, "admin", camera.password);
    const int64_t login = api.login(hostDeviceId, &info, &device);
    say("SDK_Login %s %s:%u: %s", label, camera.address, camera.port,
        describeResult(login).c_str());
    if (login <= 0) return false;
    printDevice(device);
    probe::runEventDemo(api, sim, login, cameraId, kinds, folder);
    return true;
}

// Logs in to the traffic camera again for a snapshot of its last channel, its alarm outputs
// and its strobe light.
bool snapshotIoDemo(const probe::AdapterApi& api, int64_t hostDeviceId,
                    const QXSIM_DEVICE& camera) {
    const SDK_LOGIN_INFO info = loginInfo(camera.port, camera.address, "admin", camera.password);
    const int64_t login = api.login(hostDeviceId, &info, nullptr);
    say("SDK_Login traffic camera %s:%u: %s", camera.address, camera.port,
        describeResult(login).c_str());
    if (login <= 0) return false;
    probe::runSnapshotIoDemo(api, login, camera.channels - 1, "keldan-demo-snapshots");
    return true;
}

int runOwnDevice(const probe::AdapterApi& api, const probe::Options& options) {
    say("SDK_Init: %s", describeResult(api.init(&onDisconnect, 0)).c_str());
    const SDK_LOGIN_INFO info = loginInfo(options.port, options.address->c_str(), options.user,
                                          options.password.value_or(""));
    SDK_LOGIN_DEVICE device{};
    const int64_t login = api.login(1, &info, &device);
    say("SDK_Login %s:%lld as %s: %s", options.address->c_str(),
        static_cast<long long>(options.port), options.user.c_str(), describeResult(login).c_str());
    if (login > 0) {
        printDevice(device);
        say("SDK_Logout: %s", describeResult(api.logout(login)).c_str());
    }
    say("SDK_CleanUp: %s", describeResult(api.cleanUp()).c_str());
    return login > 0 ? 0 : 1;
}

int runFleet(const probe::AdapterApi& api, const probe::SimControl& sim) {
    say("SDK_Init: %s", describeResult(api.init(&onDisconnect, 0)).c_str());
    const Fleet fleet = buildFleet(sim);

    const uint16_t port = freeLoopbackPort();
    say("SDK_StartReverseServer 127.0.0.1:%u: %s", port,
        describeResult(api.startReverseServer("127.0.0.1", port, &onMessage, 0)).c_str());
    say("recorder %s calls in", fleet.recorder.registrationId);
    if (sim.callIn(fleet.recorderId, "127.0.0.1", port) == 0) say("  the call did not go through");

    SDK_LOGIN_DEVICE device{};
    const SDK_LOGIN_INFO byAddress =
        loginInfo(fleet.camera.port, fleet.camera.address, "admin", fleet.camera.password);
    const int64_t camera = api.login(1, &byAddress, &device);
    say("SDK_Login %s:%u as admin: %s", fleet.camera.address, fleet.camera.port,
        describeResult(camera).c_str());
    if (camera > 0) printDevice(device);

    const SDK_LOGIN_INFO byIdentifier =
        loginInfo(0, fleet.recorder.registrationId, "admin", fleet.recorder.password);
    const int64_t recorder = api.login(2, &byIdentifier, &device);
    say("SDK_Login by identifier %s: %s", fleet.recorder.registrationId,
        describeResult(recorder).c_str());
    if (recorder > 0) printDevice(device);

    say("SDK_SetMessCallback: camera %s, recorder %s",
        describeResult(api.setMessCallback(camera, &onMessage, 101)).c_str(),
        describeResult(api.setMessCallback(recorder, &onMessage, 102)).c_str());

    SDK_REMOTE_DEVICE_LIST attached{};
    const int64_t listed = api.remoteDeviceInfo(recorder, 0, &attached);
    say("SDK_SVR_GetRemoteDeviceInfo on the recorder: %s, %u attached",
        describeResult(listed).c_str(), attached.count);
    for (uint32_t i = 0; i < attached.count && i < SDK_MAX_REMOTE_DEVICES; ++i) {
        const SDK_REMOTE_DEVICE& entry = attached.devices[i];
        uint32_t webPort = 0;
        uint8_t enabled = 0;
        api.remoteDeviceWebPort(recorder, 0, entry.address, &webPort, &enabled);
        say("  %-12s %s:%u %s, web port %u%s", entry.name, entry.address, entry.port,
            entry.online ? "online" : "offline", webPort, enabled ? "" : " (off)");
    }

    probe::runMediaDemo(api, camera);
    const bool configured = probe::runConfigDemo(api, camera);
    const bool devices = probe::runDevicesDemo(api, sim, camera);
    const bool faceLogs = probe::runFaceLogsDemo(api, camera);

    const bool traffic = eventDemo(api, sim, 4, "traffic camera", fleet.traffic, fleet.trafficId,
                                   QXSIM_SCHEDULE_VEHICLES, "keldan-demo-vehicles");
    const bool analysis =
        eventDemo(api, sim, 5, "analysis camera", fleet.analysis, fleet.analysisId,
                  QXSIM_SCHEDULE_OBJECTS, "keldan-demo-objects");
    const bool snapshotIo = snapshotIoDemo(api, 6, fleet.traffic);
    const bool wasteBins = probe::runStreamDemo(api, sim, 7);
    const bool wall = probe::runDecoderDemo(api, sim, 8);

    say("the camera's connection drops");
    sim.dropConnection(camera, 1);

    const SDK_LOGIN_INFO wrong =
        loginInfo(fleet.camera.port, fleet.camera.address, "admin", "not-the-password");
    say("SDK_Login with a wrong password: %s",
        describeResult(api.login(3, &wrong, nullptr)).c_str());

    say("SDK_Logout: camera %s, recorder %s", describeResult(api.logout(camera)).c_str(),
        describeResult(api.logout(recorder)).c_str());
    say("SDK_StopReverseServer: %s", describeResult(api.stopReverseServer()).c_str());
    say("SDK_CleanUp: %s", describeResult(api.cleanUp()).c_str());
    const bool all = camera > 0 && recorder > 0 && configured && devices && faceLogs && traffic &&
                     analysis && snapshotIo && wasteBins && wall;
    return all ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const probe::Options options = probe::parseOptions(argc, argv, error);
    if (options.help || !error.empty()) {
        if (!error.empty()) std::fprintf(stderr, "keldan-probe: %s\n", error.c_str());
        std::fputs(probe::usage(), options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
    const auto api = probe::AdapterApi::load(options.adapter, error);
    if (!api) {
        std::fprintf(stderr, "keldan-probe: %s\n", error.c_str());
        return 1;
    }
    say("adapter %s: %d of %d exported functions found", options.adapter.c_str(), api->exportsFound,
        api->exportsListed);
    if (options.address) return runOwnDevice(*api, options);
    const auto sim = probe::SimControl::find(options.adapter);
    if (!sim) {
        std::fprintf(stderr,
                     "keldan-probe: the device library has no simulated devices; "
                     "give --address, --port, --user and --password of a device\n");
        return 1;
    }
    return runFleet(*api, *sim);
}
