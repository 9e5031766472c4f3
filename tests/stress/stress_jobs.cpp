/*
 * Puts live streams, playbacks and downloads behind one pair of function pointers, so that a
 * scenario can run any kind with the same code. Each start hands the watch's address to the
 * adapter as the user value of Watch::onMessage. A handle must go back to the stop of its own
 * kind, as each kind ends through a different adapter function.
 */
#include "stress_jobs.h"

#include "stress_board.h"
#include "stress_fixture.h"

namespace keldan::test {

namespace {

int64_t startLive(int64_t login, int64_t channel, int64_t id, Watch& watch) {
    return inside("SDK_StartRealPlay", [&] {
        // The fourth argument cycles with the id: ids 3, 4 and 5 pass 0, 1 and 2.
        return SDK_StartRealPlay(login, id, channel, id % 3, watch.user(), 0, &Watch::onMessage);
    });
}

// The id is ignored because SDK_StopRealPlay takes only the handle; the parameter keeps the
// signature JobOps expects.
int64_t stopLive(int64_t handle, int64_t) {
    return inside("SDK_StopRealPlay", [&] { return SDK_StopRealPlay(handle); });
}

int64_t startPlayback(int64_t login, int64_t channel, int64_t id, Watch& watch) {
    const SDK_TIME from = recordingFrom();
    const SDK_TIME to = recordingTo();
    return inside("SDK_StartPlayBackByTimeEx", [&] {
        // Both callbacks lead to the same watch, so its counts cover the two together.
        return SDK_StartPlayBackByTimeEx(id, login, channel, 0, &from, &to, 0, &Watch::onMessage,
                                         watch.user(), &Watch::onMessage, watch.user());
    });
}

int64_t stopPlayback(int64_t handle, int64_t id) {
    return inside("SDK_StopPlayBack", [&] { return SDK_StopPlayBack(handle, id); });
}

int64_t startDownload(int64_t login, int64_t channel, int64_t id, Watch& watch) {
    const SDK_TIME from = recordingFrom();
    const SDK_TIME to = recordingTo();
    return inside("SDK_DownByWithCallback", [&] {
        return SDK_DownByWithCallback(id, login, channel, 0, &from, &to, &Watch::onMessage,
                                      watch.user(), &Watch::onMessage, watch.user());
    });
}

int64_t stopDownload(int64_t handle, int64_t id) {
    return inside("SDK_StopDownload", [&] { return SDK_StopDownload(handle, id); });
}

// Rows follow the order of JobKind, whose value is the index in jobOps(): kPlayback is 1 and picks
// the second row.
constexpr JobOps kJobOps[kJobKinds] = {
    {"live stream", startLive, stopLive},
    {"playback", startPlayback, stopPlayback},
    {"download", startDownload, stopDownload},
};

}  // namespace

const JobOps& jobOps(JobKind kind) {
    return kJobOps[static_cast<int>(kind)];
}

}  // namespace keldan::test
