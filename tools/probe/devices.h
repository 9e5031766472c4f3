// PTZ, discovery and upgrade pieces the ptz, discover and upgrade commands and the demo share.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "adapter_api.h"

namespace probe {

// Prints the presets, patterns and tours of a channel; false when a read failed.
bool printPtzLists(const AdapterApi& api, int64_t login, int64_t channel);

// What the search callbacks collected.
struct FoundDevices {
    std::mutex lock;
    std::vector<SDK_SEARCH_DEVICE_INFO> devices;

    size_t count();
    void print();
};

// A broadcast search that runs until `wait` returns (the fleet's answers are in, or some
// seconds passed), stopped afterwards; prints its start, what it found and its stop. The
// search's result.
int64_t broadcastSearch(const AdapterApi& api, FoundDevices& found,
                        const std::function<void()>& wait);
// A search of the listed addresses, printed the same way.
int64_t searchAddresses(const AdapterApi& api, const std::vector<std::string>& addresses,
                        FoundDevices& found, const std::function<void()>& wait);

// A firmware image of 256 KiB in the temporary folder; its path.
std::string writeFirmwareFile(const char* name);
// Sends the firmware at `path` and follows its progress (a bar on a terminal, a line per tenth
// otherwise) to its end or `limit`, then stops it. SDK_StartUpgrade's result; `stage` is the
// last stage reported (3 done, -1 failed, 0 when the upgrade did not end).
int64_t runUpgrade(const AdapterApi& api, int64_t login, const std::string& path,
                   const std::string& label, int64_t& stage, int64_t limitSeconds = 20);

}  // namespace probe
