// Host callbacks that call back into the adapter, on many host threads at once: a stream's,
// a playback's or a download's callback that stops its own job, a message callback or a
// disconnect notice that logs its own device out, a live callback that starts another stream.
// No deadlock, every such call returns with success, and nothing reaches a callback after the
// call that ended it has returned.
#include <atomic>
#include <memory>
#include <ostream>
#include <string>

#include "stress_fixture.h"
#include "stress_jobs.h"

namespace keldan::test {
namespace {

constexpr int kHostThreads = 6;
constexpr int kIterations = 50;  // per host thread
constexpr uint8_t kChannels = 8;
constexpr int64_t kStopAfter = 3;  // deliveries before a callback stops its own job

enum class Reentry {
    kStopsOwnLive,
    kStopsOwnPlayback,
    kStopsOwnDownload,
    kLogsOutFromMessage,
    kLogsOutFromDisconnect,
    kStartsAnotherStream,
};
constexpr int kReentries = 6;

struct ReentryCase {
    const char* name;
    bool allInTurn;
    Reentry reentry;
};

void PrintTo(const ReentryCase& reentry, std::ostream* out) {
    *out << reentry.name;
}

constexpr ReentryCase kCases[] = {
    {"LiveCallbackStopsItsOwnStream", false, Reentry::kStopsOwnLive},
    {"PlaybackCallbackStopsItsOwnPlayback", false, Reentry::kStopsOwnPlayback},
    {"DownloadCallbackStopsItsOwnDownload", false, Reentry::kStopsOwnDownload},
    {"MessageCallbackLogsItsDeviceOut", false, Reentry::kLogsOutFromMessage},
    {"DisconnectNoticeLogsItsDeviceOut", false, Reentry::kLogsOutFromDisconnect},
    {"LiveCallbackStartsAnotherStream", false, Reentry::kStartsAnotherStream},
    {"AllInTurn", true, Reentry::kStopsOwnLive},
};

// What a callback's own call needs and gives: the handle it acts on (0 until the start call
// has returned it), the one delivery that makes the call, and its result.
struct CallBack {
    std::atomic<int64_t> handle{0};
    std::atomic<bool> claimed{false};
    Outcome result;

    // True for the one delivery that is to make the call.
    bool claim(const Watch& watch) {
        return !watch.closed() && handle.load() > 0 && !claimed.exchange(true);
    }
};

class ReentryStressTest : public StressTest, public ::testing::WithParamInterface<ReentryCase> {
  protected:
    void SetUp() override {
        StressTest::SetUp();
        camera = busyCamera("10.63.0.1", kChannels);
        add(camera);
        cameraLogin = login(camera, 1, watches.make("camera messages"));
        ASSERT_GT(cameraLogin, 0);
        analysis = busyCamera("10.63.0.2", 2);
        const int64_t device = add(analysis);
        ASSERT_TRUE(
            QXSIM_SetEventSchedule(device, 2, QXSIM_SCHEDULE_VEHICLES | QXSIM_SCHEDULE_OBJECTS));
    }

    void run(Reentry reentry, int thread, int iteration) {
        const std::string name = std::string(GetParam().name) + " " + std::to_string(thread) + "." +
                                 std::to_string(iteration);
        switch (reentry) {
            case Reentry::kStopsOwnLive:
                return stopsOwnJob(JobKind::kLive, name, thread);
            case Reentry::kStopsOwnPlayback:
                return stopsOwnJob(JobKind::kPlayback, name, thread);
            case Reentry::kStopsOwnDownload:
                return stopsOwnJob(JobKind::kDownload, name, thread);
            case Reentry::kLogsOutFromMessage:
                return logsItsDeviceOut(false, name, iteration);
            case Reentry::kLogsOutFromDisconnect:
                return logsItsDeviceOut(true, name, iteration);
            case Reentry::kStartsAnotherStream:
                return startsAnotherStream(name, thread);
        }
    }

    // The job's callback stops the job once it has delivered a few times.
    void stopsOwnJob(JobKind kind, const std::string& name, int thread) {
        const JobOps& ops = jobOps(kind);
        const int64_t id = nextId.fetch_add(1);
        auto own = std::make_shared<CallBack>();
        Watch& watch = watches.make(name, [own, &ops, id](Watch& job, int64_t, const void*) {
            if (job.delivered() < kStopAfter || !own->claim(job)) return;
            const int64_t stopped = ops.stop(own->handle.load(), id);
            job.close();
            own->result.set(stopped);
        });
        const int64_t handle = ops.start(cameraLogin, thread % kChannels, id, watch);
        if (handle <= 0) return faults.add(name + ": did not start");
        own->handle.store(handle);
        expectSucceeded(name, *own);
    }

    // The login's message callback (alarm states on the library's thread, events on picture
    // threads and the alarm worker) or its disconnect notice logs the device out.
    void logsItsDeviceOut(bool byDisconnect, const std::string& name, int iteration) {
        auto own = std::make_shared<CallBack>();
        Watch& watch =
            watches.make(name, [own, byDisconnect](Watch& device, int64_t kind, const void*) {
                const bool trigger = byDisconnect
                                         ? kind == Watch::kDisconnect
                                         : kind == SDK_KIND_ALARM_STATE || kind == SDK_KIND_EVENT;
                if (!trigger || !own->claim(device)) return;
                const int64_t handle = own->handle.load();
                const int64_t loggedOut = inside("SDK_Logout", [&] { return SDK_Logout(handle); });
                device.close();
                own->result.set(loggedOut);
            });
        const int64_t handle = login(analysis, 100 + iteration, watch);
        if (handle <= 0) return faults.add(name + ": login failed");
        own->handle.store(handle);
        const uint8_t options[2] = {0, 1};
        if (iteration % 2 == 0) SDK_StartIvaListen(handle, options);
        if (byDisconnect) {
            QXSIM_DropConnection(handle, 0);
        } else {
            const uint8_t states[2] = {1, 1};
            QXSIM_MESSAGE message{};
            message.states = states;
            message.stateCount = 2;
            QXSIM_RaiseDeviceMessage(handle, 0x2103, &message, 0);
        }
        expectSucceeded(name, *own);
    }

    // The first live callback starts another stream, which the host stops with the first.
    void startsAnotherStream(const std::string& name, int thread) {
        const int64_t id = nextId.fetch_add(1);
        const int64_t otherId = nextId.fetch_add(1);
        Watch& other = watches.make(name + " (started in a callback)");
        auto own = std::make_shared<CallBack>();
        const int64_t login = cameraLogin;
        const int64_t channel = (thread + 1) % kChannels;
        Watch& first = watches.make(
            name, [own, &other, login, otherId, channel](Watch& live, int64_t, const void*) {
                if (!own->claim(live)) return;
                own->result.set(jobOps(JobKind::kLive).start(login, channel, otherId, other));
            });
        const JobOps& live = jobOps(JobKind::kLive);
        const int64_t handle = live.start(cameraLogin, thread % kChannels, id, first);
        if (handle <= 0) return faults.add(name + ": did not start");
        own->handle.store(handle);
        int64_t started = 0;
        if (!own->result.wait(started)) faults.add(name + ": no callback started a stream");
        if (started > 0 && !other.waitFor(1)) faults.add(name + ": the other stream is silent");
        if (live.stop(handle, id) != SDK_OK) faults.add(name + ": did not stop");
        first.close();
        if (started <= 0) return faults.add(name + ": the callback could not start a stream");
        if (live.stop(started, otherId) != SDK_OK) faults.add(name + ": the other did not stop");
        other.close();
    }

    void expectSucceeded(const std::string& name, CallBack& own) {
        int64_t result = 0;
        if (!own.result.wait(result))
            faults.add(name + ": no callback made its call");
        else if (result != SDK_OK)
            faults.add(name + ": the callback's call failed with " + std::to_string(result));
    }

    QXSIM_DEVICE camera{};
    QXSIM_DEVICE analysis{};
    int64_t cameraLogin = 0;
    std::atomic<int64_t> nextId{1};
};

TEST_P(ReentryStressTest, CallbacksThatCallBackInReturnAndEndTheirDeliveries) {
    StressBoard::instance().step("host threads run callbacks that call back in");
    HostThreads hosts(kHostThreads, "host", [&](int index, StressBoard::Progress& progress) {
        for (int i = 0; i < kIterations; ++i) {
            progress.iteration.store(i);
            const Reentry reentry = GetParam().allInTurn
                                        ? static_cast<Reentry>((index + i) % kReentries)
                                        : GetParam().reentry;
            run(reentry, index, index * kIterations + i);
        }
    });
    hosts.join();

    StressBoard::instance().step("checks");
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
    EXPECT_EQ(QXSIM_JobCount(), 0);
    expectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ReentryStressTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace keldan::test
