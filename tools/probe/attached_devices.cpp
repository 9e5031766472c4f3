#include "attached_devices.h"

#include "result_names.h"
#include "say.h"

namespace probe {

int64_t listAttached(const AdapterApi& api, int64_t recorder) {
    SDK_REMOTE_DEVICE_LIST attached{};
    const int64_t listed = api.remoteDeviceInfo(recorder, 0, &attached);
    say("SDK_SVR_GetRemoteDeviceInfo on the recorder: %s, %u attached",
        describeResult(listed).c_str(), attached.count);
    for (uint32_t i = 0; i < attached.count && i < SDK_MAX_REMOTE_DEVICES; ++i) {
        const SDK_REMOTE_DEVICE& entry = attached.devices[i];
        uint32_t webPort = 0;
        uint8_t enabled = 0;
        api.remoteDeviceWebPort(recorder, 0, entry.address, &webPort, &enabled);
        say("  %-12s %s:%u %s, web port %u%s", entry.name, entry.address, entry.port,
            entry.online ? "online" : "offline", webPort, enabled ? "" : " (off)");
    }
    return listed;
}

bool isRecorder(int64_t deviceType) {
    return deviceType >= 29 && deviceType <= 31;
}

}  // namespace probe
