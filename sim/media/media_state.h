// Media state of the stand-in library: per device (stream and job settings, recordings, tags,
// motion frames, talk formats and modes) and process-wide (open streams and jobs, frame
// searches, local audio capture). Guarded by the simulator's lock like the rest of its state.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "qxsim.h"

namespace qxsim {

class Job;

// The talk formats a device offers unless a test replaces them: types 4, 0 and 2.
std::vector<QXNETSDK_TALK_FORMAT> defaultTalkFormats();

struct DeviceMedia {
    QXSIM_STREAM_SETTINGS stream{25, 4096, 10};
    QXSIM_JOB_SETTINGS jobs{10, 8192, 60};

    // Recordings by channel. A channel's generated catalogue is made on first use and ends at
    // the hour of catalogueEnd (calendar seconds, taken when the device was added).
    int64_t catalogueEnd = 0;
    std::map<int32_t, std::vector<QXNETSDK_RECORD_FILE>> recordings;
    int32_t reportedRecordCount = -1;  // -1: the true count

    std::map<uint64_t, std::vector<QXNETSDK_TAG>> tags;  // by file reference
    // The id a new tag gets: one past the largest so far, kept in 64 bits so that a device
    // holding a tag of the largest id does not overflow; ids past that stay at the largest.
    int64_t nextTagId = 1;
    std::vector<QXNETSDK_FRAME_ENTRY> motionFrames;
    std::vector<QXNETSDK_FRAME_DETAIL> motionDetails;  // empty, or one per frame

    std::vector<QXNETSDK_TALK_FORMAT> talkFormats = defaultTalkFormats();
    int32_t talkReportedCount = 3;
    uint32_t talkReplyLength = QXNETSDK_TALK_FORMATS_SIZE;
    QXNETSDK_TALK_FORMAT talkFormat{};  // as set with QXNETSDK_MODE_TALK_FORMAT
    uint32_t streamSelector = 0;        // as set with QXNETSDK_MODE_STREAM; 0: never set
};

// An open frame search: the file it names and the motion frames it hands out.
struct FrameSearch {
    int64_t device = 0;
    uint64_t fileRef = 0;
    QXNETSDK_RECORD_FILE file{};
    uint32_t filter = 0;
    std::vector<QXNETSDK_FRAME_ENTRY> frames;
    std::vector<QXNETSDK_FRAME_DETAIL> details;
    size_t next = 0;  // first frame not handed out yet
};

struct MediaState {
    std::map<int64_t, std::shared_ptr<Job>> jobs;   // open streams, playbacks, downloads, talks
    std::vector<std::shared_ptr<Job>> retiredJobs;  // stopped, not yet joined
    std::map<int64_t, FrameSearch> searches;
    bool capturing = false;    // between QXNETSDK_RecordStart and QXNETSDK_RecordStop
    int64_t bytesDecoded = 0;  // QXNETSDK_AudioDec, over all talks
};

}  // namespace qxsim
