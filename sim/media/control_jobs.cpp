// Control API: playback and download jobs.
#include "sim/media/stepped_job.h"

using qxsim::simulator;
using qxsim::SteppedJob;

namespace {

std::shared_ptr<SteppedJob> findSteppedJob(int64_t job) {
    if (auto playback = qxsim::findJob(job, qxsim::Job::Kind::playback))
        return std::static_pointer_cast<SteppedJob>(playback);
    return std::static_pointer_cast<SteppedJob>(qxsim::findJob(job, qxsim::Job::Kind::download));
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetJobSettings(int64_t device, const QXSIM_JOB_SETTINGS* settings) {
    if (!settings || settings->blockSize == 0) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    found->second.media.jobs = *settings;
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_StepJob(int64_t job, int32_t steps, int32_t wait) {
    auto stepped = findSteppedJob(job);
    return stepped && steps >= 0 && stepped->stepOnThread(steps, wait != 0);
}

QXNETSDK_API QXBOOL QXSIM_ReportJobPosition(int64_t job, uint32_t total, uint32_t done,
                                            int32_t wait) {
    auto stepped = findSteppedJob(job);
    return stepped && stepped->reportOnThread(total, done, wait != 0);
}

QXNETSDK_API QXBOOL QXSIM_PushJobData(int64_t job, uint32_t dataType, const void* data,
                                      uint32_t length, int32_t wait) {
    auto stepped = findSteppedJob(job);
    return stepped && stepped->pushOnThread(dataType, data, length, wait != 0);
}

QXNETSDK_API QXBOOL QXSIM_JobState(int64_t job, QXSIM_JOB_STATE* state) {
    auto stepped = findSteppedJob(job);
    if (!stepped || !state) return 0;
    *state = stepped->state();
    return 1;
}

QXNETSDK_API int32_t QXSIM_JobCount(void) {
    return qxsim::countJobs(qxsim::Job::Kind::playback) +
           qxsim::countJobs(qxsim::Job::Kind::download);
}

}  // extern "C"
