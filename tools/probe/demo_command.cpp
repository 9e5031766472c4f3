// keldan-probe demo: the whole tour of the adapter against the simulated fleet. It starts the
// adapter, opens the reverse-registration endpoint, logs a camera in by address and a recorder
// by identifier, and goes through media, configuration, PTZ, discovery and upgrades, a face
// library and device logs, intelligent events, a snapshot, alarm outputs and a strobe light, the
// HTTP event stream, a video-wall decoder, a lost connection, a refused login, logout, cleanup.
#include "attached_devices.h"
#include "command.h"
#include "config_demo.h"
#include "decoder_demo.h"
#include "demo_events.h"
#include "devices_demo.h"
#include "face_logs_demo.h"
#include "media_demo.h"
#include "result_names.h"
#include "say.h"
#include "session.h"
#include "snapshot_io_demo.h"

namespace probe {

namespace {

SDK_LOGIN_INFO loginInfoOf(const QXSIM_DEVICE& device, const char* password) {
    return loginInfo(device.port, device.address, "admin", password);
}

// The camera and the recorder the tour starts with, and the traffic and analysis cameras.
void buildFleet(Fleet& fleet) {
    for (const char* name : {"camera", "recorder", "traffic", "analysis"})
        fleet.add(name);
    const QXSIM_DEVICE& camera = *fleet.description("camera");
    const QXSIM_DEVICE& recorder = *fleet.description("recorder");
    const QXSIM_DEVICE& traffic = *fleet.description("traffic");
    say("fleet: camera %s:%u (%u channels), recorder %s that calls in (%u channels), "
        "traffic camera %s (%u channels), analysis camera %s",
        camera.address, camera.port, camera.channels, recorder.registrationId, recorder.channels,
        traffic.address, traffic.channels, fleet.description("analysis")->address);
}

// Logs in to the traffic camera again for a snapshot of its last channel, its alarm outputs
// and its strobe light.
bool snapshotIoDemo(const AdapterApi& api, int64_t hostDeviceId, const QXSIM_DEVICE& camera) {
    const SDK_LOGIN_INFO info = loginInfoOf(camera, camera.password);
    const int64_t login = api.login(hostDeviceId, &info, nullptr);
    say("SDK_Login traffic camera %s:%u: %s", camera.address, camera.port,
        describeResult(login).c_str());
    if (login <= 0) return false;
    runSnapshotIoDemo(api, login, camera.channels - 1, "keldan-demo-snapshots");
    return true;
}

int runDemo(const CommandLine& line) {
    if (line.address) throw UsageError("demo runs against the simulated fleet only");
    SessionPlan plan;
    plan.announce = true;
    plan.buildFleet = false;
    auto session = Session::start(line, plan);
    if (!session) return kExitRefused;
    const AdapterApi& api = session->api();
    Fleet& fleet = *session->fleet();
    buildFleet(fleet);
    const QXSIM_DEVICE& cameraDevice = *fleet.description("camera");
    const QXSIM_DEVICE& recorderDevice = *fleet.description("recorder");

    const uint16_t port = freeLoopbackPort();
    say("SDK_StartReverseServer 127.0.0.1:%u: %s", port,
        describeResult(api.startReverseServer("127.0.0.1", port, &onMessage, 0)).c_str());
    say("recorder %s calls in", recorderDevice.registrationId);
    if (fleet.sim().callIn(fleet.id("recorder"), "127.0.0.1", port) == 0)
        say("  the call did not go through");

    SDK_LOGIN_DEVICE device{};
    const SDK_LOGIN_INFO byAddress = loginInfoOf(cameraDevice, cameraDevice.password);
    const int64_t camera = api.login(1, &byAddress, &device);
    say("SDK_Login %s:%u as admin: %s", cameraDevice.address, cameraDevice.port,
        describeResult(camera).c_str());
    if (camera > 0) printDevice(device);

    const SDK_LOGIN_INFO byIdentifier =
        loginInfo(0, recorderDevice.registrationId, "admin", recorderDevice.password);
    const int64_t recorder = api.login(2, &byIdentifier, &device);
    say("SDK_Login by identifier %s: %s", recorderDevice.registrationId,
        describeResult(recorder).c_str());
    if (recorder > 0) printDevice(device);

    say("SDK_SetMessCallback: camera %s, recorder %s",
        describeResult(api.setMessCallback(camera, &onMessage, 101)).c_str(),
        describeResult(api.setMessCallback(recorder, &onMessage, 102)).c_str());
    listAttached(api, recorder);

    runMediaDemo(api, camera);
    const bool configured = runConfigDemo(api, camera);
    const bool devices = runDevicesDemo(api, fleet, camera);
    const bool faceLogs = runFaceLogsDemo(api, camera);

    const bool traffic = runCameraEventsDemo(api, fleet, 4, "traffic", "keldan-demo-vehicles");
    const bool analysis = runCameraEventsDemo(api, fleet, 5, "analysis", "keldan-demo-objects");
    const bool snapshotIo = snapshotIoDemo(api, 6, *fleet.description("traffic"));
    const bool wasteBins = runWasteBinDemo(api, fleet, 7);
    const bool wall = runDecoderDemo(api, fleet, 8);

    say("the camera's connection drops");
    fleet.sim().dropConnection(camera, 1);

    const SDK_LOGIN_INFO wrong = loginInfoOf(cameraDevice, "not-the-password");
    say("SDK_Login with a wrong password: %s",
        describeResult(api.login(3, &wrong, nullptr)).c_str());

    say("SDK_Logout: camera %s, recorder %s", describeResult(api.logout(camera)).c_str(),
        describeResult(api.logout(recorder)).c_str());
    say("SDK_StopReverseServer: %s", describeResult(api.stopReverseServer()).c_str());
    say("SDK_CleanUp: %s", describeResult(session->cleanUp()).c_str());
    const bool all = camera > 0 && recorder > 0 && configured && devices && faceLogs && traffic &&
                     analysis && snapshotIo && wasteBins && wall;
    return all ? kExitOk : failed("a part of the demo failed");
}

}  // namespace

const Command& demoCommand() {
    static const Command command{
        "demo",
        "",
        "the whole tour against the simulated fleet (what make demo runs)",
        "Starts the adapter and the reverse-registration endpoint, lets a recorder call in,\n"
        "logs a camera in by address and the recorder by its identifier, and goes through\n"
        "live view, recordings, playback and download, configuration, PTZ, discovery and\n"
        "readdressing, upgrades, a face library, device logs, intelligent events with their\n"
        "pictures, a snapshot, alarm outputs and a strobe light, the HTTP event stream of a\n"
        "waste-bin device, a video-wall decoder's windows, tours and plans, a dropped\n"
        "connection and a refused login, then logs out and cleans up. Pictures go into\n"
        "keldan-demo-* folders in the temporary folder.\n",
        {},
        nullptr,
        &runDemo,
    };
    return command;
}

}  // namespace probe
