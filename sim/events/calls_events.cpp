// Alarm listening per login, and per-channel subscriptions to intelligent-analysis events,
// each with a picture thread of its own.
#include <system_error>

#include "sim/events/event_records.h"
#include "sim/events/picture_subscription.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

// Marks a login as listening for alarms (mode 1 or 2), or as no longer listening (0).
QXBOOL setListening(const char* function, int64_t login, int32_t mode) {
    Call call(function, {login});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    sim.session(login)->listening = mode;
    return succeeded(call);
}

// Lock held: whether an injected failure takes this subscription of a channel.
bool takeInjectedFailure(qxsim::Device& device, int32_t channel) {
    auto& failures = device.events.pictureFailures;
    auto found = failures.find(channel);
    if (found == failures.end()) return false;
    if (--found->second <= 0) failures.erase(found);
    return true;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_StartListen(int64_t login) {
    return setListening("QXNETSDK_StartListen", login, 1);
}

QXNETSDK_API QXBOOL QXNETSDK_StartListenEx(int64_t login) {
    return setListening("QXNETSDK_StartListenEx", login, 2);
}

QXNETSDK_API QXBOOL QXNETSDK_StopListen(int64_t login) {
    return setListening("QXNETSDK_StopListen", login, 0);
}

QXNETSDK_API int64_t QXNETSDK_RealLoadPictureEx(int64_t login, int32_t channel, uint32_t eventKinds,
                                                int32_t withPictures,
                                                QXNETSDK_PICTURE_CALLBACK callback, int64_t user,
                                                void* reserved) {
    static_cast<void>(reserved);
    Call call("QXNETSDK_RealLoadPictureEx", {login, channel, eventKinds, withPictures, user});
    if (call.scripted()) return call.scriptedResult();
    qxsim::Simulator& sim = simulator();
    int64_t device;
    bool reportsAtOnce;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        qxsim::Device& found = *sim.deviceOfLogin(login);
        if (!qxsim::hasChannel(found, channel)) return call.fail(QXNETSDK_ERROR_NOT_FOUND);
        if (!callback) return call.fail(QXNETSDK_ERROR_PARAMETER);
        if (takeInjectedFailure(found, channel)) return call.fail(QXNETSDK_ERROR_TIMEOUT);
        device = found.id;
        reportsAtOnce = found.events.reportsOnSubscribe > 0;
        if (reportsAtOnce) --found.events.reportsOnSubscribe;
    }
    auto subscription = std::make_shared<qxsim::PictureSubscription>(
        qxsim::newHandle(), device, login, channel, callback, user);
    try {
        subscription->start();
    } catch (const std::system_error&) {
        return call.fail(QXNETSDK_ERROR_MAX_CONNECTIONS);
    }
    if (!qxsim::fileJob(subscription)) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    if (reportsAtOnce) {
        const QXSIM_VEHICLE vehicle{};
        subscription->raise({qxsim::vehicleEvent(channel, vehicle, qxsim::nextEventNumber())},
                            true);
    }
    return call.succeed(subscription->handle());
}

QXNETSDK_API QXBOOL QXNETSDK_StopLoadPic(int64_t listen) {
    Call call("QXNETSDK_StopLoadPic", {listen});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto subscription = qxsim::takeJob(listen, qxsim::Job::Kind::picture);
    if (!subscription) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::endJob(subscription);
    return succeeded(call);
}

}  // extern "C"
