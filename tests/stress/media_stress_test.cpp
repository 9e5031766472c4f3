// Live streams, playbacks and downloads started and stopped on many host threads at once while
// the stand-in's threads deliver their data: no data race, no deadlock, and nothing of a
// stream or job is delivered after its stop has returned.
#include <atomic>
#include <ostream>
#include <string>

#include "stress_fixture.h"

namespace keldan::test {
namespace {

constexpr int kHostThreads = 4;
constexpr int kIterations = 25;  // per host thread
constexpr uint8_t kChannels = 8;

enum class JobKind { kLive, kPlayback, kDownload };

// How the host starts and stops one kind of stream or job.
struct JobOps {
    const char* name;
    int64_t (*start)(int64_t login, int64_t channel, int64_t id, Watch& watch);
    int64_t (*stop)(int64_t handle, int64_t id);
};

int64_t startLive(int64_t login, int64_t channel, int64_t id, Watch& watch) {
    return inside("SDK_StartRealPlay", [&] {
        return SDK_StartRealPlay(login, id, channel, id % 3, watch.user(), 0, &Watch::onMessage);
    });
}

int64_t stopLive(int64_t handle, int64_t) {
    return inside("SDK_StopRealPlay", [&] { return SDK_StopRealPlay(handle); });
}

int64_t startPlayback(int64_t login, int64_t channel, int64_t id, Watch& watch) {
    const SDK_TIME from = recordingFrom();
    const SDK_TIME to = recordingTo();
    return inside("SDK_StartPlayBackByTimeEx", [&] {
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

constexpr JobOps kJobOps[] = {
    {"live stream", startLive, stopLive},
    {"playback", startPlayback, stopPlayback},
    {"download", startDownload, stopDownload},
};

struct MediaCase {
    const char* name;
    bool allKinds;  // each host thread takes the kinds in turn
    JobKind kind;
};

void PrintTo(const MediaCase& media, std::ostream* out) {
    *out << media.name;
}

constexpr MediaCase kCases[] = {
    {"LiveStreams", false, JobKind::kLive},
    {"Playbacks", false, JobKind::kPlayback},
    {"Downloads", false, JobKind::kDownload},
    {"AllKindsInTurn", true, JobKind::kLive},
};

class MediaStressTest : public StressTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(MediaStressTest, StartAndStopOnManyThreadsWhileDataFlows) {
    const QXSIM_DEVICE camera = busyCamera("10.60.0.1", kChannels);
    add(camera);
    Watch& messages = watches.make("camera messages");
    const int64_t cameraLogin = login(camera, 1, messages);
    ASSERT_GT(cameraLogin, 0);
    std::atomic<int64_t> nextId{1};

    StressBoard::instance().step("host threads start and stop");
    HostThreads hosts(kHostThreads, "host", [&](int index, StressBoard::Progress& progress) {
        for (int i = 0; i < kIterations; ++i) {
            progress.iteration.store(i);
            const int kind =
                GetParam().allKinds ? (index + i) % 3 : static_cast<int>(GetParam().kind);
            const JobOps& ops = kJobOps[kind];
            const int64_t id = nextId.fetch_add(1);
            Watch& watch = watches.make(std::string(ops.name) + " " + std::to_string(id));
            const int64_t channel = (index * 2 + i) % kChannels;
            const int64_t handle = ops.start(cameraLogin, channel, id, watch);
            if (handle <= 0) {
                faults.add(watch.name() + " did not start: " + std::to_string(handle));
                continue;
            }
            // Every other time the stop comes while data is surely flowing; else at once.
            if (i % 2 == 0 && !watch.waitFor(1)) faults.add(watch.name() + " delivered nothing");
            const int64_t stopped = ops.stop(handle, id);
            watch.close();
            if (stopped != SDK_OK)
                faults.add(watch.name() + " did not stop: " + std::to_string(stopped));
        }
    });
    hosts.join();

    StressBoard::instance().step("checks");
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
    EXPECT_EQ(QXSIM_JobCount(), 0);
    expectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(Kinds, MediaStressTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace keldan::test
