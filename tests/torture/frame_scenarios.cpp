// Torture scenarios of logins and reverse registration.
#include <cstring>

#include "pokes.h"
#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

// Opens the reverse-registration endpoint on a free loopback port with the "registrations"
// recorder; the port, or 0 when the step failed.
uint16_t startReverseServer(Run& run) {
    const uint16_t port = freeLoopbackPort();
    HostRecorder& notices = run.host("registrations");
    const int64_t started = run.call("SDK_StartReverseServer", {}, [&] {
        return SDK_StartReverseServer("127.0.0.1", port, notices.callback(), notices.user());
    });
    return started == SDK_OK ? port : 0;
}

// A device that calls in once the endpoint is closed must not be heard of.
void stopReverseServer(Run& run, uint16_t port) {
    run.call("SDK_StopReverseServer", {"QXNETSDK_StopListenServer"},
             [] { return SDK_StopReverseServer(); });
    run.stopped("registrations", [port] {
        const int64_t connection = QXSIM_Dial("127.0.0.1", port);
        if (connection <= 0) return;
        QXSIM_SendRegistration(connection, QXNETSDK_REGISTER, "AFTER-STOP");
        QXSIM_HangUp(connection);
    });
}

}  // namespace

void loginByAddress(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.1.0.1");
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    logout(run, login);
}

void restartAfterCleanUp(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.1.0.4");
    addDevice(camera);
    const auto openLive = [&](int64_t login, const char* job) {
        HostRecorder& data = run.host(job);
        return run.call(
            "SDK_StartRealPlay", {"QXNETSDK_MakeKeyFrame", "QXNETSDK_SetRealplayBufferPolicy"},
            [&] { return SDK_StartRealPlay(login, 5, 1, 0, data.user(), 0, data.callback()); });
    };
    const int64_t first = loginWithMessages(run, camera);
    if (first != 0) openLive(first, "live");
    run.callAbsorbingAll("SDK_CleanUp", [] { SDK_CleanUp(); });
    run.closeAll();
    pokeEverything();  // nothing of before the cleanup may reach the host
    if (run.init() != SDK_OK) return;
    const int64_t second = loginWithMessages(run, camera, 8, nullptr, "messages again");
    if (second == 0) return;
    const int64_t live = openLive(second, "live again");
    if (live > 0) QXSIM_PushLiveData(live, 0, "\0\0\1", 3, 1);
    logout(run, second);  // the stream stays for the cleanup to end
}

void loginByIdentifier(Run& run) {
    QXSIM_DEVICE recorder = simDevice("10.1.0.2", 8000, 2);
    std::strncpy(recorder.registrationId, "NVR-TORTURE", sizeof recorder.registrationId - 1);
    const int64_t device = addDevice(recorder);
    const uint16_t port = startReverseServer(run);
    if (port == 0) return;
    const int64_t connection = QXSIM_CallIn(device, "127.0.0.1", port);
    SDK_LOGIN_INFO info = loginInfoFor(recorder);
    info.port = 0;
    std::memset(info.address, 0, sizeof info.address);
    std::memcpy(info.address, recorder.registrationId, sizeof info.address - 1);
    const int64_t login = run.call("SDK_Login", {}, [&] { return SDK_Login(8, &info, nullptr); });
    if (login > 0) logout(run, login);
    QXSIM_HangUp(connection);
    stopReverseServer(run, port);
}

void reverseRegistration(Run& run) {
    const QXSIM_DEVICE recorder = simDevice("10.1.0.3", 8000, 2);
    const int64_t device = addDevice(recorder);
    QXNETSDK_REMOTE_DEVICE attached{};
    attached.size = sizeof attached;
    attached.port = 37777;
    std::strncpy(attached.address, "10.1.0.30", sizeof attached.address - 1);
    std::strncpy(attached.name, "Gate", sizeof attached.name - 1);
    QXSIM_SetRemoteDevices(device, &attached, 1, 1);
    QXSIM_SetRemoteWebPort(device, "10.1.0.30", 8080, 1);

    const uint16_t port = startReverseServer(run);
    if (port == 0) return;
    const int64_t connection = QXSIM_Dial("127.0.0.1", port);
    QXSIM_SendRegistration(connection, QXNETSDK_REGISTER, "CAM-CALLING");
    QXSIM_SendRegistration(connection, QXNETSDK_REGISTER_RECORD, "DVR-CALLING");
    QXSIM_SendRegistration(connection, QXNETSDK_LEAVE, "CAM-CALLING");

    const int64_t login = loginWithMessages(run, recorder);
    if (login != 0) {
        auto list = std::make_unique<SDK_REMOTE_DEVICE_LIST>();
        run.call("SDK_SVR_GetRemoteDeviceInfo", {},
                 [&] { return SDK_SVR_GetRemoteDeviceInfo(login, 0, list.get()); });
        uint32_t webPort = 0;
        uint8_t enabled = 0;
        run.call("SDK_SVR_GetRemoteDeviceWebPort", {}, [&] {
            return SDK_SVR_GetRemoteDeviceWebPort(login, 0, "10.1.0.30", &webPort, &enabled);
        });
        logout(run, login);
    }
    QXSIM_HangUp(connection);
    stopReverseServer(run, port);
}

}  // namespace keldan::test::torture
