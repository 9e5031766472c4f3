// Control API: talk formats of devices, and the state and audio of open talks.
#include "sim/media/talk.h"

using qxsim::simulator;
using qxsim::Talk;

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetTalkFormats(int64_t device, const QXNETSDK_TALK_FORMAT* formats,
                                         uint32_t count, int32_t reportedCount,
                                         uint32_t replyLength) {
    if (count > 0 && !formats) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    qxsim::DeviceMedia& media = found->second.media;
    media.talkFormats.assign(formats, formats + count);
    media.talkReportedCount = reportedCount;
    media.talkReplyLength = replyLength;
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_TalkState(int64_t talk, QXSIM_TALK_STATE* state) {
    if (!state) return 0;
    qxsim::Simulator& sim = simulator();
    std::shared_ptr<Talk> open;
    QXSIM_TALK_STATE shared{};
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        shared.capturing = sim.media.capturing;
        if (talk == 0) {
            // Talk 0: the process-wide part, with what was decoded over all talks.
            shared.bytesDecoded = sim.media.bytesDecoded;
            *state = shared;
            return 1;
        }
        auto job = sim.media.jobs.find(talk);
        if (job == sim.media.jobs.end() || job->second->kind() != qxsim::Job::Kind::talk) return 0;
        open = std::static_pointer_cast<Talk>(job->second);
        if (auto device = sim.devices.find(open->device()); device != sim.devices.end())
            shared.format = device->second.media.talkFormat;
    }
    *state = open->state();
    state->capturing = shared.capturing;
    state->format = shared.format;
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_TalkCapture(int64_t talk, const void* data, uint32_t length,
                                      int32_t wait) {
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (!sim.media.capturing) return 0;
    }
    auto open = qxsim::findJobAs<Talk>(talk, qxsim::Job::Kind::talk);
    return open && open->deliverOnThread(data, length, qxsim::kTalkCaptured, wait != 0);
}

QXNETSDK_API QXBOOL QXSIM_TalkFromDevice(int64_t talk, const void* data, uint32_t length,
                                         uint8_t flag, int32_t wait) {
    auto open = qxsim::findJobAs<Talk>(talk, qxsim::Job::Kind::talk);
    return open && open->deliverOnThread(data, length, flag, wait != 0);
}

}  // extern "C"
