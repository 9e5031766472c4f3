// A channel's subscription to intelligent-analysis events: its own picture thread calls the
// adapter's picture callback with each event's record and picture. Once stopped it calls
// nothing more.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/media/media_jobs.h"

namespace qxsim {

// One callback's worth of an event: its type, record and picture (empty: none).
struct PictureEvent {
    uint32_t type = 0;
    std::vector<uint8_t> record;
    std::vector<uint8_t> picture;
};

class PictureSubscription final : public Job {
  public:
    PictureSubscription(int64_t handle, int64_t device, int64_t login, int32_t channel,
                        QXNETSDK_PICTURE_CALLBACK callback, int64_t user);

    int64_t login() const { return login_; }
    int32_t channel() const { return channel_; }

    // Calls the callback once per event, in order, on the picture thread; the buffers live
    // until each call returns. With `wait`, returns the last callback's result once it has
    // returned; without, 0 once queued. -1 when the subscription stopped before any call.
    int32_t raise(std::vector<PictureEvent> events, bool wait);

  private:
    const int64_t login_;
    const int32_t channel_;
    const QXNETSDK_PICTURE_CALLBACK callback_;
    const int64_t user_;
    int32_t sequence_ = 0;  // the picture thread's own: the next callback's sequence number
};

// None of these may be called with the simulator's lock held.

// The open subscription of a picture-listen handle, or null.
std::shared_ptr<PictureSubscription> findSubscription(int64_t listen);
// The login's first open subscription of a channel, or null.
std::shared_ptr<PictureSubscription> subscriptionOf(int64_t login, int32_t channel);
// Open subscriptions of a login, or of a device, in channel order (then in order of opening).
std::vector<std::shared_ptr<PictureSubscription>> subscriptionsOfLogin(int64_t login);
std::vector<std::shared_ptr<PictureSubscription>> subscriptionsOfDevice(int64_t device);

}  // namespace qxsim
