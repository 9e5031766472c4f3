// Control API: PTZ heads, maintenance and discovery.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "sim/devices/search_job.h"
#include "sim/devices/upgrade_job.h"
#include "sim/frame/simulator.h"

using qxsim::simulator;
using qxsim::withDevice;

namespace {

// The same for one PTZ channel of the device.
template <class Change>
bool withPtz(int64_t device, int32_t channel, Change&& change) {
    // Gives 0 for an unknown device or channel, and otherwise what `change` returns. The channel
    // is looked up inside withDevice's callback, so the reference passed on should not be kept
    // after it.
    return withDevice(device, [&](qxsim::Device& found) {
        auto ptz = found.upkeep.ptz.find(channel);
        return ptz != found.upkeep.ptz.end() && change(ptz->second);
    });
}

// The open searches, broadcast and by addresses.
std::vector<std::shared_ptr<qxsim::Job>> openSearches() {
    // The shared pointers keep the jobs alive after the lock is released, so a caller can wait on
    // them without holding it.
    std::vector<std::shared_ptr<qxsim::Job>> open;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    for (const auto& [handle, job] : sim.media.jobs) {
        if (job->kind() == qxsim::Job::Kind::search) open.push_back(job);
    }
    return open;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXSIM_PtzState(int64_t device, int32_t channel, QXSIM_PTZ_STATE* state) {
    if (!state) return 0;
    return withPtz(device, channel, [&](const qxsim::PtzChannel& ptz) {
        *state = ptz.last;
        // These lines must follow the copy of ptz.last, which overwrites the whole structure. They
        // put the head's present values over whatever the last command's record holds in those
        // fields.
        state->pan = ptz.position[0];
        state->tilt = ptz.position[1];
        state->zoom = ptz.position[2];
        // The real list sizes, not the counts that QXSIM_SetPtzPresets or QXSIM_SetPtzLoops may
        // have set for reporting.
        state->presets = static_cast<int32_t>(ptz.presets.size());
        state->loops = static_cast<int32_t>(ptz.loops.size());
        state->recordingPattern = ptz.recordingPattern;
        state->runningLoop = ptz.runningLoop;
        state->focus = ptz.focus;
        state->second = ptz.second;
        state->focusMode = ptz.focusMode;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetPtzPresets(int64_t device, int32_t channel,
                                        const QXNETSDK_PRESET_ENTRY* presets, uint32_t count,
                                        int32_t reported) {
    // A null list is accepted with a count of zero, which empties the presets.
    if (count > 0 && !presets) return 0;
    return withPtz(device, channel, [&](qxsim::PtzChannel& ptz) {
        ptz.presets.clear();
        // The new entries replace the old list and get a default position, since the caller's
        // entries supply only number and name. Duplicate numbers are kept as given.
        for (uint32_t i = 0; i < count; ++i)
            ptz.presets.push_back(
                {presets[i].number, std::string(qxsim::textOfField(presets[i].name)), {}});
        // A negative value makes queries report the real count. With 3 presets and `reported` 10,
        // a query writes at most 3 entries but returns 10.
        ptz.reportedPresets = reported;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetPtzLoops(int64_t device, int32_t channel,
                                      const QXNETSDK_LOOP_ENTRY* loops, uint32_t count,
                                      int32_t reported) {
    if (count > 0 && !loops) return 0;
    return withPtz(device, channel, [&](qxsim::PtzChannel& ptz) {
        ptz.loops.clear();
        for (uint32_t i = 0; i < count; ++i) {
            qxsim::PtzLoop loop{
                loops[i].number, std::string(qxsim::textOfField(loops[i].name)), {}};
            // A negative count is raised to 0 before the conversion to size_t, where it would
            // become a huge number. The loop below also stops at QXNETSDK_MAX_LOOP_POINTS.
            const auto points = static_cast<size_t>(std::max(loops[i].pointCount, 0));
            for (size_t p = 0; p < std::min<size_t>(points, QXNETSDK_MAX_LOOP_POINTS); ++p) {
                const int32_t* values = loops[i].points[p].values;
                loop.points.push_back({values[0], values[1], values[2]});
            }
            // The count is kept as given, before any limiting. One above the maximum stores only
            // the maximum number of points, yet queries report the larger figure; a negative one
            // makes them report the real number, here 0.
            loop.reportedPoints = loops[i].pointCount;
            ptz.loops.push_back(std::move(loop));
        }
        ptz.reportedLoops = reported;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetUpgradeSettings(int64_t device,
                                             const QXSIM_UPGRADE_SETTINGS* settings) {
    // Settings with zero steps are refused, and the device keeps those it had. Accepted ones apply
    // to upgrades started afterwards, as QXNETSDK_StartUpgradeEx copies them.
    if (!settings || settings->steps == 0) return 0;
    return withDevice(device, [&](qxsim::Device& found) {
        found.upkeep.upgrade = *settings;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_StepUpgrade(int64_t upgrade, int32_t steps, int32_t wait) {
    auto job = qxsim::findJobAs<qxsim::UpgradeJob>(upgrade, qxsim::Job::Kind::upgrade);
    // An unknown handle, or one of another kind of job, gives 0 without a step being taken. Any
    // nonzero `wait` counts as true.
    return job && job->stepOnThread(steps, wait != 0);
}

QXNETSDK_API QXBOOL QXSIM_ReportUpgrade(int64_t upgrade, int32_t value1, int32_t value2,
                                        int32_t wait) {
    auto job = qxsim::findJobAs<qxsim::UpgradeJob>(upgrade, qxsim::Job::Kind::upgrade);
    return job && job->reportOnThread(value1, value2, wait != 0);
}

QXNETSDK_API QXBOOL QXSIM_UpgradeState(int64_t upgrade, QXSIM_UPGRADE_STATE* state) {
    auto job = qxsim::findJobAs<qxsim::UpgradeJob>(upgrade, qxsim::Job::Kind::upgrade);
    // On an unknown handle or a null pointer nothing is written, so the caller's structure keeps
    // its former content.
    if (!job || !state) return 0;
    *state = job->state();
    return 1;
}

QXNETSDK_API int32_t QXSIM_UpgradeCount(void) {
    return qxsim::countJobs(qxsim::Job::Kind::upgrade);
}

QXNETSDK_API QXBOOL QXSIM_UpkeepState(int64_t device, QXSIM_UPKEEP_STATE* state) {
    if (!state) return 0;
    // Copies the counters that QXNETSDK_RebootDev, QXNETSDK_ResetSystem and
    // QXNETSDK_OperateUserInfoNew raise. A reboot is counted when it is requested, so its count
    // can rise before the connections drop.
    return withDevice(device, [&](const qxsim::Device& found) {
        *state = found.upkeep.counts;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_GetDevice(int64_t device, QXSIM_DEVICE* description) {
    if (!description) return 0;
    // This is the live description, so after a successful QXNETSDK_OperateUserInfoNew it shows the
    // new password.
    return withDevice(device, [&](const qxsim::Device& found) {
        *description = found.description;
        return true;
    });
}

QXNETSDK_API void QXSIM_SyncLibraryThread(void) {
    // Waits for an empty task on the library's thread, whereas QXNETSDK_RebootDev leaves its own
    // task there without waiting.
    qxsim::runOnLibraryThread([] {}, true);
}

QXNETSDK_API QXBOOL QXSIM_SetDiscoverable(int64_t device, int32_t discoverable) {
    return withDevice(device, [&](qxsim::Device& found) {
        found.upkeep.discoverable = discoverable != 0;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetSearchAnswer(int64_t device, const QXNETSDK_SEARCH_DEVICE* answer) {
    return withDevice(device, [&](qxsim::Device& found) {
        // A null answer only clears the flag. The answer set earlier stays in the device but is no
        // longer marked as set.
        found.upkeep.answerSet = answer != nullptr;
        if (answer) found.upkeep.answer = *answer;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_GetSearchAnswer(int64_t device, QXNETSDK_SEARCH_DEVICE* answer) {
    if (!answer) return 0;
    return withDevice(device, [&](const qxsim::Device& found) {
        *answer = qxsim::searchAnswerOf(found);
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetAccountInitialised(int64_t device, int32_t initialised,
                                                uint8_t initMode) {
    return withDevice(device, [&](qxsim::Device& found) {
        found.upkeep.initialised = initialised != 0;
        found.upkeep.initMode = initMode;
        return true;
    });
}

QXNETSDK_API int64_t QXSIM_DeviceOfKey(const char* deviceKey) {
    if (!deviceKey) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    // Returns the first device whose key matches. The result is 0 both for a null key and for an
    // unknown one, so a caller cannot tell the two apart.
    for (const auto& [id, device] : sim.devices) {
        if (qxsim::deviceKeyOf(device) == deviceKey) return id;
    }
    return 0;
}

QXNETSDK_API QXBOOL QXSIM_RepeatSearch(int64_t search, int32_t wait) {
    auto job = qxsim::findJobAs<qxsim::SearchJob>(search, qxsim::Job::Kind::search);
    if (!job) return 0;
    std::vector<QXNETSDK_SEARCH_DEVICE> answers;
    {
        // The answers are gathered under the lock but handed to the job after it is released, so a
        // wait for the job's thread does not block other calls.
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        answers = qxsim::broadcastAnswers(sim);
    }
    return job->answer(std::move(answers), wait != 0);
}

QXNETSDK_API void QXSIM_WaitForSearches(void) {
    // Posts an empty task to each open search and waits for it before going on to the next.
    // openSearches has released the lock by then, so a job's thread can take it meanwhile.
    // Searches opened after the list was made are not waited for.
    for (const auto& job : openSearches())
        job->post([] {}, true);
}

QXNETSDK_API int32_t QXSIM_SearchCount(void) {
    return qxsim::countJobs(qxsim::Job::Kind::search);
}

}  // extern "C"
