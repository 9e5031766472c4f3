// Torture scenarios of each configuration family: every value read, then written back.
#include <cstring>
#include <memory>
#include <vector>

#include "config_fixture.h"
#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

constexpr uint64_t kWait = 1500;
// The writes of the configuration families; a write function reports success when one took.
constexpr const char* kWrites[] = {"QXNETSDK_SetConfig",
                                   "QXNETSDK_SetNewDevConfig",
                                   "QXNETSDK_SetDevConfig",
                                   "QXNETSDK_SetPrivacyMasking",
                                   "QXNETSDK_SetPrivacyMaskingEnable",
                                   "QXNETSDK_DeletePrivacyMasking"};

// Logs in a camera (or, with a device type, another device) for a configuration scenario.
int64_t configLogin(Run& run, const char* address, uint8_t deviceType = 1) {
    const QXSIM_DEVICE device = simDevice(address, 8000, deviceType);
    addDevice(device);
    return loginWithMessages(run, device);
}

// Logs a camera in, reads a family's record and, when that worked, writes it back:
// `read(login, record)` and `write(login, record)` run as the steps. Then logs out.
template <class Record, class Read, class Write>
void readAndWriteBack(Run& run, const char* address, Read read, Write write) {
    const int64_t login = configLogin(run, address);
    if (login == 0) return;
    auto record = std::make_unique<Record>();
    if (read(login, *record) == SDK_OK) write(login, *record);
    logout(run, login);
}

struct FamilyNames {
    const char* get;
    const char* set;
};

// A family whose read succeeds when the device answered one of its calls and whose write
// succeeds when one write took: read, then written back.
template <class Record, class Get, class Set>
void readAnyAndWriteBack(Run& run, const char* address, FamilyNames names, Get get, Set set) {
    readAndWriteBack<Record>(
        run, address,
        [&](int64_t login, Record& config) {
            return run.callNeedingOne(names.get, {"*"}, [&] {
                return get(static_cast<uint64_t>(login), 0, &config, kWait);
            });
        },
        [&](int64_t login, const Record& config) {
            run.callNeedingOne(names.set, {kWrites[0], kWrites[1], kWrites[2], kWrites[3]}, [&] {
                return set(static_cast<uint64_t>(login), 0, &config, kWait);
            });
        });
}

}  // namespace

void cameraConfig(Run& run) {
    readAnyAndWriteBack<SDK_CAMERA_CONFIG>(run, "10.4.0.1",
                                           {"SDK_GetCameraConfig", "SDK_SetCameraConfig"},
                                           &SDK_GetCameraConfig, &SDK_SetCameraConfig);
}

void streamConfig(Run& run) {
    readAnyAndWriteBack<SDK_STREAM_CONFIG>(
        run, "10.4.0.2", {"SDK_GetCameraStreamConfig", "SDK_SetCameraStreamConfig"},
        &SDK_GetCameraStreamConfig, &SDK_SetCameraStreamConfig);
}

void audioConfig(Run& run) {
    readAnyAndWriteBack<SDK_AUDIO_CONFIG>(run, "10.4.0.3",
                                          {"SDK_GetAudioConfig", "SDK_SetAudioConfig"},
                                          &SDK_GetAudioConfig, &SDK_SetAudioConfig);
}

void overlayConfig(Run& run) {
    readAndWriteBack<SDK_OVERLAY_CONFIG>(
        run, "10.4.0.4",
        [&](int64_t login, SDK_OVERLAY_CONFIG& config) {
            // Only the protocol query and the three overlay records end a read.
            return run.call("SDK_GetOverlayConfig",
                            {"QXNETSDK_ParseData", "QXNETSDK_GetPrivacyMasking",
                             "QXNETSDK_GetPrivacyMaskingEnable", "QXNETSDK_QueryDevInfo#30",
                             "QXNETSDK_GetConfig#1108"},
                            [&] { return SDK_GetOverlayConfig(login, 0, &config, kWait); });
        },
        [&](int64_t login, const SDK_OVERLAY_CONFIG& config) {
            run.callNeedingOne(
                "SDK_SetOverlayConfig",
                {kWrites[0], kWrites[1], kWrites[2], kWrites[3], kWrites[4], kWrites[5]},
                [&] { return SDK_SetOverlayConfig(login, 0, &config, kWait); });
        });
}

void snapshotConfig(Run& run) {
    readAndWriteBack<SDK_SNAP_CONFIG>(
        run, "10.4.0.5",
        [&](int64_t login, SDK_SNAP_CONFIG& config) {
            return run.call("SDK_GetSnapConfig",
                            {"QXNETSDK_GetNewDevConfig", "QXNETSDK_ParseData",
                             "QXNETSDK_PacketData", "QXNETSDK_GetConfig"},
                            [&] { return SDK_GetSnapConfig(login, 0, &config, kWait); });
        },
        [&](int64_t login, const SDK_SNAP_CONFIG& config) {
            run.callNeedingLast("SDK_SetSnapConfig", "QXNETSDK_SetConfig",
                                [&] { return SDK_SetSnapConfig(login, 0, &config, kWait); });
        });
}

void recordPlan(Run& run) {
    readAndWriteBack<SDK_RECORD_PLAN>(
        run, "10.4.0.6",
        [&](int64_t login, SDK_RECORD_PLAN& plan) {
            return run.call("SDK_GetRecordPlan", {},
                            [&] { return SDK_GetRecordPlan(login, 0, &plan); });
        },
        [&](int64_t login, const SDK_RECORD_PLAN& plan) {
            run.call("SDK_SetRecordPlan", {}, [&] { return SDK_SetRecordPlan(login, 0, &plan); });
        });
}

void deviceTime(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.7");
    if (login == 0) return;
    uint64_t seconds = 0;
    if (run.call("SDK_GetDeviceTime", {}, [&] {
            return SDK_GetDeviceTime(static_cast<uint64_t>(login), &seconds);
        }) == SDK_OK)
        run.call("SDK_SetDeviceTime", {}, [&] { return SDK_SetDeviceTime(login, seconds + 60); });
    SDK_TIME_ZONE zone{};
    if (run.call("SDK_GetTimeZone", {}, [&] { return SDK_GetTimeZone(login, &zone); }) == SDK_OK)
        run.call("SDK_SetTimeZone", {}, [&] { return SDK_SetTimeZone(login, &zone); });
    logout(run, login);
}

void names(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.8");
    if (login == 0) return;
    const auto unsignedLogin = static_cast<uint64_t>(login);
    auto list = std::make_unique<SDK_NAME_LIST>();
    run.call("SDK_GetChannelName", {},
             [&] { return SDK_GetChannelName(unsignedLogin, -1, list.get()); });
    if (run.call("SDK_GetChannelName", {},
                 [&] { return SDK_GetChannelName(unsignedLogin, 1, list.get()); }) == SDK_OK)
        run.call("SDK_SetChannelName", {},
                 [&] { return SDK_SetChannelName(unsignedLogin, 1, "Gate west"); });
    if (run.call("SDK_GetAlarmInName", {},
                 [&] { return SDK_GetAlarmInName(login, 0, list.get()); }) == SDK_OK)
        run.call("SDK_SetAlarmInName", {}, [&] { return SDK_SetAlarmInName(login, 0, "Door"); });
    if (run.call("SDK_GetAlarmOutName", {},
                 [&] { return SDK_GetAlarmOutName(login, 0, list.get()); }) == SDK_OK)
        run.call("SDK_SetAlarmOutName", {}, [&] { return SDK_SetAlarmOutName(login, 0, "Siren"); });
    logout(run, login);
}

void deviceInformation(Run& run) {
    // A recorder, whose channel states are asked for.
    const QXSIM_DEVICE recorder = simDevice("10.4.0.9", 8000, 2);
    const int64_t device = addDevice(recorder);
    std::vector<uint8_t> states(4 + 4 * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE, 0);
    const int32_t reported = 4;
    std::memcpy(states.data(), &reported, sizeof reported);
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t state = k % 3;
        std::memcpy(states.data() + 4 + k * QXNETSDK_CHANNEL_STATE_ENTRY_SIZE +
                        QXNETSDK_CHANNEL_STATE_OFFSET,
                    &state, sizeof state);
    }
    const QXSIM_CONFIG_KEY key =
        configKey(QXSIM_CONFIG_DEVICE_INFO, QXNETSDK_QUERY_CHANNEL_STATES, 1);
    QXSIM_SetConfigEntry(device, &key, states.data(), static_cast<uint32_t>(states.size()));
    const int64_t login = loginWithMessages(run, recorder);
    if (login == 0) return;
    auto info = std::make_unique<SDK_DEV_INFO_EX>();
    run.call("SDK_GetDevInfoEx", {"QXNETSDK_QueryDevState"},
             [&] { return SDK_GetDevInfoEx(login, info.get()); });
    auto channels = std::make_unique<SDK_NET_CHN_STATE>();
    run.call("SDK_GetNetChnState", {}, [&] { return SDK_GetNetChnState(login, channels.get()); });
    auto disks = std::make_unique<SDK_DISK_STATUS>();
    run.call("SDK_GetDiskStatus", {}, [&] { return SDK_GetDiskStatus(login, disks.get(), 2000); });
    logout(run, login);
}

}  // namespace keldan::test::torture
