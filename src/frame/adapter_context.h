// AdapterContext: the one process-wide object that ties the host's callbacks to the device
// library's handles. It is published from SDK_Init to SDK_CleanUp; code reaches it only through
// acquireContext(), which is empty outside that span. The object itself outlives every
// cleanup, so a library callback that races with SDK_CleanUp finds empty registries, never
// freed ones; cleanup empties the registries and waits for the deliveries still running.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "frame/deliveries.h"
#include "frame/device_info.h"
#include "frame/holders.h"
#include "frame/registry.h"

namespace keldan::frame {

// One host callback and its user value, read and written under its own lock.
template <class Callback>
class CallbackSlot {
  public:
    void set(Callback callback, uint64_t user) {
        std::lock_guard<std::mutex> guard(lock_);
        callback_ = callback;
        user_ = user;
    }
    std::pair<Callback, uint64_t> get() const {
        std::lock_guard<std::mutex> guard(lock_);
        return {callback_, user_};
    }
    // The same for a delivery to the host (see Registry::deliver).
    std::pair<Callback, uint64_t> deliver(Delivery& delivery) const {
        std::lock_guard<std::mutex> guard(lock_);
        if (!delivery.mark(this)) return {nullptr, 0};
        return {callback_, user_};
    }

  private:
    mutable std::mutex lock_;
    Callback callback_ = nullptr;
    uint64_t user_ = 0;
};

using DeviceRegistry = Registry<AX_DeviceInfo, InsertPolicy::kReplace>;
using MessageRegistry = Registry<ORBA_MESSDATACB, InsertPolicy::kUpdateInPlace>;
using LiveRegistry = Registry<ORBA_REALDATACB, InsertPolicy::kReplace>;
using DownloadRegistry = Registry<ORBA_DOWNLOADCB, InsertPolicy::kKeepFirst>;
using PlaybackRegistry = Registry<ORBA_PLAYBACKCB, InsertPolicy::kKeepFirst>;
using UpgradeRegistry = Registry<ORBA_UPGRADECB, InsertPolicy::kKeepFirst>;
using PlaybackMementoRegistry = Registry<PlaybackMemento, InsertPolicy::kReplace>;
using SearchRegistry = Registry<ORBA_SEARCH_DEVICE, InsertPolicy::kKeepFirst>;

struct AdapterContext {
    std::atomic<SDK_DISCONNECT_CALLBACK> disconnectCallback{nullptr};
    DeviceRegistry devices;
    MessageRegistry messages;
    LiveRegistry live;
    DownloadRegistry downloads;
    PlaybackRegistry playbacks;
    UpgradeRegistry upgrades;
    PlaybackMementoRegistry playbackMementos;
    CallbackSlot<SDK_ADDRESS_SEARCH_CALLBACK> addressSearch;
    SearchRegistry searches;
    CallbackSlot<SDK_MESSAGE_CALLBACK> registrationNotice;

    // The host device identifier of a login, -1 when the login is not registered.
    int64_t hostDeviceId(int64_t login) const;
    // A shared copy of the login's device record, or null.
    std::shared_ptr<const AX_DeviceInfo> deviceInfo(int64_t login) const;
    // Releases every record and forgets every callback, in reverse order of the fields.
    void clear();
};

// The published context; empty outside SDK_Init..SDK_CleanUp.
class ContextRef {
  public:
    explicit operator bool() const { return context_ != nullptr; }
    AdapterContext* operator->() const { return context_; }
    AdapterContext& operator*() const { return *context_; }

  private:
    friend ContextRef acquireContext();
    explicit ContextRef(AdapterContext* context) : context_(context) {}
    AdapterContext* context_;
};

ContextRef acquireContext();

// Lifecycle, used by SDK_Init and SDK_CleanUp only.
bool contextPublished();
void publishContext();
// Unpublishes the context, empties it and waits until every delivery still running on
// another thread has returned.
void retireContext();

}  // namespace keldan::frame
