// Torture scenarios of PTZ control, maintenance and device discovery.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pokes.h"
#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

constexpr int64_t kPtzChannel = 1;
constexpr uint64_t kUpgradeTag = 0x5EED;
constexpr int64_t kSearchKey = 61;

// A firmware file in the temporary folder, removed when it goes.
class FirmwareFile {
  public:
    explicit FirmwareFile(const char* name)
        : path_((std::filesystem::temp_directory_path() / name).string()) {
        std::ofstream(path_, std::ios::binary) << std::string(2048, 'F');
    }
    ~FirmwareFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    FirmwareFile(const FirmwareFile&) = delete;
    FirmwareFile& operator=(const FirmwareFile&) = delete;
    const char* path() const { return path_.c_str(); }

  private:
    std::string path_;
};

// The search callbacks have shapes of their own: they reach the job's recorder as messages
// whose kind no record goes with, after the whole record has been read (a record cut short
// would show under the sanitizers).
constexpr int64_t kAnswerKind = 1000;

void onBroadcastAnswer(int64_t, void* device, uint64_t user) {
    SDK_BROADCAST_DEVICE_INFO answer;
    std::memcpy(&answer, device, sizeof answer);
    HostRecorder::onMessage(kAnswerKind, &answer, user);
}

void onAddressAnswer(void* device, uint64_t user) {
    SDK_SEARCH_DEVICE_INFO answer;
    std::memcpy(&answer, device, sizeof answer);
    HostRecorder::onMessage(kAnswerKind, &answer, user);
}

// The device key a device answers searches with.
std::string deviceKeyOf(int64_t device) {
    QXNETSDK_SEARCH_DEVICE answer{};
    QXSIM_GetSearchAnswer(device, &answer);
    return std::string(answer.deviceKey, strnlen(answer.deviceKey, sizeof answer.deviceKey));
}

}  // namespace

void ptz(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.5.0.1");
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    const auto unsignedLogin = static_cast<uint64_t>(login);
    struct Command {
        int32_t command;
        uint8_t stop;
        int64_t param2;
    };
    // Tilt up and its stop, a preset stored and gone to (the extended call), a pattern
    // recorded, a loop point added and the loop run.
    constexpr Command kCommands[] = {{1, 0, 2},  {1, 1, 2},  {15, 0, 4}, {16, 0, 4},
                                     {19, 0, 2}, {19, 1, 2}, {20, 0, 1}, {49, 0, 1}};
    for (const Command& command : kCommands) {
        run.call("SDK_PtzControl", {}, [&] {
            return SDK_PtzControl(unsignedLogin, kPtzChannel, command.command, command.stop, 0,
                                  command.param2, 0, 0);
        });
    }
    auto presets = std::make_unique<SDK_PRESET_INFO>();
    run.call("SDK_QueryPresetPointInfo", {},
             [&] { return SDK_QueryPresetPointInfo(unsignedLogin, kPtzChannel, presets.get()); });
    auto patterns = std::make_unique<SDK_PATTERN_INFO>();
    run.call("SDK_QueryPatternInfo", {},
             [&] { return SDK_QueryPatternInfo(unsignedLogin, kPtzChannel, patterns.get()); });
    auto loops = std::make_unique<SDK_LOOP_INFO>();
    run.call("SDK_QueryLoopInfo", {},
             [&] { return SDK_QueryLoopInfo(unsignedLogin, kPtzChannel, loops.get()); });
    run.call("SDK_ElectronicFocusControl", {},
             [&] { return SDK_ElectronicFocusControl(unsignedLogin, kPtzChannel, 0, 250, 99); });
    run.call("SDK_ElectronicFocusControl", {},
             [&] { return SDK_ElectronicFocusControl(unsignedLogin, kPtzChannel, 1, 0, 0); });
    SDK_FOCUS_STATUS focus{};
    run.call("SDK_ElectronicFocusStatus", {},
             [&] { return SDK_ElectronicFocusStatus(unsignedLogin, kPtzChannel, &focus); });
    logout(run, login);
}

void maintenance(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.5.0.2");
    const int64_t device = addDevice(camera);
    const QXSIM_UPGRADE_SETTINGS stepped{10, 0, 0};  // reports only when stepped
    QXSIM_SetUpgradeSettings(device, &stepped);
    const FirmwareFile firmware("keldan-torture-firmware-2.1.bin");
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    const auto unsignedLogin = static_cast<uint64_t>(login);
    const auto startUpgrade = [&](HostRecorder& progress) {
        return run.call("SDK_StartUpgrade", {}, [&] {
            return SDK_StartUpgrade(unsignedLogin, kUpgradeTag, firmware.path(),
                                    static_cast<int64_t>(progress.user()), progress.callback());
        });
    };
    HostRecorder& progress = run.host("upgrade");
    const int64_t upgrade = startUpgrade(progress);
    if (upgrade > 0) {
        QXSIM_StepUpgrade(upgrade, 3, 1);
        // The reports go on when the library refuses the stop.
        if (run.call("SDK_StopUpgrade", {}, [&] { return SDK_StopUpgrade(upgrade); }) == SDK_OK)
            run.stopped("upgrade", [upgrade] {
                QXSIM_ReportUpgrade(upgrade, QXNETSDK_UPGRADE_WRITING, 70, 1);
                lateUpgradeReport(upgrade);
            });
    }
    // A second upgrade reports on until the cleanup ends it.
    HostRecorder& second = run.host("second upgrade");
    if (const int64_t open = startUpgrade(second); open > 0) QXSIM_StepUpgrade(open, 2, 1);

    run.call("SDK_RebootDev", {}, [&] { return SDK_RebootDev(unsignedLogin); });
    QXSIM_SyncLibraryThread();  // the disconnect notices of the reboot are out
    run.call("SDK_ResetSystem", {}, [&] { return SDK_ResetSystem(unsignedLogin); });
    run.call("SDK_RestoreDefault", {}, [&] { return SDK_RestoreDefault(unsignedLogin); });
    SDK_PASSWORD_CHANGE change{};
    std::memcpy(change.userName, camera.userName, sizeof camera.userName);
    std::memcpy(change.password, camera.password, sizeof camera.password);
    setText(change.newPassword, "Torture-Pass-2");
    run.call("SDK_ModifyPsw", {}, [&] { return SDK_ModifyPsw(unsignedLogin, &change); });
    logout(run, login);
}

void discovery(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.5.0.3");
    const int64_t found = addDevice(camera);
    const QXSIM_DEVICE fresh = simDevice("10.5.0.4");
    const int64_t blank = addDevice(fresh);
    QXSIM_SetAccountInitialised(blank, 0, 2);
    // The search ports are set without looking at the result.
    constexpr const char* kSearchPorts = "QXNETSDK_SetDeviceSearchParam";

    HostRecorder& broadcast = run.host("broadcast search");
    const auto startSearch = [&](int64_t key, HostRecorder& answers) {
        const int64_t search = run.call("SDK_StartSearchDevicesEx", {kSearchPorts}, [&] {
            return SDK_StartSearchDevicesEx(key, 0, &onBroadcastAnswer, answers.user());
        });
        QXSIM_WaitForSearches();
        return search;
    };
    if (const int64_t search = startSearch(kSearchKey, broadcast); search > 0) {
        // The search goes on when the library refuses the stop.
        if (run.call("SDK_StopSearchDevices", {}, [&] {
                return SDK_StopSearchDevices(kSearchKey, static_cast<uint64_t>(search));
            }) == SDK_OK)
            run.stopped("broadcast search", [search] {
                QXSIM_RepeatSearch(search, 1);
                lateSearchAnswer(search);
            });
    }
    // A second search answers on until the cleanup ends it.
    startSearch(kSearchKey + 1, run.host("second broadcast search"));

    auto addresses = std::make_unique<SDK_SEARCH_IP_LIST>();
    addresses->count = 2;
    setText(addresses->addresses[0], camera.address);
    setText(addresses->addresses[1], fresh.address);
    HostRecorder& listed = run.host("address search");
    run.call("SDK_SearchDevicesByIPs", {kSearchPorts}, [&] {
        return SDK_SearchDevicesByIPs(addresses.get(), &onAddressAnswer, listed.user(), 0, 1000);
    });
    QXSIM_WaitForSearches();

    SDK_MODIFY_IP_INFO readdress{};
    setText(readdress.address, "10.5.0.13");
    setText(readdress.secondNetText, "255.255.255.0");
    setText(readdress.thirdNetText, "10.5.0.254");
    setText(readdress.deviceKey, deviceKeyOf(found).c_str());
    std::memcpy(readdress.accountName, camera.userName, sizeof camera.userName);
    std::memcpy(readdress.accountPassword, camera.password, sizeof camera.password);
    run.call("SDK_ModifyIp", {}, [&] { return SDK_ModifyIp(0, &readdress); });

    SDK_INIT_ACCOUNT_INFO account{};
    setText(account.deviceKey, deviceKeyOf(blank).c_str());
    setText(account.password, "First-Pass-1");
    setText(account.contact, "ops@example.org");
    account.initMode = 2;
    run.call("SDK_InitDevAccount", {}, [&] { return SDK_InitDevAccount(0, &account); });
}

}  // namespace keldan::test::torture
