// AdapterContext: the one process-wide object that ties the host's callbacks to the device
// library's handles, from SDK_Init to SDK_CleanUp. Code reaches it only through a ContextRef,
// which keeps it alive: SDK_CleanUp unpublishes the context and then waits until no other
// thread holds a ContextRef before it destroys it, so a callback racing with cleanup finds no
// context instead of a freed one.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "frame/device_info.h"
#include "frame/holders.h"
#include "frame/registry.h"
#include "frame/thread_slot.h"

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

// Members are destroyed in reverse order of declaration, the order registries are released.
struct AdapterContext {
    std::atomic<SDK_DISCONNECT_CALLBACK> disconnectCallback{nullptr};
    std::atomic<uint64_t> initValue{0};  // stored, never read
    DeviceRegistry devices;
    MessageRegistry messages;
    LiveRegistry live;
    DownloadRegistry downloads;
    PlaybackRegistry playbacks;
    UpgradeRegistry upgrades;
    PlaybackMementoRegistry playbackMementos;
    CallbackSlot<AddressSearchCallback> addressSearch;
    SearchRegistry searches;
    CallbackSlot<SDK_MESSAGE_CALLBACK> registrationNotice;

    // The host device identifier of a login, -1 when the login is not registered.
    int64_t hostDeviceId(int64_t login) const;
    // A shared copy of the login's device record, or null.
    std::shared_ptr<const AX_DeviceInfo> deviceInfo(int64_t login) const;
};

// Holds the published context alive while in scope; empty when there is none.
class ContextRef {
  public:
    ContextRef() = default;
    ContextRef(ContextRef&& other) noexcept
        : context_(std::exchange(other.context_, nullptr)), thread_(other.thread_) {}
    ContextRef& operator=(ContextRef&&) = delete;
    ContextRef(const ContextRef&) = delete;
    ~ContextRef();

    explicit operator bool() const { return context_ != nullptr; }
    AdapterContext* operator->() const { return context_; }
    AdapterContext& operator*() const { return *context_; }

  private:
    friend ContextRef acquireContext();
    ContextRef(AdapterContext* context, ThreadState* thread) : context_(context), thread_(thread) {}
    AdapterContext* context_ = nullptr;
    ThreadState* thread_ = nullptr;
};

// The current context, held; empty outside SDK_Init..SDK_CleanUp.
ContextRef acquireContext();

// Lifecycle, used by SDK_Init and SDK_CleanUp only.
bool contextPublished();
void publishContext(std::unique_ptr<AdapterContext> context);
// Unpublishes the context, waits until every other thread has let go of it, destroys it.
void retireContext();
// True while retireContext waits for other threads (for tests of that wait).
bool contextRetiring();

}  // namespace keldan::frame
