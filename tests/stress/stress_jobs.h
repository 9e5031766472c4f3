// How the host starts and stops each kind of stream or job in the stress tests, every call
// noted on the board.
#pragma once

#include <cstdint>

#include "stress_host.h"

namespace keldan::test {

enum class JobKind { kLive, kPlayback, kDownload };
constexpr int kJobKinds = 3;

struct JobOps {
    const char* name;
    // The handle, or the failure; `id` is the host's identifier of the stream or job, and the
    // watch gets its data and positions.
    int64_t (*start)(int64_t login, int64_t channel, int64_t id, Watch& watch);
    int64_t (*stop)(int64_t handle, int64_t id);
};

const JobOps& jobOps(JobKind kind);

}  // namespace keldan::test
