// Control API: recording catalogues, the count a record search reports, tags and motion
// frames.
#include <algorithm>

#include "sim/media/recording_catalogue.h"

using qxsim::simulator;

namespace {

// Lock held: a device of the fleet, or null.
qxsim::Device* findDevice(qxsim::Simulator& sim, int64_t device) {
    auto found = sim.devices.find(device);
    return found == sim.devices.end() ? nullptr : &found->second;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXSIM_SetRecordings(int64_t device, int32_t channel,
                                        const QXNETSDK_RECORD_FILE* files, uint32_t count) {
    if (count > 0 && !files) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::Device* found = findDevice(sim, device);
    if (!found || channel < 0 || channel >= found->description.channels) return 0;
    found->media.recordings[channel].assign(files, files + count);
    return 1;
}

QXNETSDK_API uint32_t QXSIM_GetRecordings(int64_t device, int32_t channel,
                                          QXNETSDK_RECORD_FILE* files, uint32_t capacity) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::Device* found = findDevice(sim, device);
    if (!found || channel < 0 || channel >= found->description.channels) return 0;
    const auto& recordings = qxsim::recordingsOf(*found, channel);
    if (files)
        std::copy_n(recordings.begin(), std::min<size_t>(capacity, recordings.size()), files);
    return static_cast<uint32_t>(recordings.size());
}

QXNETSDK_API void QXSIM_SetReportedRecordCount(int64_t device, int32_t count) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (qxsim::Device* found = findDevice(sim, device)) found->media.reportedRecordCount = count;
}

QXNETSDK_API QXBOOL QXSIM_SetTags(int64_t device, uint64_t fileRef, const QXNETSDK_TAG* tags,
                                  uint32_t count) {
    if (count > 0 && !tags) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::Device* found = findDevice(sim, device);
    if (!found) return 0;
    found->media.tags[fileRef].assign(tags, tags + count);
    for (uint32_t i = 0; i < count; ++i)
        found->media.nextTagId = std::max(found->media.nextTagId, int64_t{tags[i].id} + 1);
    return 1;
}

QXNETSDK_API uint32_t QXSIM_GetTags(int64_t device, uint64_t fileRef, QXNETSDK_TAG* tags,
                                    uint32_t capacity) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::Device* found = findDevice(sim, device);
    if (!found) return 0;
    auto stored = found->media.tags.find(fileRef);
    if (stored == found->media.tags.end()) return 0;
    if (tags)
        std::copy_n(stored->second.begin(), std::min<size_t>(capacity, stored->second.size()),
                    tags);
    return static_cast<uint32_t>(stored->second.size());
}

QXNETSDK_API QXBOOL QXSIM_SetMotionFrames(int64_t device, const QXNETSDK_FRAME_ENTRY* frames,
                                          const QXNETSDK_FRAME_DETAIL* details, uint32_t count) {
    if (count > 0 && !frames) return 0;
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    qxsim::Device* found = findDevice(sim, device);
    if (!found) return 0;
    found->media.motionFrames.assign(frames, frames + count);
    for (QXNETSDK_FRAME_ENTRY& frame : found->media.motionFrames)
        frame.detail = nullptr;  // the caller's pointers mean nothing later
    if (details)
        found->media.motionDetails.assign(details, details + count);
    else
        found->media.motionDetails.clear();
    return 1;
}

}  // extern "C"
