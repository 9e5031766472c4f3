/*
 * Keeps two maps in step under one mutex: entries_ finds a request by login and serial, byAge_
 * orders the same requests by filing number. Public methods take the lock themselves and the mutex
 * is not recursive, so they must not call one another.
 */
#include "events/snap_registry.h"

namespace keldan::events {

void SnapRegistry::file(int64_t login, uint32_t serial, int32_t channel) {
    std::lock_guard<std::mutex> guard(lock_);
    const Key key{login, serial};
    // emplace would leave an existing entry unchanged, and its old age would stay behind in
    // byAge_.
    if (auto present = entries_.find(key); present != entries_.end()) eraseEntry(present);
    const uint64_t age = nextAge_++;
    entries_.emplace(key, Entry{channel, age});
    byAge_.emplace(age, key);
    // With capacity 2, filing ages 0, 1 and 2 drops age 0.
    while (entries_.size() > capacity_)
        eraseEntry(entries_.find(byAge_.begin()->second));
}

std::optional<int32_t> SnapRegistry::take(int64_t login, uint32_t serial) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto position = entries_.find(Key{login, serial});
    if (position == entries_.end()) return std::nullopt;
    const int32_t channel = position->second.channel;
    eraseEntry(position);
    return channel;
}

void SnapRegistry::forget(int64_t login, uint32_t serial) {
    std::lock_guard<std::mutex> guard(lock_);
    if (const auto position = entries_.find(Key{login, serial}); position != entries_.end())
        eraseEntry(position);
}

void SnapRegistry::forgetLogin(int64_t login) {
    std::lock_guard<std::mutex> guard(lock_);
    // Keys sort by login first and 0 is the lowest serial, so the login's entries form one run
    // from here.
    auto position = entries_.lower_bound(Key{login, 0});
    while (position != entries_.end() && position->first.first == login) {
        byAge_.erase(position->second.age);
        position = entries_.erase(position);
    }
}

void SnapRegistry::clear() {
    std::lock_guard<std::mutex> guard(lock_);
    entries_.clear();
    byAge_.clear();
}

size_t SnapRegistry::size() const {
    std::lock_guard<std::mutex> guard(lock_);
    return entries_.size();
}

void SnapRegistry::eraseEntry(std::map<Key, Entry>::iterator position) {
    // Must come first: erasing the entry invalidates `position`.
    byAge_.erase(position->second.age);
    entries_.erase(position);
}

SnapRegistry& snapRegistry() {
    // Lives for the process: a snapshot callback may still arrive while it exits.
    static auto* const registry = new SnapRegistry;
    return *registry;
}

}  // namespace keldan::events
