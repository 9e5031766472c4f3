// Control API: live streams.
#include "sim/media/live_stream.h"

using qxsim::LiveStream;
using qxsim::simulator;

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetStreamSettings(int64_t device, const QXSIM_STREAM_SETTINGS* settings) {
    if (!settings || settings->blockSize == 0) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    found->second.media.stream = *settings;
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_PushLiveData(int64_t live, uint32_t dataType, const void* data,
                                       uint32_t length, int32_t wait) {
    auto stream = qxsim::findJobAs<LiveStream>(live, qxsim::Job::Kind::live);
    return stream && stream->push(dataType, data, length, wait != 0);
}

QXNETSDK_API QXBOOL QXSIM_LiveDataCallback(int64_t live, QXNETSDK_REALDATA_CALLBACK* callback,
                                           uint64_t* user) {
    auto stream = qxsim::findJobAs<LiveStream>(live, qxsim::Job::Kind::live);
    const auto registered =
        stream ? stream->callback() : qxsim::Registered<QXNETSDK_REALDATA_CALLBACK>{};
    if (callback) *callback = registered.function;
    if (user) *user = registered.user;
    return registered.function != nullptr;
}

QXNETSDK_API int64_t QXSIM_LiveBlocksSent(int64_t live) {
    auto stream = qxsim::findJobAs<LiveStream>(live, qxsim::Job::Kind::live);
    return stream ? stream->blocksSent() : 0;
}

QXNETSDK_API int32_t QXSIM_LiveStreamCount(void) {
    return qxsim::countJobs(qxsim::Job::Kind::live);
}

}  // extern "C"
