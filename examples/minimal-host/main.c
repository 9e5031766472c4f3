/* A minimal host, built against an installed Keldan: it links the adapter and the stand-in
   device library, adds a simulated camera with the stand-in's control calls, logs in, reads
   the device's information and clock, logs out and cleans up. Exit code 0 when every step
   worked, 1 at the first that did not. */
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "keldan.h"
#include "qxsim.h"

static int failed(const char* step, int64_t result) {
    fprintf(stderr, "minimal-host: %s: %" PRId64 " (%s)\n", step, result, SDK_ResultText(result));
    return 1;
}

static void onDisconnect(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback, uint64_t user) {
    (void)callback;
    (void)user;
    printf("connection of host device %" PRId64 " lost\n", hostDeviceId);
}

int main(void) {
    printf("Keldan %d.%d.%d\n", KELDAN_VERSION_MAJOR, KELDAN_VERSION_MINOR, KELDAN_VERSION_PATCH);

    /* The simulated camera: the same copy of the stand-in that the adapter loaded. */
    QXSIM_DEVICE camera;
    memset(&camera, 0, sizeof camera);
    snprintf(camera.address, sizeof camera.address, "10.30.0.7");
    camera.port = 8000;
    snprintf(camera.userName, sizeof camera.userName, "admin");
    snprintf(camera.password, sizeof camera.password, "Porch-2207");
    camera.deviceType = 20;
    camera.channels = 2;
    camera.alarmInputs = 1;
    camera.secondCount = 1;
    snprintf(camera.serial, sizeof camera.serial, "QX-IPC-2641-000907");
    const int64_t device = QXSIM_AddDevice(&camera);
    if (device <= 0) return failed("QXSIM_AddDevice", device);

    int64_t result = SDK_Init(onDisconnect, 0);
    if (result != SDK_OK) return failed("SDK_Init", result);

    SDK_LOGIN_INFO login;
    memset(&login, 0, sizeof login);
    login.port = camera.port;
    snprintf(login.address, sizeof login.address, "%s", camera.address);
    snprintf(login.userName, sizeof login.userName, "%s", camera.userName);
    snprintf(login.password, sizeof login.password, "%s", camera.password);
    SDK_LOGIN_DEVICE reported;
    const int64_t handle = SDK_Login(1, &login, &reported);
    if (handle <= 0) return failed("SDK_Login", handle);
    printf("logged in to %s: serial %.48s, %" PRId64 " channels, %d open login\n", login.address,
           reported.serial, reported.channels, QXSIM_LoginCount(device));

    SDK_DEV_INFO_EX info;
    memset(&info, 0, sizeof info);
    result = SDK_GetDevInfoEx(handle, &info);
    if (result != SDK_OK) return failed("SDK_GetDevInfoEx", result);
    printf("device: %s %s, web port %" PRIu64 "\n", info.typeName, info.model, info.webPort);

    uint64_t clock = 0;
    result = SDK_GetDeviceTime((uint64_t)handle, &clock);
    if (result != SDK_OK) return failed("SDK_GetDeviceTime", result);
    printf("device clock: %" PRIu64 " s since 1970\n", clock);

    result = SDK_Logout(handle);
    if (result != SDK_OK) return failed("SDK_Logout", result);
    if (QXSIM_LoginCount(device) != 0) return failed("QXSIM_LoginCount after logout", -1);
    result = SDK_CleanUp();
    if (result != SDK_OK) return failed("SDK_CleanUp", result);
    QXSIM_Reset();
    printf("logged out and cleaned up\n");
    return 0;
}
