// A device's log as the logs command and the demo print it: pages of an open log query, and
// the video losses of a channel in a time range.
#pragma once

#include <cstdint>
#include <string>

#include "adapter_api.h"

namespace probe {

// Opens a log query and prints up to `pages` pages of `pageSize` entries (fewer at the log's
// end); false when a call failed.
bool printLogPages(const AdapterApi& api, int64_t login, int64_t pages, int64_t pageSize);
// Prints the video losses and returns of `channel` between two times; `range` describes them
// ("on 2024-05-17"). False when the search failed.
bool printVideoLosses(const AdapterApi& api, int64_t login, int64_t channel, const SDK_TIME& start,
                      const SDK_TIME& end, const std::string& range);

}  // namespace probe
