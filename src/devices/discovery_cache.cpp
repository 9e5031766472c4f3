#include "devices/discovery_cache.h"

#include <cstddef>

namespace keldan::devices {

void DiscoveryCache::store(frame::ByteView answer) {
    const std::string_view key = deviceKeyOf(answer);
    std::lock_guard<std::mutex> guard(lock_);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        if (capacity_ == 0) return;
        if (entries_.size() >= capacity_) {
            entries_.erase(byAge_.front());
            byAge_.pop_front();
        }
        byAge_.emplace_back(key);
        found = entries_.emplace(byAge_.back(), Entry{{}, std::prev(byAge_.end())}).first;
    } else {
        byAge_.splice(byAge_.end(), byAge_, found->second.age);
    }
    answer.copyOut(0, &found->second.answer, sizeof found->second.answer);
}

bool DiscoveryCache::find(std::string_view key, QXNETSDK_SEARCH_DEVICE& answer) const {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    answer = found->second.answer;
    return true;
}

size_t DiscoveryCache::size() const {
    std::lock_guard<std::mutex> guard(lock_);
    return entries_.size();
}

void DiscoveryCache::clear() {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.clear();
    byAge_.clear();
}

DiscoveryCache& discoveryCache() {
    static DiscoveryCache* const cache =
        new DiscoveryCache(kDiscoveryCacheCapacity);  // for the process
    return *cache;
}

std::string_view deviceKeyOf(frame::ByteView answer) {
    return answer.text(offsetof(QXNETSDK_SEARCH_DEVICE, deviceKey),
                       sizeof(QXNETSDK_SEARCH_DEVICE::deviceKey));
}

}  // namespace keldan::devices
