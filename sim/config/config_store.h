// A device's configuration: entries by style, command or name, channel and index, each holding
// a text or a record. Guarded by the simulator's lock like the rest of the device.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qxsim.h"
#include "sim/frame/library_time.h"

namespace qxsim {

using ConfigBytes = std::vector<uint8_t>;

struct ConfigKey {
    int32_t style = 0;  // QXSIM_CONFIG_...
    uint32_t number = 0;
    std::string name;
    int32_t channel = 0;
    int32_t index = 0;

    auto operator<=>(const ConfigKey&) const = default;
};

// A device's clock: its local date and time, which stands still until it is set. Until then it
// reads as the host's local time of the moment the device was added (where its recordings end),
// converted when it is read: a conversion while the device is added would fix the C runtime's
// time-zone state before a test sets its zone.
struct DeviceClock {
    int64_t startedAt = 0;  // calendar seconds
    std::optional<QXNETSDK_TIME> set;

    QXNETSDK_TIME read() const { return set ? *set : localTimeAt(startedAt); }
};

ConfigKey textKey(int32_t style, const std::string& name, int32_t channel);
ConfigKey recordKey(int32_t style, uint32_t number, int32_t channel, int32_t index = 0);

class ConfigStore {
  public:
    void put(const ConfigKey& key, ConfigBytes bytes) { entries_[key] = std::move(bytes); }
    const ConfigBytes* find(const ConfigKey& key) const;
    ConfigBytes* find(const ConfigKey& key);
    bool erase(const ConfigKey& key) { return entries_.erase(key) == 1; }

    // The entries of a style and number of channels 0 and up, in channel order.
    std::vector<const ConfigBytes*> channelsOf(int32_t style, uint32_t number) const;

    // Whether texts that do not fit a buffer fill it without a NUL.
    bool unterminatedTexts = false;
    DeviceClock clock;

  private:
    std::map<ConfigKey, ConfigBytes> entries_;
};

}  // namespace qxsim
