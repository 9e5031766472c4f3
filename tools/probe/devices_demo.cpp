#include "devices_demo.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "devices.h"
#include "ptz_commands.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

constexpr uint32_t kUpgradeSteps = 20;

bool ptzPart(const AdapterApi& api, int64_t login) {
    const auto user = static_cast<uint64_t>(login);
    const int64_t panned = api.ptzControl(user, 0, kPtzPanRight, 0, 0, 6, 0, 0);
    api.ptzControl(user, 0, kPtzPanRight, 1, 0, 6, 0, 0);  // the end of the move
    api.ptzControl(user, 0, kPtzTiltUp, 0, 0, 2, 0, 0);
    const int64_t stored = api.ptzControl(user, 0, kPtzStorePreset, 0, 0, 4, 0, 0);
    say("SDK_PtzControl: pan right %s, preset 4 stored %s", describeResult(panned).c_str(),
        describeResult(stored).c_str());
    const bool listed = printPtzLists(api, login, 0);
    return panned == 0 && stored == 0 && listed;
}

// Searches the network, readdresses the camera that waits for its setup and looks for it at
// its new address.
bool discoveryPart(const AdapterApi& api, const SimControl& sim) {
    FoundDevices found;
    const int64_t search = broadcastSearch(api, found, [&] { sim.waitForSearches(); });

    SDK_MODIFY_IP_INFO moved{};
    {
        std::lock_guard<std::mutex> guard(found.lock);
        for (const SDK_SEARCH_DEVICE_INFO& device : found.devices) {
            if (std::strcmp(device.address, "10.20.0.77") == 0)
                std::memcpy(moved.deviceKey, device.deviceKey, sizeof moved.deviceKey);
        }
    }
    std::snprintf(moved.address, sizeof moved.address, "10.20.0.78");
    std::snprintf(moved.secondNetText, sizeof moved.secondNetText, "255.255.255.0");
    std::snprintf(moved.thirdNetText, sizeof moved.thirdNetText, "10.20.0.1");
    std::snprintf(moved.accountName, sizeof moved.accountName, "admin");
    std::snprintf(moved.accountPassword, sizeof moved.accountPassword, "%s",
                  findFleetDevice("porch")->password);
    const int64_t readdressed = api.modifyIp(0, &moved);
    std::memset(moved.accountPassword, 0, sizeof moved.accountPassword);
    say("SDK_ModifyIp %s: 10.20.0.77 -> 10.20.0.78: %s", moved.deviceKey,
        describeResult(readdressed).c_str());

    FoundDevices atNewAddress;
    searchAddresses(api, {"10.20.0.78"}, atNewAddress, [&] { sim.waitForSearches(); });
    return search > 0 && readdressed == 0 && atNewAddress.count() == 1;
}

// One upgrade from start to its end; true when it ended as `expected` (3 done, -1 failed).
bool upgrade(const AdapterApi& api, int64_t login, const char* file, int64_t expected) {
    const std::string path = writeFirmwareFile(file);
    int64_t stage = 0;
    runUpgrade(api, login, path, file, stage);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return stage == expected;
}

}  // namespace

bool runDevicesDemo(const AdapterApi& api, Fleet& fleet, int64_t login) {
    const bool ptz = ptzPart(api, login);

    fleet.add("porch");  // a camera on the network that nobody has logged in to yet
    const bool discovery = discoveryPart(api, fleet.sim());

    const SimControl& sim = fleet.sim();
    const int64_t device = sim.deviceOfLogin(login);
    const QXSIM_UPGRADE_SETTINGS paced{kUpgradeSteps, 40, 0};
    sim.setUpgradeSettings(device, &paced);
    const bool upgraded = upgrade(api, login, "qx-ipc-2.6.0.bin", 3);
    const QXSIM_UPGRADE_SETTINGS failing{kUpgradeSteps, 40, 12};
    sim.setUpgradeSettings(device, &failing);
    const bool failed = upgrade(api, login, "qx-ipc-2.7.0-beta.bin", -1);
    say("the second upgrade %s part-way, as the device was told to",
        failed ? "failed" : "did not fail");
    return ptz && discovery && upgraded && failed;
}

}  // namespace probe
