// Talk: a talk per call of QXNETSDK_StartTalkEx with a thread of its own; local capture and
// local playback of device audio are process-wide, as with the library's own sound device.
#include <system_error>

#include "sim/media/media_calls.h"
#include "sim/media/talk.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;
using qxsim::Talk;

namespace {

std::shared_ptr<Talk> findTalk(int64_t talk) {
    return qxsim::findJobAs<Talk>(talk, qxsim::Job::Kind::talk);
}

// Lock held: the open talk started last, or null.
std::shared_ptr<Talk> latestTalk(qxsim::Simulator& sim) {
    // Handles grow, so the last talk in handle order is the latest.
    for (auto job = sim.media.jobs.rbegin(); job != sim.media.jobs.rend(); ++job) {
        if (job->second->kind() == qxsim::Job::Kind::talk)
            return std::static_pointer_cast<Talk>(job->second);
    }
    return nullptr;
}

QXBOOL setCapturing(const char* function, bool capturing) {
    Call call(function, {});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (!sim.initialised) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
    sim.media.capturing = capturing;
    return succeeded(call);
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXNETSDK_StartTalkEx(int64_t login, QXNETSDK_TALK_CALLBACK callback,
                                          uint64_t user) {
    Call call("QXNETSDK_StartTalkEx",
              {login, qxsim::addressOf(callback), static_cast<int64_t>(user)});
    if (call.scripted()) return call.scriptedResult();
    int64_t device;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        device = sim.deviceOfLogin(login)->id;
    }
    auto talk = std::make_shared<Talk>(qxsim::newHandle(), device,
                                       qxsim::Registered<QXNETSDK_TALK_CALLBACK>{callback, user});
    try {
        talk->start();
    } catch (const std::system_error&) {
        return call.fail(QXNETSDK_ERROR_MAX_CONNECTIONS);
    }
    if (!qxsim::fileJob(talk)) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    return call.succeed(talk->handle());
}

QXNETSDK_API QXBOOL QXNETSDK_SetAudioClientVolume(int64_t talk, int32_t volume) {
    Call call("QXNETSDK_SetAudioClientVolume", {talk, volume});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto open = findTalk(talk);
    if (!open) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    open->setVolume(volume);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_RecordStart(void) {
    return setCapturing("QXNETSDK_RecordStart", true);
}

QXNETSDK_API QXBOOL QXNETSDK_RecordStop(void) {
    return setCapturing("QXNETSDK_RecordStop", false);
}

QXNETSDK_API QXBOOL QXNETSDK_AudioDec(const uint8_t* data, uint32_t length) {
    Call call("QXNETSDK_AudioDec", {length});
    call.keepRecord(data, length);
    if (call.scripted()) return qxsim::scriptedResult(call);
    std::shared_ptr<Talk> talk;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (!sim.initialised) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
        if (!data) return failed(call, QXNETSDK_ERROR_PARAMETER);
        sim.media.bytesDecoded += length;
        talk = latestTalk(sim);
    }
    if (talk) talk->decoded(length);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_TalkSendData(int64_t talk, const uint8_t* data, uint32_t length) {
    Call call("QXNETSDK_TalkSendData", {talk, length});
    call.keepRecord(data, length);
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto open = findTalk(talk);
    if (!open) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!data || length == 0) return failed(call, QXNETSDK_ERROR_PARAMETER);
    if (!open->sendToDevice(data, length)) return failed(call, QXNETSDK_ERROR_SEND);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_StopTalkEx(int64_t talk) {
    Call call("QXNETSDK_StopTalkEx", {talk});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto open = qxsim::takeJob(talk, qxsim::Job::Kind::talk);
    if (!open) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::endJob(open);
    return succeeded(call);
}

}  // extern "C"
