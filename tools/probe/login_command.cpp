// keldan-probe login: logs a device in, prints what it reports, and logs it out.
#include "attached_devices.h"
#include "command.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

int runLogin(const CommandLine& line) {
    SessionPlan plan;
    plan.announce = true;
    auto session = Session::startLoggedIn(line, loginCommand().device, plan);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    if (isRecorder(target.device.deviceType)) {
        const int64_t listed = listAttached(session->api(), target.login);
        if (listed != SDK_OK) return refused("SDK_SVR_GetRemoteDeviceInfo", listed);
    }
    const int64_t loggedOut = session->logout();
    say("SDK_Logout: %s", describeResult(loggedOut).c_str());
    return loggedOut == SDK_OK ? kExitOk : kExitRefused;
}

}  // namespace

const Command& loginCommand() {
    static const Command command{
        "login",
        "",
        "log a device in, print what it reports, log it out",
        "Prints how many of the adapter's exports the probe found, then SDK_Login's result\n"
        "and what the device reported (serial, type, channels, alarm inputs); a recorder's\n"
        "attached cameras with their web ports. Exit code 1 when the login is refused, with\n"
        "the result code and its text (a wrong password gives -9932).\n",
        {},
        "camera",
        &runLogin,
    };
    return command;
}

}  // namespace probe
