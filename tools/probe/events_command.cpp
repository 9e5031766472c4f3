// keldan-probe events: a device's intelligent events and alarm states as they arrive, their
// pictures written as .jpg files.
#include <optional>
#include <string>

#include "command.h"
#include "event_follower.h"
#include "output_paths.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

int runEvents(const CommandLine& line) {
    const bool simulated = !line.address;
    const int count = static_cast<int>(line.number("--count", 5, 1, 100000));
    const int64_t seconds = line.number("--seconds", simulated ? 10 : 30, 1, 86400);
    const std::string device = line.device.value_or(eventsCommand().device);
    if (simulated && findFleetDevice(device) && !Fleet::raisesEvents(*findFleetDevice(device)))
        throw UsageError("the simulated " + device +
                         " raises no events: try --device traffic, analysis or waste-bin");

    EventPlan plan;
    plan.folder = outputPath(line, "keldan-events");
    plan.pictures = !line.flag("--no-pictures");
    plan.events = count;
    plan.limit = std::chrono::seconds(seconds);
    std::optional<EventFollower> follower;  // outlives the session, whose logout ends its calls
    auto session = Session::startLoggedIn(line, eventsCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    Fleet* fleet = session->fleet();
    if (fleet)
        plan.produce = [fleet, device, count](bool on) { fleet->produceEvents(device, on, count); };
    follower.emplace(plan);
    const int64_t listening = follower->follow(session->api(), target.login);
    session->logout();
    if (listening != SDK_OK) return refused("SDK_StartIvaListen", listening);
    follower->printCounts();
    if (fleet && !follower->enough())
        return failed("fewer than " + std::to_string(count) + " events in " +
                      std::to_string(seconds) + " s");
    return kExitOk;
}

}  // namespace

const Command& eventsCommand() {
    static const Command command{
        "events",
        "",
        "print events as they arrive, their pictures written as .jpg",
        "Registers a message callback (SDK_SetMessCallback) and listens (SDK_StartIvaListen):\n"
        "each event (kind 20) is printed with its decoded details, each alarm state (kind 6)\n"
        "as it changes, and each picture (kind 21) is written as <event>-<n>-role<r>.jpg into\n"
        "the --output folder. It stops after --count events or --seconds. On the simulated\n"
        "fleet the device is made to raise events: the traffic camera vehicles, the analysis\n"
        "camera tracked objects, the waste-bin device its events over HTTP. Exit code 1 when\n"
        "listening is refused, or on the fleet when fewer than --count events came.\n",
        {
            {"--output", "DIR",
             "the pictures' folder (default keldan-events in the temporary\n"
             "folder)"},
            {"--count", "N", "stop after N events (default 5)"},
            {"--seconds", "N", "stop after N seconds (default 10 on the fleet, else 30)"},
            {"--no-pictures", nullptr, "listen without pictures"},
        },
        "traffic",
        &runEvents,
    };
    return command;
}

}  // namespace probe
