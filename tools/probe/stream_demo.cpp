/*
 * Plays a whole device session against the simulator: it starts an event server, registers a
 * device whose address points at that server, logs in through the adapter and hands the login to
 * the event demo. The event demo gets a callback that raises the table's events. The server has to
 * be running before the address can be built, and it is stopped after the event demo returns.
 */
#include "stream_demo.h"

#include <cstdio>
#include <string>

#include "event_demo.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

// Shared by the event server, the simulated device and the login, so that the three agree.
constexpr const char* kPassword = "Bins-2209";

struct WasteBinEvent {
    const char* code;
    int32_t channel;
    uint32_t pictureWidth;  // width and height: multiples of 8
    uint32_t pictureHeight;
};

constexpr WasteBinEvent kEvents[] = {
    {"TrashGarbagebin", 1, 320, 240},
    {"TrashGarbage", 1, 240, 176},
    {"TrashOverflow", 2, 320, 240},
    {"TrashOverflow", 1, 160, 120},
};

// Waits up to 5 seconds for one connected stream before raising anything, and raises nothing if
// none connects.
void raiseEvents(const SimControl& sim, int64_t server) {
    // The adapter's stream connects on its own thread once listening has started.
    if (!sim.eventServerWaitForStreams(server, 1, 5000)) {
        say("  (the adapter's event stream did not connect in 5 s)");
        return;
    }
    int32_t index = 1;
    for (const WasteBinEvent& bin : kEvents) {
        QXSIM_STREAM_EVENT event{};
        std::snprintf(event.code, sizeof event.code, "%s", bin.code);
        event.action = QXSIM_ACTION_START;
        event.channel = bin.channel;
        event.index = index++;
        // Events lie one minute apart: index 1 gives 1798000060, index 4 gives 1798000240.
        event.utc = 1798000000 + 60 * event.index;
        event.pictureWidth = bin.pictureWidth;
        event.pictureHeight = bin.pictureHeight;
        // Shades run 60, 120, 180, 240. A fifth event would give 300, which wraps to 44 in eight
        // bits.
        event.pictureShade = static_cast<uint8_t>(60 * event.index);
        if (sim.eventServerRaise(server, &event) != 1) say("  (event %d not sent)", event.index);
    }
}

}  // namespace

bool runStreamDemo(const AdapterApi& api, const SimControl& sim, int64_t hostDeviceId) {
    QXSIM_EVENT_SERVER options{};
    std::snprintf(options.userName, sizeof options.userName, "admin");
    std::snprintf(options.password, sizeof options.password, "%s", kPassword);
    options.flags = QXSIM_HTTP_BOUNDARY_DASHES;
    options.writeMode = QXSIM_WRITE_RANDOM;  // the network cuts the parts anywhere
    options.maxRandomWrite = 700;
    options.heartbeatMs = 200;
    const int64_t server = sim.startEventServer(&options);
    if (server == 0) {
        say("waste-bin device: its web interface did not start");
        return false;
    }
    QXSIM_DEVICE bin{};
    // The web port is known only once the server runs, so it travels inside the address text,
    // apart from the login port below.
    std::snprintf(bin.address, sizeof bin.address, "127.0.0.1:%u", sim.eventServerPort(server));
    bin.port = 37777;
    std::snprintf(bin.userName, sizeof bin.userName, "admin");
    std::snprintf(bin.password, sizeof bin.password, "%s", kPassword);
    bin.deviceType = 20;
    bin.channels = 2;
    std::snprintf(bin.serial, sizeof bin.serial, "QX-WB-2002-000512");
    sim.addDevice(&bin);

    SDK_LOGIN_INFO info{};
    info.port = bin.port;
    std::snprintf(info.address, sizeof info.address, "%s", bin.address);
    std::snprintf(info.userName, sizeof info.userName, "admin");
    std::snprintf(info.password, sizeof info.password, "%s", kPassword);
    SDK_LOGIN_DEVICE device{};
    const int64_t login = api.login(hostDeviceId, &info, &device);
    say("SDK_Login waste-bin device %s (type 20, events over HTTP with digest "
        "authentication): %s",
        bin.address, describeResult(login).c_str());
    if (login > 0) {
        EventDemoPlan plan;
        plan.folder = "keldan-demo-waste-bins";
        // One picture set per table row, four here; it follows the table when rows are added.
        plan.pictureSets = static_cast<int>(std::size(kEvents));
        // Captures by reference, which holds because the server number and the control API outlive
        // the plan.
        plan.produce = [&](bool on) {
            if (on) raiseEvents(sim, server);
        };
        runEventDemo(api, login, plan);
    }
    // Reached after a failed login too, so the server does not stay behind.
    sim.stopEventServer(server);
    return login > 0;
}

}  // namespace probe
