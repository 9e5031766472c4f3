// Playback by time: a job per playback with a thread of its own that sends the recording's
// data and its position.
#include <algorithm>
#include <limits>
#include <system_error>

#include "sim/frame/library_time.h"
#include "sim/media/media_calls.h"
#include "sim/media/playback.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::Playback;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

std::shared_ptr<Playback> findPlayback(int64_t playback) {
    return qxsim::findJobAs<Playback>(playback, qxsim::Job::Kind::playback);
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXNETSDK_PlayBackByTimeEx(
    int64_t login, int32_t channel, const QXNETSDK_TIME* start, const QXNETSDK_TIME* end,
    uint64_t window, QXNETSDK_PLAYBACK_POSITION_CALLBACK position, uint64_t positionUser,
    QXNETSDK_PLAYBACK_DATA_CALLBACK data, uint64_t dataUser) {
    Call call("QXNETSDK_PlayBackByTimeEx",
              {login, channel, static_cast<int64_t>(window), qxsim::addressOf(position),
               static_cast<int64_t>(positionUser), qxsim::addressOf(data),
               static_cast<int64_t>(dataUser)});
    qxsim::keepSpan(call, start, end);
    if (call.scripted()) return call.scriptedResult();
    qxsim::Simulator& sim = simulator();
    int64_t device;
    QXSIM_JOB_SETTINGS settings;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        const qxsim::Device& found = *sim.deviceOfLogin(login);
        if (!start || !end) return call.fail(QXNETSDK_ERROR_PARAMETER);
        if (!qxsim::hasChannel(found, channel)) return call.fail(QXNETSDK_ERROR_NOT_FOUND);
        device = found.id;
        settings = found.media.jobs;
    }
    const auto from = qxsim::calendarOf(*start);
    const auto to = qxsim::calendarOf(*end);
    if (!from || !to || qxsim::compareTimes(*start, *end) > 0 || *to < *from)
        return call.fail(QXNETSDK_ERROR_PARAMETER);
    const auto total =
        static_cast<uint32_t>(std::min<int64_t>(*to - *from, std::numeric_limits<uint32_t>::max()));
    auto playback = std::make_shared<Playback>(
        qxsim::newHandle(), device, channel, total, settings,
        qxsim::Registered<QXNETSDK_PLAYBACK_POSITION_CALLBACK>{position, positionUser},
        qxsim::Registered<QXNETSDK_PLAYBACK_DATA_CALLBACK>{data, dataUser});
    try {
        playback->start();
    } catch (const std::system_error&) {
        return call.fail(QXNETSDK_ERROR_MAX_CONNECTIONS);
    }
    if (!qxsim::fileJob(playback)) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    return call.succeed(playback->handle());
}

QXNETSDK_API QXBOOL QXNETSDK_PausePlayBack(int64_t playback, uint8_t pause) {
    Call call("QXNETSDK_PausePlayBack", {playback, pause});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto job = findPlayback(playback);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    job->pause(pause != 0);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SeekPlayBack(int64_t playback, uint32_t offset, uint32_t reserved) {
    Call call("QXNETSDK_SeekPlayBack", {playback, offset, reserved});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto job = findPlayback(playback);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    job->seek(offset);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_FastPlayBack(int64_t playback) {
    Call call("QXNETSDK_FastPlayBack", {playback});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto job = findPlayback(playback);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!job->faster()) return failed(call, QXNETSDK_ERROR_PARAMETER);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SlowPlayBack(int64_t playback) {
    Call call("QXNETSDK_SlowPlayBack", {playback});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto job = findPlayback(playback);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!job->slower()) return failed(call, QXNETSDK_ERROR_PARAMETER);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SmartSearchPlayBack(int64_t playback,
                                                 const QXNETSDK_SMART_PLAYBACK* request) {
    Call call("QXNETSDK_SmartSearchPlayBack", {playback});
    call.keepRecord(request, sizeof(QXNETSDK_SMART_PLAYBACK));
    if (call.scripted()) return qxsim::scriptedResult(call);
    if (!findPlayback(playback)) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!request) return failed(call, QXNETSDK_ERROR_PARAMETER);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_StopPlayBack(int64_t playback) {
    Call call("QXNETSDK_StopPlayBack", {playback});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto job = qxsim::takeJob(playback, qxsim::Job::Kind::playback);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::endJob(job);
    return succeeded(call);
}

}  // extern "C"
