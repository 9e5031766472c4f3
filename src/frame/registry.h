// A registry files reference-counted records under a key behind its own reader-writer lock.
// Lookups run concurrently and copy out what they need; inserts and erases are exclusive.
// What happens when a key is filed twice is fixed per registry by its insert policy.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "frame/deliveries.h"
#include "frame/read_mostly_mutex.h"

namespace keldan::frame {

enum class InsertPolicy {
    kReplace,        // the new record takes the place of the old one
    kKeepFirst,      // the old record stays, the new one is dropped
    kUpdateInPlace,  // the old record takes over the new one's values (Record::updateFrom)
};

template <class Record, InsertPolicy Policy, class Key = int64_t, class Lock = ReadMostlyMutex>
class Registry {
  public:
    using Pointer = std::shared_ptr<Record>;

    // Files the record by the policy; true when the key was new.
    bool insert(const Key& key, Pointer record) {
        Pointer displaced;  // freed after the lock is dropped
        std::unique_lock<Lock> guard(lock_);
        auto [position, added] = map_.try_emplace(key, record);
        if (added) return true;
        if constexpr (Policy == InsertPolicy::kReplace) {
            displaced = std::exchange(position->second, std::move(record));
        } else if constexpr (Policy == InsertPolicy::kUpdateInPlace) {
            position->second->updateFrom(*record);
        }
        return false;
    }

    // Removes the key; the record lives on while someone still holds a copy.
    bool erase(const Key& key) {
        Pointer released;  // freed after the lock is dropped
        std::unique_lock<Lock> guard(lock_);
        auto position = map_.find(key);
        if (position == map_.end()) return false;
        released = std::move(position->second);
        map_.erase(position);
        return true;
    }

    // Removes the key and waits until no other thread is still delivering for its record, so
    // that none of its callbacks runs after this returns (the caller's own delivery excepted).
    bool eraseAndWait(const Key& key) {
        Pointer released;
        {
            std::unique_lock<Lock> guard(lock_);
            auto position = map_.find(key);
            if (position == map_.end()) return false;
            released = std::move(position->second);
            map_.erase(position);
        }
        waitForDeliveries(released.get());
        return true;
    }

    void clear() {
        std::map<Key, Pointer> released;
        std::unique_lock<Lock> guard(lock_);
        released.swap(map_);
    }

    // A shared copy of the record, or null.
    Pointer find(const Key& key) const {
        SharedLock<Lock> guard(lock_);
        auto position = map_.find(key);
        return position == map_.end() ? nullptr : position->second;
    }

    // Calls reader(const Record&) under the shared lock and returns what it returns; nothing
    // for a missing key. The reader must only copy values out.
    template <class Reader>
    auto read(const Key& key, Reader&& reader) const
        -> std::optional<std::invoke_result_t<Reader, const Record&>> {
        SharedLock<Lock> guard(lock_);
        auto position = map_.find(key);
        if (position == map_.end()) return std::nullopt;
        return reader(static_cast<const Record&>(*position->second));
    }

    // A read for a delivery to the host: as read(), and the record is marked as delivered for
    // until `delivery` ends, so that eraseAndWait() waits for it. Nothing when the delivery
    // cannot be marked (nested too deeply).
    template <class Reader>
    auto deliver(const Key& key, Delivery& delivery, Reader&& reader) const
        -> std::optional<std::invoke_result_t<Reader, const Record&>> {
        SharedLock<Lock> guard(lock_, delivery.slot());
        auto position = map_.find(key);
        if (position == map_.end() || !delivery.mark(position->second.get())) return std::nullopt;
        return reader(static_cast<const Record&>(*position->second));
    }

    // Calls writer(Record&) under the exclusive lock; false for a missing key.
    template <class Writer>
    bool modify(const Key& key, Writer&& writer) {
        std::unique_lock<Lock> guard(lock_);
        auto position = map_.find(key);
        if (position == map_.end()) return false;
        writer(*position->second);
        return true;
    }

    // Under the exclusive lock: calls writer(Record&) on the filed record, filing a
    // default-made one first when the key is missing.
    template <class Writer>
    void modifyOrInsert(const Key& key, Writer&& writer) {
        std::unique_lock<Lock> guard(lock_);
        auto& slot = map_[key];
        if (!slot) slot = std::make_shared<Record>();
        writer(*slot);
    }

    size_t size() const {
        SharedLock<Lock> guard(lock_);
        return map_.size();
    }

  private:
    mutable Lock lock_;
    std::map<Key, Pointer> map_;
};

}  // namespace keldan::frame
