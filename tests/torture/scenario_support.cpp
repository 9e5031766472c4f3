/*
 * Wraps the steps with which a scenario opens and closes its device, and runs the adapter calls
 * among them as named steps of the Run. A login handle of 0 tells the scenario to return at once.
 */
#include "scenario_support.h"

#include "pokes.h"

namespace keldan::test::torture {

int64_t addDevice(const QXSIM_DEVICE& device) {
    return addSteppedDevice(device);
}

int64_t loginWithMessages(Run& run, const QXSIM_DEVICE& device, int64_t hostDeviceId,
                          SDK_LOGIN_DEVICE* reply, const char* recorder) {
    const SDK_LOGIN_INFO info = loginInfoFor(device);
    SDK_LOGIN_DEVICE said{};
    const int64_t login =
        run.call("SDK_Login", {}, [&] { return SDK_Login(hostDeviceId, &info, &said); });
    // Copied before the result is tested, so the caller's struct is written on failure too.
    if (reply) *reply = said;
    if (login <= 0) return 0;
    HostRecorder& host = run.messages(recorder);
    const int64_t set = run.call("SDK_SetMessCallback", {}, [&] {
        return SDK_SetMessCallback(login, host.callback(), host.user());
    });
    // A login whose callback was refused stays open here.
    return set == SDK_OK ? login : 0;
}

bool lastCallSucceeded(const char* function) {
    const std::vector<QXSIM_CALL> calls = callsOf(function);
    return !calls.empty() && calls.back().result != 0;
}

void logout(Run& run, int64_t login) {
    run.call("SDK_Logout", {}, [&] { return SDK_Logout(login); });
    // The adapter forgets the login even when the library refuses to log it out.
    run.loggedOut([login] { pokeLogin(login); });
}

}  // namespace keldan::test::torture
