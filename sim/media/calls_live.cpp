// Live view: a stream per channel and play type, each with a thread of its own that sends the
// stream's data to the data callback.
#include <system_error>

#include "sim/media/live_stream.h"
#include "sim/media/media_calls.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::LiveStream;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

// The shared pointer keeps the stream alive while a caller uses it, even if another thread stops
// the live view meanwhile.
std::shared_ptr<LiveStream> findStream(int64_t live) {
    return qxsim::findJobAs<LiveStream>(live, qxsim::Job::Kind::live);
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXNETSDK_RealPlayEx(int64_t login, int32_t channel, void* window,
                                         uint32_t playType) {
    Call call("QXNETSDK_RealPlayEx", {login, channel, qxsim::addressOf(window), playType});
    if (call.scripted()) return call.scriptedResult();
    qxsim::Simulator& sim = simulator();
    int64_t device;
    QXSIM_STREAM_SETTINGS settings;
    {
        // Held only while the device is read. Id and settings are copied out, so the stream is
        // created and its thread started without the lock.
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        const qxsim::Device& found = *sim.deviceOfLogin(login);
        if (!qxsim::hasChannel(found, channel)) return call.fail(QXNETSDK_ERROR_NOT_FOUND);
        device = found.id;
        settings = found.media.stream;
    }
    // The window and the play type go only into the call's record; the stream is made from the
    // channel and the device's settings alone.
    auto stream = std::make_shared<LiveStream>(qxsim::newHandle(), device, channel, settings);
    try {
        // Started before it is filed, so a failed start leaves no job behind under a handle the
        // caller never received.
        stream->start();
    } catch (const std::system_error&) {
        return call.fail(QXNETSDK_ERROR_MAX_CONNECTIONS);
    }
    if (!qxsim::fileJob(stream)) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    return call.succeed(stream->handle());
}

QXNETSDK_API QXBOOL QXNETSDK_SetRealDataCallBack(int64_t live, QXNETSDK_REALDATA_CALLBACK callback,
                                                 uint64_t user) {
    Call call("QXNETSDK_SetRealDataCallBack",
              {live, qxsim::addressOf(callback), static_cast<int64_t>(user)});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto stream = findStream(live);
    if (!stream) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    // Callback and user value are passed as one pair, so they belong together. QXNETSDK_RealPlayEx
    // gives the stream no callback, so data can reach the caller only after this call.
    stream->setCallback({callback, user});
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_MakeKeyFrame(int64_t login, int32_t channel, uint32_t playType) {
    Call call("QXNETSDK_MakeKeyFrame", {login, channel, playType});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    // The login check above makes the dereference valid. A known channel is all that is needed: no
    // stream has to be open, and none is touched.
    if (!qxsim::hasChannel(*sim.deviceOfLogin(login), channel))
        return failed(call, QXNETSDK_ERROR_NOT_FOUND);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SetRealplayBufferPolicy(int64_t live,
                                                     const QXNETSDK_BUFFER_POLICY* policy,
                                                     int32_t waitMs) {
    Call call("QXNETSDK_SetRealplayBufferPolicy", {live, waitMs});
    call.keepRecord(policy, sizeof(QXNETSDK_BUFFER_POLICY));
    if (call.scripted()) return qxsim::scriptedResult(call);
    // The handle is checked before the policy, so an unknown stream with a null policy is reported
    // as an invalid handle. The policy is recorded but not passed to the stream.
    if (!findStream(live)) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!policy) return failed(call, QXNETSDK_ERROR_PARAMETER);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_StopRealPlay(int64_t live) {
    Call call("QXNETSDK_StopRealPlay", {live});
    if (call.scripted()) return qxsim::scriptedResult(call);
    // Asks for a live job by kind, so a download's handle is not what this call is meant to end;
    // endJob then works on the job without this function holding the simulator's lock.
    auto stream = qxsim::takeJob(live, qxsim::Job::Kind::live);
    if (!stream) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::endJob(stream);
    return succeeded(call);
}

}  // extern "C"
