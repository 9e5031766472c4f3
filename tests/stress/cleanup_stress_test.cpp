// SDK_CleanUp while every kind of callback is in flight: live, playback and download data and
// positions, alarm states, picture events (at once and through the alarm worker), the HTTP
// event stream, snapshots, disconnect and registration notices, and host callbacks that call
// back into the adapter meanwhile. Whether the library's cleanup waits for its own threads or
// not, once SDK_CleanUp has returned nothing reaches the host, and the adapter starts again.
#include <atomic>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "stress_fixture.h"

namespace keldan::test {
namespace {

constexpr int kRounds = 12;
constexpr uint8_t kChannels = 4;
constexpr int kSnapshots = 8;
constexpr const char* kStreamPassword = "Bin-Pass-7";
// Device actions per device thread and round at most; the round's cleanup ends them sooner.
constexpr int kMaxDeviceActions = 200000;

struct CleanUpCase {
    const char* name;
    int32_t libraryWaits;  // QXSIM_SetCleanupWaits
};

void PrintTo(const CleanUpCase& cleanUp, std::ostream* out) {
    *out << cleanUp.name;
}

constexpr CleanUpCase kCases[] = {
    {"LibraryWaitsForItsThreads", 1},
    {"LibraryLeavesItsThreadsRunning", 0},
};

QXSIM_STREAM_EVENT wasteBinEvent(int32_t index) {
    QXSIM_STREAM_EVENT event{};
    std::strncpy(event.code, "TrashOverflow", sizeof event.code - 1);
    event.action = QXSIM_ACTION_START;
    event.index = index;
    event.utc = 1700000000 + index;
    event.pictureWidth = 32;
    event.pictureHeight = 32;
    return event;
}

class CleanUpStressTest : public StressTest, public ::testing::WithParamInterface<CleanUpCase> {
  protected:
    // Everything of one round: what delivers, and what the host watches.
    struct Round {
        int64_t camera = 0;
        int64_t analysis = 0;
        int64_t bin = 0;
        int64_t eventServer = 0;
        int64_t connection = 0;       // a device calling in
        std::vector<Watch*> flowing;  // each must have delivered before the cleanup
    };

    // Sets the round up: logins, streams, jobs, listening, the reverse endpoint.
    void start(int round, Round& r) {
        const std::string prefix = "round " + std::to_string(round) + " ";
        const QXSIM_DEVICE camera = busyCamera("10.62.0.1", kChannels);
        add(camera);
        QXSIM_DEVICE analysis = busyCamera("10.62.0.2", 2);
        const int64_t analysisDevice = add(analysis);
        ASSERT_TRUE(QXSIM_SetEventSchedule(analysisDevice, 1,
                                           QXSIM_SCHEDULE_VEHICLES | QXSIM_SCHEDULE_OBJECTS));

        Watch& cameraMessages = watches.make(prefix + "camera messages");
        r.camera = login(camera, 1, cameraMessages);
        ASSERT_GT(r.camera, 0);
        Watch& analysisMessages = watches.make(prefix + "analysis messages");
        r.analysis = login(analysis, 2, analysisMessages);
        ASSERT_GT(r.analysis, 0);
        const uint8_t options[2] = {0, 1};
        ASSERT_EQ(SDK_StartIvaListen(r.analysis, options), SDK_OK);
        r.flowing.push_back(&analysisMessages);

        // Host callbacks that call back in while the cleanup runs.
        const int64_t cameraLogin = r.camera;
        const auto readsTheClock = [cameraLogin](Watch& watch, int64_t, const void*) {
            if (watch.delivered() % 16 != 0) return;
            uint64_t time = 0;
            inside("SDK_GetDeviceTime",
                   [&] { return SDK_GetDeviceTime(static_cast<uint64_t>(cameraLogin), &time); });
        };
        for (int64_t channel = 0; channel < kChannels; ++channel) {
            Watch& live = watches.make(prefix + "live " + std::to_string(channel), readsTheClock);
            ASSERT_GT(
                SDK_StartRealPlay(r.camera, channel, channel, 0, live.user(), 0, &Watch::onMessage),
                0);
            r.flowing.push_back(&live);
        }
        const SDK_TIME from = recordingFrom();
        const SDK_TIME to = recordingTo();
        Watch& playback = watches.make(prefix + "playback", readsTheClock);
        ASSERT_GT(SDK_StartPlayBackByTimeEx(1, r.camera, 0, 0, &from, &to, 0, &Watch::onMessage,
                                            playback.user(), &Watch::onMessage, playback.user()),
                  0);
        r.flowing.push_back(&playback);
        Watch& download = watches.make(prefix + "download");
        ASSERT_GT(SDK_DownByWithCallback(2, r.camera, 1, 0, &from, &to, &Watch::onMessage,
                                         download.user(), &Watch::onMessage, download.user()),
                  0);
        r.flowing.push_back(&download);

        // A waste-bin device that reports over its web interface.
        QXSIM_EVENT_SERVER server{};
        std::strncpy(server.userName, "admin", sizeof server.userName - 1);
        std::strncpy(server.password, kStreamPassword, sizeof server.password - 1);
        r.eventServer = QXSIM_StartEventServer(&server);
        ASSERT_GT(r.eventServer, 0);
        const std::string address =
            "127.0.0.1:" + std::to_string(QXSIM_EventServerPort(r.eventServer));
        QXSIM_DEVICE bin = simDevice(address.c_str(), 37777, 20);
        std::strncpy(bin.password, kStreamPassword, sizeof bin.password - 1);
        bin.channels = 1;
        add(bin);
        Watch& binMessages = watches.make(prefix + "waste bin messages");
        r.bin = login(bin, 3, binMessages);
        ASSERT_GT(r.bin, 0);
        ASSERT_EQ(SDK_StartIvaListen(r.bin, options), SDK_OK);
        ASSERT_TRUE(QXSIM_EventServerWaitForStreams(r.eventServer, 1, 30000));

        // The reverse-registration endpoint, and a device that has called in.
        Watch& registrations = watches.make(prefix + "registration notices");
        const uint16_t port = freeLoopbackPort();
        ASSERT_EQ(
            SDK_StartReverseServer("127.0.0.1", port, &Watch::onMessage, registrations.user()),
            SDK_OK);
        r.connection = QXSIM_Dial("127.0.0.1", port);
        ASSERT_GT(r.connection, 0);
        r.flowing.push_back(&registrations);
        r.flowing.push_back(&binMessages);
    }

    // The devices act on threads of their own until the round's cleanup has returned.
    void act(const Round& r, std::atomic<bool>& over, std::vector<std::thread>& devices) {
        devices.emplace_back([&r, &over] {
            labelThisThread("device messages");
            const uint8_t states[kChannels] = {1, 0, 1, 0};
            for (int i = 0; i < kMaxDeviceActions && !over.load(); ++i) {
                QXSIM_MESSAGE message{};
                message.states = states;
                message.stateCount = kChannels;
                message.eventNumber = i;
                QXSIM_RaiseDeviceMessage(r.camera, i % 2 ? 0x2103 : 0x2104, &message, 1);
                QXSIM_RaiseDeviceMessage(r.analysis, 0x218A, &message, 1);
                if (i % 64 == 0) QXSIM_DropConnection(r.camera, 1);
            }
        });
        devices.emplace_back([&r, &over] {
            labelThisThread("device calling in");
            for (int i = 0; i < kMaxDeviceActions && !over.load(); ++i) {
                const std::string id = "CALLER-" + std::to_string(i % 8);
                if (QXSIM_SendRegistration(r.connection, i % 2 ? QXNETSDK_LEAVE : QXNETSDK_REGISTER,
                                           id.c_str()) == -2)
                    break;  // the endpoint has closed
            }
        });
        devices.emplace_back([&r, &over] {
            labelThisThread("waste bin");
            for (int sent = 0; sent < kMaxDeviceActions && !over.load();) {
                const int32_t reached = raiseWhenListened(r.eventServer, wasteBinEvent(sent));
                if (reached < 0) break;
                if (reached > 0) ++sent;
            }
        });
    }
};

TEST_P(CleanUpStressTest, NothingReachesTheHostOnceCleanUpHasReturned) {
    for (int round = 0; round < kRounds; ++round) {
        StressBoard::instance().step("round: set up");
        if (round > 0) {
            ASSERT_EQ(SDK_Init(&Watch::onDisconnect, 0), SDK_OK);
        }
        QXSIM_SetCleanupWaits(GetParam().libraryWaits);
        Round r;
        start(round, r);
        if (HasFatalFailure()) return;
        std::atomic<bool> over{false};
        std::vector<std::thread> devices;
        act(r, over, devices);

        StressBoard::instance().step("round: waiting until everything delivers");
        for (Watch* watch : r.flowing) {
            EXPECT_TRUE(watch->waitFor(1)) << watch->name();
        }
        for (int serial = 1; serial <= kSnapshots; ++serial) {
            SDK_SNAP_REQUEST snap{};
            snap.serial = serial;
            SDK_ManualSnap(r.camera, &snap);
        }

        StressBoard::instance().step("round: SDK_CleanUp");
        EXPECT_EQ(inside("SDK_CleanUp", [] { return SDK_CleanUp(); }), SDK_OK);
        watches.closeAll();

        StressBoard::instance().step("round: devices stop, the stand-in joins its threads");
        over.store(true);
        for (std::thread& device : devices)
            device.join();
        QXSIM_Reset();  // joins what the library left running: any late delivery came by now
        expectNoFaults();
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Library, CleanUpStressTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace keldan::test
