#include "demo_events.h"

#include <filesystem>
#include <string>

#include "event_follower.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

constexpr int kEventsShown = 5;
constexpr int kStatesShown = 6;

// Follows the events of `login` into the demo's own `folder`, then logs the device out, after
// which none of its callbacks can run.
void followAndLogOut(const AdapterApi& api, int64_t login, EventPlan plan, const char* folder) {
    plan.folder = std::filesystem::temp_directory_path() / folder;
    plan.clearFolder = true;
    plan.eventsShown = kEventsShown;
    plan.statesShown = kStatesShown;
    EventFollower follower(plan);
    follower.follow(api, login);
    // Motion messages still on their way find no callback once the login has gone.
    say("SDK_Logout: %s", describeResult(api.logout(login)).c_str());
    follower.printCounts();
}

}  // namespace

bool runCameraEventsDemo(const AdapterApi& api, Fleet& fleet, int64_t hostDeviceId,
                         const char* name, const char* folder) {
    const FleetDevice& camera = *findFleetDevice(name);
    const QXSIM_DEVICE& description = *fleet.description(name);
    SDK_LOGIN_DEVICE device{};
    const SDK_LOGIN_INFO info =
        loginInfo(description.port, description.address, "admin", description.password);
    const int64_t login = api.login(hostDeviceId, &info, &device);
    say("SDK_Login %s %s:%u: %s", camera.label, description.address, description.port,
        describeResult(login).c_str());
    if (login <= 0) return false;
    printDevice(device);
    EventPlan plan;
    plan.pictureSets = kEventsShown;
    plan.states = kStatesShown;
    plan.produce = [&](bool on) { fleet.produceEvents(name, on, 0); };
    followAndLogOut(api, login, plan, folder);
    return true;
}

bool runWasteBinDemo(const AdapterApi& api, Fleet& fleet, int64_t hostDeviceId) {
    constexpr int kEvents = 4;
    if (fleet.add("waste-bin") == 0) {
        say("waste-bin device: its web interface did not start");
        return false;
    }
    const QXSIM_DEVICE& bin = *fleet.description("waste-bin");
    const SDK_LOGIN_INFO info = loginInfo(bin.port, bin.address, "admin", bin.password);
    SDK_LOGIN_DEVICE device{};
    const int64_t login = api.login(hostDeviceId, &info, &device);
    say("SDK_Login waste-bin device %s (type 20, events over HTTP with digest "
        "authentication): %s",
        bin.address, describeResult(login).c_str());
    if (login <= 0) return false;
    EventPlan plan;
    plan.pictureSets = kEvents;
    plan.produce = [&](bool on) { fleet.produceEvents("waste-bin", on, kEvents); };
    followAndLogOut(api, login, plan, "keldan-demo-waste-bins");
    return true;
}

}  // namespace probe
