// Snapshot, alarm-output and strobe state of a stand-in device. Guarded by the simulator's lock
// like the rest of its state.
#pragma once

#include <cstdint>
#include <vector>

#include "qxsim.h"

namespace qxsim {

constexpr uint32_t kSnapshotWidth = 320;
constexpr uint32_t kSnapshotHeight = 240;
constexpr size_t kDefaultAlarmOutputs = 4;

struct DeviceIO {
    bool snapshotsIgnored = false;
    int32_t snapshotsSent = 0;
    std::vector<uint16_t> outputs = std::vector<uint16_t>(kDefaultAlarmOutputs, 0);
    QXSIM_STROBE_STATE strobe{};
};

// The shade of a channel's pictures, so that pictures of different channels differ.
inline uint8_t channelShade(int32_t channel) {
    return static_cast<uint8_t>(48 + 40 * (static_cast<uint32_t>(channel) % 5));
}

}  // namespace qxsim
