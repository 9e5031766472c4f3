#include "devices_demo.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

// Host commands of SDK_PtzControl used here.
constexpr int32_t kTiltUp = 1;
constexpr int32_t kPanRight = 4;
constexpr int32_t kStorePreset = 15;

constexpr int64_t kSearchKey = 71;
constexpr uint32_t kUpgradeSteps = 20;

const char* stageName(int64_t stage) {
    switch (stage) {
        case 1:
            return "sending";
        case 2:
            return "writing";
        case 3:
            return "done";
        default:
            return "failed";
    }
}

// What the search callbacks collected.
struct Found {
    std::mutex lock;
    std::vector<SDK_SEARCH_DEVICE_INFO> devices;
};

void onFound(int64_t, void* device, uint64_t user) {
    auto* found = reinterpret_cast<Found*>(user);
    SDK_BROADCAST_DEVICE_INFO info;
    std::memcpy(&info, device, sizeof info);
    std::lock_guard<std::mutex> guard(found->lock);
    found->devices.push_back(info.device);
}

void onFoundByAddress(void* device, uint64_t user) {
    auto* found = reinterpret_cast<Found*>(user);
    SDK_SEARCH_DEVICE_INFO info;
    std::memcpy(&info, device, sizeof info);
    std::lock_guard<std::mutex> guard(found->lock);
    found->devices.push_back(info);
}

unsigned long long countOf(Found& found) {
    std::lock_guard<std::mutex> guard(found.lock);
    return found.devices.size();
}

void printDevices(Found& found) {
    std::lock_guard<std::mutex> guard(found.lock);
    for (const SDK_SEARCH_DEVICE_INFO& device : found.devices)
        say("  %-12s %-8s %s", device.address, device.deviceType, device.serial);
}

// An upgrade's progress as the callback hears it: a bar redrawn in place on a terminal, a line
// per tenth otherwise.
struct Progress {
    bool terminal = false;
    std::mutex lock;
    std::condition_variable ended;
    int64_t stage = 0;
    int64_t percent = 0;
    int64_t printedTenth = -1;
    bool over = false;
};

void onProgress(int64_t kind, void* record, uint64_t user) {
    if (kind != SDK_KIND_UPGRADE_PROGRESS || !record) return;
    SDK_UPGRADE_PROGRESS report;
    std::memcpy(&report, record, sizeof report);
    auto* progress = reinterpret_cast<Progress*>(user);
    std::lock_guard<std::mutex> guard(progress->lock);
    progress->stage = report.value1;
    progress->percent = report.value2;
    const bool over = report.value1 == 3 || report.value1 < 0;
    if (progress->terminal) {
        const int filled = static_cast<int>(report.value2 / 5);
        std::printf("\r  [%-20.*s] %3lld%% %-8s", filled, "####################",
                    static_cast<long long>(report.value2), stageName(report.value1));
        if (over) std::printf("\n");
        std::fflush(stdout);
    } else if (over || report.value2 / 10 != progress->printedTenth) {
        progress->printedTenth = report.value2 / 10;
        say("  upgrade %3lld%% %s", static_cast<long long>(report.value2),
            stageName(report.value1));
    }
    if (over) {
        progress->over = true;
        progress->ended.notify_all();
    }
}

std::string firmwareFile(const char* name) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream file(path, std::ios::binary);
    const std::string image(256 * 1024, '\x7E');
    file.write(image.data(), static_cast<std::streamsize>(image.size()));
    return path.string();
}

// One upgrade from start to its end; true when it ended as `expected` (3 done, -1 failed).
bool upgrade(const AdapterApi& api, int64_t login, const char* file, int64_t expected) {
    const std::string path = firmwareFile(file);
    Progress progress;
    progress.terminal = keldan::platform::standardOutputIsTerminal();
    const int64_t handle =
        api.startUpgrade(login, 23, path.c_str(),
                         static_cast<int64_t>(reinterpret_cast<uintptr_t>(&progress)), &onProgress);
    say("SDK_StartUpgrade %s: %s", file, describeResult(handle).c_str());
    bool ended = false;
    if (handle > 0) {
        std::unique_lock<std::mutex> guard(progress.lock);
        ended =
            progress.ended.wait_for(guard, std::chrono::seconds(20), [&] { return progress.over; });
    }
    if (handle > 0) say("SDK_StopUpgrade: %s", describeResult(api.stopUpgrade(handle)).c_str());
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return ended && progress.stage == expected;
}

bool ptzPart(const AdapterApi& api, int64_t login) {
    const int64_t panned = api.ptzControl(login, 0, kPanRight, 0, 0, 6, 0, 0);
    api.ptzControl(login, 0, kPanRight, 1, 0, 6, 0, 0);  // the end of the move
    api.ptzControl(login, 0, kTiltUp, 0, 0, 2, 0, 0);
    const int64_t stored = api.ptzControl(login, 0, kStorePreset, 0, 0, 4, 0, 0);
    say("SDK_PtzControl: pan right %s, preset 4 stored %s", describeResult(panned).c_str(),
        describeResult(stored).c_str());
    static SDK_PRESET_INFO presets;
    const int64_t read = api.queryPresetPointInfo(login, 0, &presets);
    say("SDK_QueryPresetPointInfo: %s, %u presets", describeResult(read).c_str(), presets.count);
    for (uint32_t i = 0; i < presets.count; ++i)
        say("  preset %d %s", presets.presets[i].number, presets.presets[i].name);
    SDK_PATTERN_INFO patterns{};
    const int64_t patternsRead = api.queryPatternInfo(login, 0, &patterns);
    say("SDK_QueryPatternInfo: %s, %u patterns", describeResult(patternsRead).c_str(),
        patterns.count);
    for (uint32_t i = 0; i < patterns.count; ++i) {
        if (patterns.patterns[i].flag) say("  pattern %u %s", i + 1, patterns.patterns[i].name);
    }
    static SDK_LOOP_INFO loops;
    const int64_t loopsRead = api.queryLoopInfo(login, 0, &loops);
    say("SDK_QueryLoopInfo: %s, %u tours", describeResult(loopsRead).c_str(), loops.count);
    for (uint32_t i = 0; i < loops.count; ++i)
        say("  tour %d %s, %d points", loops.loops[i].number, loops.loops[i].name,
            loops.loops[i].pointCount);
    return panned == 0 && stored == 0 && read == 0 && patternsRead == 0 && loopsRead == 0;
}

// Searches the network, readdresses the camera that waits for its setup and looks for it at
// its new address.
bool discoveryPart(const AdapterApi& api, const SimControl& sim) {
    Found found;
    const int64_t search =
        api.startSearchDevices(kSearchKey, 0, &onFound, reinterpret_cast<uint64_t>(&found));
    sim.waitForSearches();
    say("SDK_StartSearchDevicesEx: %s, %llu devices found", describeResult(search).c_str(),
        countOf(found));
    printDevices(found);
    say("SDK_StopSearchDevices: %s",
        describeResult(api.stopSearchDevices(kSearchKey, static_cast<uint64_t>(search))).c_str());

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
    std::snprintf(moved.accountPassword, sizeof moved.accountPassword, "Porch-1184");
    const int64_t readdressed = api.modifyIp(0, &moved);
    say("SDK_ModifyIp %s: 10.20.0.77 -> 10.20.0.78: %s", moved.deviceKey,
        describeResult(readdressed).c_str());

    Found atNewAddress;
    static SDK_SEARCH_IP_LIST list;
    list.count = 1;
    std::snprintf(list.addresses[0], sizeof list.addresses[0], "10.20.0.78");
    const int64_t asked = api.searchDevicesByIPs(
        &list, &onFoundByAddress, reinterpret_cast<uint64_t>(&atNewAddress), 0, 1000);
    sim.waitForSearches();
    say("SDK_SearchDevicesByIPs 10.20.0.78: %s, %llu found", describeResult(asked).c_str(),
        countOf(atNewAddress));
    printDevices(atNewAddress);
    return search > 0 && readdressed == 0 && countOf(atNewAddress) == 1;
}

}  // namespace

bool runDevicesDemo(const AdapterApi& api, const SimControl& sim, int64_t login) {
    const bool ptz = ptzPart(api, login);

    // A camera on the network that nobody has logged in to yet.
    QXSIM_DEVICE fresh{};
    std::snprintf(fresh.address, sizeof fresh.address, "10.20.0.77");
    fresh.port = 8000;
    std::snprintf(fresh.userName, sizeof fresh.userName, "admin");
    std::snprintf(fresh.password, sizeof fresh.password, "Porch-1184");
    fresh.deviceType = 20;
    fresh.channels = 1;
    std::snprintf(fresh.serial, sizeof fresh.serial, "QX-IPC-2641-000390");
    sim.addDevice(&fresh);
    const bool discovery = discoveryPart(api, sim);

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
