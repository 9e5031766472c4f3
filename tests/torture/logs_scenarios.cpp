// Torture scenario of device logs: a log query read page by page and stopped, one left open,
// and a channel's video losses searched over two pages of the device's log.
#include <cstdio>
#include <vector>

#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

constexpr uint32_t kWait = 2000;
// More video entries than one read of the device's log holds.
constexpr uint32_t kVideoEntries = 70;
constexpr int32_t kVideoLossRoom = 64;
constexpr int64_t kPageEntries = 8;

// Video losses and returns of channels 1 and 2 in turn (as the device counts them), between a
// few entries of other kinds.
std::vector<QXSIM_LOG_ENTRY> deviceLog() {
    std::vector<QXSIM_LOG_ENTRY> log;
    for (uint32_t i = 0; i < kVideoEntries + 3; ++i) {
        QXSIM_LOG_ENTRY entry{};
        entry.time = QXNETSDK_TIME{2024, 5, 17, 8 + i / 60, i % 60, 0};
        std::snprintf(entry.source, sizeof entry.source, "system");
        if (i % 24 == 0) {
            entry.kind = 3;
            entry.type = 101;
            std::snprintf(entry.title, sizeof entry.title, "Login");
            std::snprintf(entry.text, sizeof entry.text, "User admin logged in");
        } else {
            entry.kind = QXNETSDK_LOG_KIND_VIDEO;
            entry.type = i % 2 ? QXNETSDK_LOG_VIDEO_LOST : QXNETSDK_LOG_VIDEO_BACK;
            std::snprintf(entry.title, sizeof entry.title, "Video");
            std::snprintf(entry.text, sizeof entry.text, "Video signal <Channel:%u>",
                          1 + i % 4 / 2);
        }
        log.push_back(entry);
    }
    return log;
}

}  // namespace

void deviceLogs(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.9.0.1");
    const int64_t device = addDevice(camera);
    const std::vector<QXSIM_LOG_ENTRY> log = deviceLog();
    QXSIM_SetDeviceLog(device, log.data(), static_cast<int32_t>(log.size()));
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    std::vector<SDK_LOG_ENTRY> entries(kPageEntries);
    const auto readPage = [&](int64_t query) {
        SDK_LOG_PAGE page{kPageEntries, entries.data(), 0};
        run.call("SDK_QueryNextLog", {}, [&] { return SDK_QueryNextLog(query, &page, kWait); });
    };
    const int64_t query =
        run.call("SDK_StartQueryLog", {}, [&] { return SDK_StartQueryLog(login, 0, kWait); });
    if (query > 0) {
        readPage(query);
        readPage(query);
        run.call("SDK_StopQueryLog", {}, [&] { return SDK_StopQueryLog(query); });
    }
    // A second query stays open for the logout to end.
    if (const int64_t open =
            run.call("SDK_StartQueryLog", {}, [&] { return SDK_StartQueryLog(login, 0, kWait); });
        open > 0)
        readPage(open);

    const SDK_TIME from{sizeof(SDK_TIME), 2024, 5, 17, 0, 0, 0};
    const SDK_TIME to{sizeof(SDK_TIME), 2024, 5, 17, 23, 59, 59};
    std::vector<SDK_VIDEO_LOSS_LOG> losses(kVideoLossRoom);
    int32_t count = 0;
    // The first read decides; a later one that fails leaves the entries found before it.
    run.callNeedingOne("SDK_QueryChannelVideoLostLogs", {"QXNETSDK_QueryDeviceLog"}, [&] {
        return SDK_QueryChannelVideoLostLogs(login, 0, &from, &to, losses.data(), kVideoLossRoom,
                                             &count);
    });
    logout(run, login);
}

}  // namespace keldan::test::torture
