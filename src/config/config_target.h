// Where a configuration call goes: the login, the host's channel and the time-out of its
// library calls. Device configuration by command may read and write with different waits;
// every other call waits the same for both.
//
//     const ConfigTarget target{login, channel, wait};
//     getNumberedConfig(target.withWait(3000), 1306, profiles);
//     updateDeviceConfig(ConfigTarget{login, channel, 3000, 500}, 3, name, change);
#pragma once

#include <cstdint>
#include <optional>

namespace keldan::config {

struct ConfigTarget {
    int64_t login;
    int64_t channel;  // passed to the library truncated to 32 bits
    int32_t wait;     // ms: the read's, and the write's unless writeWait is given
    std::optional<int32_t> writeWait{};

    int32_t readWaitMs() const { return wait; }
    int32_t writeWaitMs() const { return writeWait.value_or(wait); }
    // The same login and channel, read and written with another wait.
    ConfigTarget withWait(int32_t other) const { return {login, channel, other}; }
};

}  // namespace keldan::config
