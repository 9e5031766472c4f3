// Live streams, playbacks and downloads started and stopped on many host threads at once while
// the stand-in's threads deliver their data: no data race, no deadlock, and nothing of a
// stream or job is delivered after its stop has returned.
#include <atomic>
#include <ostream>
#include <string>

#include "stress_fixture.h"
#include "stress_jobs.h"

namespace keldan::test {
namespace {

constexpr int kHostThreads = 6;
constexpr int kIterations = 120;  // per host thread
constexpr uint8_t kChannels = 8;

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
                GetParam().allKinds ? (index + i) % kJobKinds : static_cast<int>(GetParam().kind);
            const JobOps& ops = jobOps(static_cast<JobKind>(kind));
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
