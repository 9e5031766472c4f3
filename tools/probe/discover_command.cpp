// keldan-probe discover: the devices that answer a search of the network.
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command.h"
#include "devices.h"
#include "session.h"

namespace probe {

namespace {

std::vector<std::string> addressesOf(const std::string& list) {
    std::vector<std::string> addresses;
    std::stringstream words(list);
    for (std::string address; std::getline(words, address, ',');)
        if (!address.empty()) addresses.push_back(address);
    if (addresses.empty()) throw UsageError("--ip needs addresses, separated by commas");
    return addresses;
}

int runDiscover(const CommandLine& line) {
    const int64_t seconds = line.number("--seconds", 3, 1, 600);
    std::vector<std::string> addresses;
    if (const auto list = line.text("--ip")) addresses = addressesOf(*list);
    if (line.address) addresses.push_back(*line.address);

    SessionPlan plan;
    plan.needsFleet = false;  // a broadcast search needs no device to log in to
    auto session = Session::start(line, plan);
    if (!session) return kExitRefused;
    // The fleet's answers are in once the stand-in says so; real devices get some seconds.
    const SimControl* sim = session->sim();
    const auto wait = [&] {
        if (sim) {
            sim->waitForSearches();
        } else {
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
        }
    };
    FoundDevices found;
    if (addresses.empty()) {
        const int64_t search = broadcastSearch(session->api(), found, wait);
        return search > 0 ? kExitOk : refused("SDK_StartSearchDevicesEx", search);
    }
    const int64_t asked = searchAddresses(session->api(), addresses, found, wait);
    return asked == SDK_OK ? kExitOk : refused("SDK_SearchDevicesByIPs", asked);
}

}  // namespace

const Command& discoverCommand() {
    static const Command command{
        "discover",
        "",
        "search the network and print each device that answers",
        "A broadcast search (SDK_StartSearchDevicesEx, stopped with SDK_StopSearchDevices),\n"
        "or with --ip (or --address) a search of those addresses (SDK_SearchDevicesByIPs).\n"
        "Each device found is printed with its address, type and serial. No login is needed.\n"
        "On the simulated fleet every device answers, logged in or not.\n",
        {
            {"--ip", "A[,B...]", "search these addresses instead of the whole network"},
            {"--seconds", "N", "how long to wait for answers off the fleet (default 3)"},
        },
        nullptr,
        &runDiscover,
    };
    return command;
}

}  // namespace probe
