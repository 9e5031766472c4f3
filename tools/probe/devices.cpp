#include "devices.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "named.h"
#include "progress.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

constexpr int64_t kSearchKey = 71;

// Stages of SDK_UPGRADE_PROGRESS; any other is a failure.
constexpr CodeName kUpgradeStages[] = {{1, "sending"}, {2, "writing"}, {3, "done"}};

void onFound(int64_t, void* device, uint64_t user) {
    auto* found = reinterpret_cast<FoundDevices*>(user);
    SDK_BROADCAST_DEVICE_INFO info;
    std::memcpy(&info, device, sizeof info);
    std::lock_guard<std::mutex> guard(found->lock);
    found->devices.push_back(info.device);
}

void onFoundByAddress(void* device, uint64_t user) {
    auto* found = reinterpret_cast<FoundDevices*>(user);
    SDK_SEARCH_DEVICE_INFO info;
    std::memcpy(&info, device, sizeof info);
    std::lock_guard<std::mutex> guard(found->lock);
    found->devices.push_back(info);
}

// An upgrade's progress as its callback hears it.
struct UpgradeProgress {
    explicit UpgradeProgress(const std::string& label) : display(label) {}
    ProgressDisplay display;
    std::mutex lock;
    std::condition_variable ended;
    int64_t stage = 0;
    bool over = false;
};

void onProgress(int64_t kind, void* record, uint64_t user) {
    if (kind != SDK_KIND_UPGRADE_PROGRESS || !record) return;
    SDK_UPGRADE_PROGRESS report;
    std::memcpy(&report, record, sizeof report);
    auto* progress = reinterpret_cast<UpgradeProgress*>(user);
    std::lock_guard<std::mutex> guard(progress->lock);
    const bool over = report.value1 == 3 || report.value1 < 0;
    progress->display.show(report.value2, nameOfCode(kUpgradeStages, report.value1, "failed"),
                           over);
    if (over) {
        progress->stage = report.value1;
        progress->over = true;
        progress->ended.notify_all();
    }
}

}  // namespace

bool printPtzLists(const AdapterApi& api, int64_t login, int64_t channel) {
    const auto user = static_cast<uint64_t>(login);
    static SDK_PRESET_INFO presets;  // 75 KB: not on the stack
    const int64_t read = api.queryPresetPointInfo(user, channel, &presets);
    say("SDK_QueryPresetPointInfo: %s, %u presets", describeResult(read).c_str(),
        read == SDK_OK ? presets.count : 0);
    for (uint32_t i = 0; read == SDK_OK && i < presets.count && i < SDK_MAX_PRESETS; ++i)
        say("  preset %d %s", presets.presets[i].number, presets.presets[i].name);
    SDK_PATTERN_INFO patterns{};
    const int64_t patternsRead = api.queryPatternInfo(user, channel, &patterns);
    say("SDK_QueryPatternInfo: %s, %u patterns", describeResult(patternsRead).c_str(),
        patterns.count);
    for (uint32_t i = 0; i < patterns.count && i < SDK_MAX_PATTERNS; ++i) {
        if (patterns.patterns[i].flag) say("  pattern %u %s", i + 1, patterns.patterns[i].name);
    }
    static SDK_LOOP_INFO loops;
    const int64_t loopsRead = api.queryLoopInfo(user, channel, &loops);
    say("SDK_QueryLoopInfo: %s, %u tours", describeResult(loopsRead).c_str(),
        loopsRead == SDK_OK ? loops.count : 0);
    for (uint32_t i = 0; loopsRead == SDK_OK && i < loops.count && i < SDK_MAX_LOOPS; ++i)
        say("  tour %d %s, %d points", loops.loops[i].number, loops.loops[i].name,
            loops.loops[i].pointCount);
    return read == SDK_OK && patternsRead == SDK_OK && loopsRead == SDK_OK;
}

size_t FoundDevices::count() {
    std::lock_guard<std::mutex> guard(lock);
    return devices.size();
}

void FoundDevices::print() {
    std::lock_guard<std::mutex> guard(lock);
    for (const SDK_SEARCH_DEVICE_INFO& device : devices)
        say("  %-12s %-8s %s", device.address, device.deviceType, device.serial);
}

int64_t broadcastSearch(const AdapterApi& api, FoundDevices& found,
                        const std::function<void()>& wait) {
    const int64_t search =
        api.startSearchDevices(kSearchKey, 0, &onFound, reinterpret_cast<uint64_t>(&found));
    if (search > 0) wait();
    say("SDK_StartSearchDevicesEx: %s, %llu devices found", describeResult(search).c_str(),
        static_cast<unsigned long long>(found.count()));
    found.print();
    if (search > 0)
        say("SDK_StopSearchDevices: %s",
            describeResult(api.stopSearchDevices(kSearchKey, static_cast<uint64_t>(search)))
                .c_str());
    return search;
}

int64_t searchAddresses(const AdapterApi& api, const std::vector<std::string>& addresses,
                        FoundDevices& found, const std::function<void()>& wait) {
    static SDK_SEARCH_IP_LIST list;  // 16 KB
    list = SDK_SEARCH_IP_LIST{};
    std::string shown;
    for (const std::string& address : addresses) {
        if (list.count == SDK_MAX_SEARCH_ADDRESSES) break;
        std::snprintf(list.addresses[list.count++], sizeof list.addresses[0], "%s",
                      address.c_str());
        shown += (shown.empty() ? "" : ", ") + address;
    }
    const int64_t asked = api.searchDevicesByIPs(&list, &onFoundByAddress,
                                                 reinterpret_cast<uint64_t>(&found), 0, 1000);
    if (asked == SDK_OK) wait();
    say("SDK_SearchDevicesByIPs %s: %s, %llu found", shown.c_str(), describeResult(asked).c_str(),
        static_cast<unsigned long long>(found.count()));
    found.print();
    return asked;
}

std::string writeFirmwareFile(const char* name) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream file(path, std::ios::binary);
    const std::string image(256 * 1024, '\x7E');
    file.write(image.data(), static_cast<std::streamsize>(image.size()));
    return path.string();
}

int64_t runUpgrade(const AdapterApi& api, int64_t login, const std::string& path,
                   const std::string& label, int64_t& stage, int64_t limitSeconds) {
    UpgradeProgress progress("upgrade");
    const int64_t handle =
        api.startUpgrade(static_cast<uint64_t>(login), 23, path.c_str(),
                         static_cast<int64_t>(reinterpret_cast<uintptr_t>(&progress)), &onProgress);
    say("SDK_StartUpgrade %s: %s", label.c_str(), describeResult(handle).c_str());
    stage = 0;
    if (handle <= 0) return handle;
    {
        std::unique_lock<std::mutex> guard(progress.lock);
        progress.ended.wait_for(guard, std::chrono::seconds(limitSeconds),
                                [&] { return progress.over; });
        stage = progress.stage;
    }
    say("SDK_StopUpgrade: %s", describeResult(api.stopUpgrade(handle)).c_str());
    return handle;
}

}  // namespace probe
