// SnapRegistry: the channel each pending snapshot request asked for, so that the picture,
// which arrives later with only the login and the request's serial, can say which channel it
// shows. Entries are keyed by login and serial, so a logout forgets only its own requests. A
// request whose picture never comes must not stay for good: beyond the capacity the oldest
// request is forgotten first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace keldan::events {

class SnapRegistry {
  public:
    static constexpr size_t kCapacity = 1024;

    explicit SnapRegistry(size_t capacity = kCapacity) : capacity_(capacity) {}
    SnapRegistry(const SnapRegistry&) = delete;
    SnapRegistry& operator=(const SnapRegistry&) = delete;

    // Files a request; a serial the login has pending already takes the new channel and counts
    // as the newest request.
    void file(int64_t login, uint32_t serial, int32_t channel);
    // The channel of a request, which is forgotten; nothing when it is not pending.
    std::optional<int32_t> take(int64_t login, uint32_t serial);
    void forget(int64_t login, uint32_t serial);
    // Forgets every request of a login.
    void forgetLogin(int64_t login);
    void clear();
    size_t size() const;

  private:
    using Key = std::pair<int64_t, uint32_t>;  // login, serial
    struct Entry {
        int32_t channel;
        uint64_t age;  // order of filing
    };

    // Lock held.
    void eraseEntry(std::map<Key, Entry>::iterator position);

    const size_t capacity_;
    mutable std::mutex lock_;  // SnapLock
    std::map<Key, Entry> entries_;
    std::map<uint64_t, Key> byAge_;  // oldest first
    uint64_t nextAge_ = 0;
};

// The process-wide registry of SDK_ManualSnap and the snapshot callback.
SnapRegistry& snapRegistry();

}  // namespace keldan::events
