/*
 * Delivers picture events to a subscriber's callback and looks up open subscriptions. raise queues
 * a batch as one task through the job's post, and the task calls the callback once for each event.
 * The lookups by login or device filter the shared job registry under the simulator's lock and
 * return shared pointers, so the results stay valid objects after the lock is released, though a
 * subscription may be stopped by then.
 */
#include "sim/events/picture_subscription.h"

#include <algorithm>
#include <functional>

#include "sim/frame/sent_counts.h"

namespace qxsim {

namespace {

// Open subscriptions that match, in channel order; the job registry is ordered by handle, so
// subscriptions of one channel stay in order of opening.
std::vector<std::shared_ptr<PictureSubscription>> subscriptionsWhere(
    const std::function<bool(const PictureSubscription&)>& matches) {
    std::vector<std::shared_ptr<PictureSubscription>> found;
    {
        Simulator& sim = simulator();
        // matches runs with this lock held, so it must not take the lock itself; std::mutex is not
        // recursive.
        std::lock_guard<std::mutex> guard(sim.lock);
        for (const auto& [handle, job] : sim.media.jobs) {
            if (job->kind() != Job::Kind::picture) continue;
            // The kind check above is what makes this unchecked cast valid.
            auto subscription = std::static_pointer_cast<PictureSubscription>(job);
            if (matches(*subscription)) found.push_back(std::move(subscription));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a->channel() < b->channel(); });
    return found;
}

}  // namespace

PictureSubscription::PictureSubscription(int64_t handle, int64_t device, int64_t login,
                                         int32_t channel, QXNETSDK_PICTURE_CALLBACK callback,
                                         int64_t user)
    : Job(Kind::picture, handle, device, 0),
      login_(login),
      channel_(channel),
      callback_(callback),
      user_(user) {}

int32_t PictureSubscription::raise(std::vector<PictureEvent> events, bool wait) {
    // Written on the picture thread before it marks the task done, read after the wait.
    auto result = std::make_shared<int32_t>(-1);
    // Shared with the task, because without wait this method can return before the task has run.
    auto queued = std::make_shared<std::vector<PictureEvent>>(std::move(events));
    const bool posted = post(
        [this, queued, result] {
            for (PictureEvent& event : *queued) {
                // Checked before each event, so a stop in the middle of a batch drops the rest.
                if (stopped()) return;
                // The callback gets null, not a pointer to an empty buffer, when there is no
                // picture or record.
                uint8_t* picture = event.picture.empty() ? nullptr : event.picture.data();
                void* record = event.record.empty() ? nullptr : event.record.data();
                countSent(Sent::pictureEvent);
                *result = callback_(handle(), event.type, record, picture,
                                    static_cast<uint32_t>(event.picture.size()), user_, sequence_++,
                                    nullptr);
            }
        },
        wait);
    // With wait, the result is the last callback's return value. It stays -1 if no callback ran,
    // as with an empty batch, so -1 does not only mean that posting failed.
    if (!posted) return -1;
    return wait ? *result : 0;
}

std::shared_ptr<PictureSubscription> findSubscription(int64_t listen) {
    return findJobAs<PictureSubscription>(listen, Job::Kind::picture);
}

std::shared_ptr<PictureSubscription> subscriptionOf(int64_t login, int32_t channel) {
    auto found = subscriptionsWhere([&](const PictureSubscription& subscription) {
        return subscription.login() == login && subscription.channel() == channel;
    });
    // With several matches this is the one with the lowest handle, as the stable sort keeps
    // registry order within a channel.
    return found.empty() ? nullptr : found.front();
}

std::vector<std::shared_ptr<PictureSubscription>> subscriptionsOfLogin(int64_t login) {
    return subscriptionsWhere(
        [&](const PictureSubscription& subscription) { return subscription.login() == login; });
}

std::vector<std::shared_ptr<PictureSubscription>> subscriptionsOfDevice(int64_t device) {
    // Matches by device alone, so subscriptions from different logins can appear together.
    return subscriptionsWhere(
        [&](const PictureSubscription& subscription) { return subscription.device() == device; });
}

}  // namespace qxsim
