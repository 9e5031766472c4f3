// SDK_CleanUp and SDK_Init called from inside a host callback are refused with -1 and change
// nothing, whichever thread delivers; the adapter keeps working, and the same calls from the
// host's own thread afterwards succeed.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <ostream>
#include <vector>

#include "adapter_fixture.h"

namespace keldan::test {
namespace {

enum class Delivering {
    kDisconnectNotice,
    kRegistrationNotice,
    kAlarmState,
    kEventWithPictures,
    kEventCompletedByTheAlarmWorker,
    kSnapshot,
    kLiveData,
    kPlaybackDataAndPosition,
    kDownloadDataAndProgress,
};

struct RefusalCase {
    const char* name;
    Delivering kind;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

constexpr RefusalCase kCases[] = {
    {"DisconnectNotice", Delivering::kDisconnectNotice},
    {"RegistrationNotice", Delivering::kRegistrationNotice},
    {"AlarmState", Delivering::kAlarmState},
    {"EventWithPictures", Delivering::kEventWithPictures},
    {"EventCompletedByTheAlarmWorker", Delivering::kEventCompletedByTheAlarmWorker},
    {"Snapshot", Delivering::kSnapshot},
    {"LiveData", Delivering::kLiveData},
    {"PlaybackDataAndPosition", Delivering::kPlaybackDataAndPosition},
    {"DownloadDataAndProgress", Delivering::kDownloadDataAndProgress},
};

class CleanUpInCallbackTest : public ClockedAdapterTest,
                              public ::testing::WithParamInterface<RefusalCase> {
  protected:
    void TearDown() override {
        host.setAction(nullptr);
        DisconnectRecorder::setAction(nullptr);
        ClockedAdapterTest::TearDown();
    }

    // What the callback tries: both calls, their results kept.
    void tryCleanUpAndInit() {
        const int64_t cleanUp = SDK_CleanUp();
        const int64_t init = SDK_Init(&DisconnectRecorder::onDisconnect, 0);
        std::lock_guard<std::mutex> guard(lock);
        attempts.push_back(cleanUp);
        attempts.push_back(init);
        attempted.notify_all();
    }
    // The results of the first attempt and of any others made by then (a delivery may end
    // after the step that caused it has returned).
    std::vector<int64_t> results() {
        std::unique_lock<std::mutex> guard(lock);
        attempted.wait_for(guard, std::chrono::seconds(30), [&] { return !attempts.empty(); });
        return attempts;
    }
    // Deliveries so far, of the host's callbacks and of the disconnect notice.
    size_t delivered() const { return host.count() + DisconnectRecorder::notices().size(); }

    // Sets up what the case delivers through and returns the way to make the library (or the
    // alarm worker) deliver once more.
    std::function<void()> arrange(Delivering kind) {
        QXSIM_DEVICE camera = simDevice("10.8.0.1", 8000, 1);
        camera.channels = 1;
        addSteppedDevice(camera);
        const SDK_LOGIN_INFO info = loginInfoFor(camera);
        login = SDK_Login(9, &info, nullptr);
        EXPECT_GT(login, 0);
        EXPECT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
        const uint8_t options[2] = {0, 1};
        const SDK_TIME from{56, 2026, 1, 10, 8, 0, 0};
        const SDK_TIME to{56, 2026, 1, 10, 9, 0, 0};
        switch (kind) {
            case Delivering::kDisconnectNotice:
                return [this] { ASSERT_TRUE(QXSIM_DropConnection(login, 1)); };
            case Delivering::kRegistrationNotice: {
                const uint16_t port = freeLoopbackPort();
                EXPECT_EQ(SDK_StartReverseServer("127.0.0.1", port, host.callback(), host.user()),
                          SDK_OK);
                const int64_t connection = QXSIM_Dial("127.0.0.1", port);
                EXPECT_GT(connection, 0);
                return [this, connection] {
                    const std::string id = "CAM-" + std::to_string(delivered());
                    ASSERT_EQ(QXSIM_SendRegistration(connection, QXNETSDK_REGISTER, id.c_str()), 0);
                };
            }
            case Delivering::kAlarmState:
                // Motion on and off in turn: each change is reported at once.
                return [this] {
                    const uint8_t state = static_cast<uint8_t>(delivered() % 2 == 0);
                    ASSERT_EQ(QXSIM_RaiseMessage(login, 0x2103, &state, 1, 1), 1);
                };
            case Delivering::kEventWithPictures:
                EXPECT_EQ(SDK_StartIvaListen(login, options), SDK_OK);
                return [this] {
                    QXSIM_VEHICLE vehicle{};
                    std::strcpy(vehicle.plate, "K-1");
                    vehicle.eventNumber = static_cast<int32_t>(delivered()) + 1;
                    ASSERT_EQ(QXSIM_RaiseVehicleEvent(login, 0, &vehicle, 1), 1);
                };
            case Delivering::kEventCompletedByTheAlarmWorker:
                EXPECT_EQ(SDK_StartIvaListen(login, options), SDK_OK);
                return [this] {
                    // One picture of two: the worker delivers it once 5001 ms have passed.
                    const int32_t number = static_cast<int32_t>(delivered()) + 1;
                    ASSERT_EQ(QXSIM_RaiseTwoPictureEvent(login, 0, number, 1, 0, 1), 1);
                    ASSERT_TRUE(clock->advanceMillis(5010));
                };
            case Delivering::kSnapshot:
                return [this] {
                    const size_t before = delivered();
                    SDK_SNAP_REQUEST request{};
                    request.channel = 0;
                    request.serial = static_cast<int64_t>(before) + 1;
                    ASSERT_EQ(SDK_ManualSnap(login, &request), SDK_OK);
                    ASSERT_TRUE(host.waitForCount(before + 1));
                };
            case Delivering::kLiveData: {
                const int64_t live =
                    SDK_StartRealPlay(login, 1, 0, 0, host.user(), 0, host.callback());
                EXPECT_GT(live, 0);
                return [live] {
                    const uint8_t block[] = {1, 2, 3};
                    ASSERT_TRUE(QXSIM_PushLiveData(live, 0, block, sizeof block, 1));
                };
            }
            case Delivering::kPlaybackDataAndPosition: {
                const int64_t playback =
                    SDK_StartPlayBackByTimeEx(4, login, 0, 0, &from, &to, 0, host.callback(),
                                              host.user(), host.callback(), host.user());
                EXPECT_GT(playback, 0);
                return [playback] { ASSERT_TRUE(QXSIM_StepJob(playback, 1, 1)); };
            }
            case Delivering::kDownloadDataAndProgress: {
                const int64_t download =
                    SDK_DownByWithCallback(6, login, 0, 0, &from, &to, host.callback(), host.user(),
                                           host.callback(), host.user());
                EXPECT_GT(download, 0);
                return [download] { ASSERT_TRUE(QXSIM_StepJob(download, 1, 1)); };
            }
        }
        return nullptr;
    }

    int64_t login = 0;
    std::mutex lock;
    std::condition_variable attempted;
    std::vector<int64_t> attempts;
};

TEST_P(CleanUpInCallbackTest, IsRefusedAndChangesNothing) {
    const std::function<void()> deliver = arrange(GetParam().kind);
    ASSERT_TRUE(deliver);
    host.setAction([this](const HostCall&) { tryCleanUpAndInit(); });
    DisconnectRecorder::setAction([this](const DisconnectNotice&) { tryCleanUpAndInit(); });

    deliver();

    const std::vector<int64_t> refused = results();
    ASSERT_FALSE(refused.empty());
    for (const int64_t result : refused)
        EXPECT_EQ(result, SDK_FAILED);
    // Nothing was taken down: the same job, subscription or endpoint delivers again.
    host.setAction(nullptr);
    DisconnectRecorder::setAction(nullptr);
    const size_t before = delivered();
    deliver();
    EXPECT_GT(delivered(), before);
    // From the host's own thread the calls work.
    EXPECT_EQ(SDK_CleanUp(), SDK_OK);
    EXPECT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
}

INSTANTIATE_TEST_SUITE_P(EachCallbackKind, CleanUpInCallbackTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace keldan::test
