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

// Reads a family's record, and when that worked writes it back: `read(record)` and
// `write(record)` run as the steps.
template <class Record, class Read, class Write>
void readAndWriteBack(int64_t login, Read read, Write write) {
    if (login == 0) return;
    auto record = std::make_unique<Record>();
    if (read(*record) == SDK_OK) write(*record);
}

}  // namespace

void cameraConfig(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.1");
    readAndWriteBack<SDK_CAMERA_CONFIG>(
        login,
        [&](SDK_CAMERA_CONFIG& config) {
            return run.callNeedingOne("SDK_GetCameraConfig", {"*"}, [&] {
                return SDK_GetCameraConfig(static_cast<uint64_t>(login), 0, &config, kWait);
            });
        },
        [&](const SDK_CAMERA_CONFIG& config) {
            run.callNeedingOne(
                "SDK_SetCameraConfig", {kWrites[0], kWrites[1], kWrites[2], kWrites[3]}, [&] {
                    return SDK_SetCameraConfig(static_cast<uint64_t>(login), 0, &config, kWait);
                });
        });
    if (login != 0) logout(run, login);
}

void streamConfig(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.2");
    readAndWriteBack<SDK_STREAM_CONFIG>(
        login,
        [&](SDK_STREAM_CONFIG& config) {
            return run.callNeedingOne("SDK_GetCameraStreamConfig", {"*"}, [&] {
                return SDK_GetCameraStreamConfig(static_cast<uint64_t>(login), 0, &config, kWait);
            });
        },
        [&](const SDK_STREAM_CONFIG& config) {
            run.callNeedingOne("SDK_SetCameraStreamConfig", {kWrites[0], kWrites[1], kWrites[2]},
                               [&] {
                                   return SDK_SetCameraStreamConfig(static_cast<uint64_t>(login), 0,
                                                                    &config, kWait);
                               });
        });
    if (login != 0) logout(run, login);
}

void audioConfig(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.3");
    readAndWriteBack<SDK_AUDIO_CONFIG>(
        login,
        [&](SDK_AUDIO_CONFIG& config) {
            return run.callNeedingOne("SDK_GetAudioConfig", {"*"}, [&] {
                return SDK_GetAudioConfig(static_cast<uint64_t>(login), 0, &config, kWait);
            });
        },
        [&](const SDK_AUDIO_CONFIG& config) {
            run.callNeedingOne("SDK_SetAudioConfig", {kWrites[0], kWrites[1], kWrites[2]}, [&] {
                return SDK_SetAudioConfig(static_cast<uint64_t>(login), 0, &config, kWait);
            });
        });
    if (login != 0) logout(run, login);
}

void overlayConfig(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.4");
    readAndWriteBack<SDK_OVERLAY_CONFIG>(
        login,
        [&](SDK_OVERLAY_CONFIG& config) {
            // Only the protocol query and the three overlay records end a read.
            return run.call("SDK_GetOverlayConfig",
                            {"QXNETSDK_ParseData", "QXNETSDK_GetPrivacyMasking",
                             "QXNETSDK_GetPrivacyMaskingEnable", "QXNETSDK_QueryDevInfo#30",
                             "QXNETSDK_GetConfig#1108"},
                            [&] { return SDK_GetOverlayConfig(login, 0, &config, kWait); });
        },
        [&](const SDK_OVERLAY_CONFIG& config) {
            run.callNeedingOne(
                "SDK_SetOverlayConfig",
                {kWrites[0], kWrites[1], kWrites[2], kWrites[3], kWrites[4], kWrites[5]},
                [&] { return SDK_SetOverlayConfig(login, 0, &config, kWait); });
        });
    if (login != 0) logout(run, login);
}

void snapshotConfig(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.5");
    readAndWriteBack<SDK_SNAP_CONFIG>(
        login,
        [&](SDK_SNAP_CONFIG& config) {
            return run.call("SDK_GetSnapConfig",
                            {"QXNETSDK_GetNewDevConfig", "QXNETSDK_ParseData",
                             "QXNETSDK_PacketData", "QXNETSDK_GetConfig"},
                            [&] { return SDK_GetSnapConfig(login, 0, &config, kWait); });
        },
        [&](const SDK_SNAP_CONFIG& config) {
            run.callNeedingLast("SDK_SetSnapConfig", "QXNETSDK_SetConfig",
                                [&] { return SDK_SetSnapConfig(login, 0, &config, kWait); });
        });
    if (login != 0) logout(run, login);
}

void recordPlan(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.6");
    readAndWriteBack<SDK_RECORD_PLAN>(
        login,
        [&](SDK_RECORD_PLAN& plan) {
            return run.call("SDK_GetRecordPlan", {},
                            [&] { return SDK_GetRecordPlan(login, 0, &plan); });
        },
        [&](const SDK_RECORD_PLAN& plan) {
            run.call("SDK_SetRecordPlan", {}, [&] { return SDK_SetRecordPlan(login, 0, &plan); });
        });
    if (login != 0) logout(run, login);
}

void deviceTime(Run& run) {
    const int64_t login = configLogin(run, "10.4.0.7");
    if (login == 0) return;
    uint64_t seconds = 0;
    if (run.call("SDK_GetDeviceTime", {}, [&] {
            return SDK_GetDeviceTime(static_cast<uint64_t>(login), &seconds);
        }) == SDK_OK)
        run.call("SDK_SetDeviceTime", {}, [&] { return SDK_SetDeviceTime(login, seconds + 60); });
    readAndWriteBack<SDK_TIME_ZONE>(
        login,
        [&](SDK_TIME_ZONE& zone) {
            return run.call("SDK_GetTimeZone", {}, [&] { return SDK_GetTimeZone(login, &zone); });
        },
        [&](const SDK_TIME_ZONE& zone) {
            run.call("SDK_SetTimeZone", {}, [&] { return SDK_SetTimeZone(login, &zone); });
        });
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
