// The discovery cache: the last answer of every device a search found, by device key, so that
// the network-setup functions can send a device's whole record. It is bounded (the devices
// heard from longest ago go first) and lives for the whole process, past SDK_CleanUp.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "frame/byte_view.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

// Devices the process-wide cache remembers.
inline constexpr size_t kDiscoveryCacheCapacity = 1024;

class DiscoveryCache {
  public:
    explicit DiscoveryCache(size_t capacity) : capacity_(capacity) {}

    // Files a copy of the answer under its device key, as the newest entry.
    void store(frame::ByteView answer);
    // Copies the answer filed under `key` into `answer`; false (and `answer` untouched) when
    // there is none.
    bool find(std::string_view key, QXNETSDK_SEARCH_DEVICE& answer) const;
    size_t size() const;
    void clear();

  private:
    struct Entry {
        QXNETSDK_SEARCH_DEVICE answer;
        std::list<std::string>::iterator age;
    };

    const size_t capacity_;
    mutable std::mutex lock_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::list<std::string> byAge_;  // oldest first
};

DiscoveryCache& discoveryCache();

// The device key of an answer: its text at +200, up to its NUL or the field's end.
std::string_view deviceKeyOf(frame::ByteView answer);

}  // namespace keldan::devices
