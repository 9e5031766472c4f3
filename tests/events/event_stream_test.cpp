// The event stream of type-20 devices against the stand-in's HTTP event server on loopback:
// digest authentication, the request, deliveries whatever the cuts and layout, reconnection
// with its backoff, and stops that end the stream at once.
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "events/event_stream.h"

namespace keldan::test {
namespace {

constexpr uint32_t kLimitMs = 20000;  // only ends a failing test
constexpr const char* kTarget =
    "GET /cgi-bin/snapManager.cgi?action=attachFileProc&channel=1&heartbeat=60&Flags[0]=Event"
    "&Events=[TrashGarbagebin%2CTrashGarbage%2CTrashOverflow%2CNoSmartMotion]";

QXSIM_STREAM_EVENT wasteBinEvent(const char* code, int32_t action, int32_t channel, int32_t index,
                                 uint32_t pictureWidth = 0) {
    QXSIM_STREAM_EVENT event{};
    std::strncpy(event.code, code, sizeof event.code - 1);
    event.action = action;
    event.channel = channel;
    event.index = index;
    event.utc = 1700000000 + index;
    event.pictureWidth = pictureWidth;
    event.pictureHeight = pictureWidth ? 64 : 0;
    event.pictureShade = static_cast<uint8_t>(40 + index);
    return event;
}

// What the host saw of the stream, in order, comparable across runs.
struct Delivered {
    int64_t kind;
    int64_t channel;
    std::string eventId;
    uint32_t code;
    int64_t second;
    std::vector<uint8_t> picture;
    bool operator==(const Delivered&) const = default;
};

class EventStreamTest : public AdapterTest {
  protected:
    void TearDown() override {
        SDK_CleanUp();
        AdapterTest::TearDown();
    }

    // Starts a server with the device's account (or another password) and logs in a type-20
    // device whose address names it.
    int64_t startDevice(QXSIM_EVENT_SERVER options = {}, const char* serverPassword = nullptr) {
        std::strncpy(options.userName, "admin", sizeof options.userName - 1);
        std::strncpy(options.password, serverPassword ? serverPassword : kDevicePassword,
                     sizeof options.password - 1);
        server = QXSIM_StartEventServer(&options);
        EXPECT_GT(server, 0);
        // A new server may be given an earlier one's port: the device named after it goes first.
        if (device > 0) QXSIM_RemoveDevice(device);
        const std::string address = "127.0.0.1:" + std::to_string(QXSIM_EventServerPort(server));
        QXSIM_DEVICE bin = simDevice(address.c_str(), 37777, 20);
        std::strncpy(bin.password, kDevicePassword, sizeof bin.password - 1);
        bin.channels = 1;
        login = addAndLogin(bin, 77);
        EXPECT_GT(login, 0);
        device = QXSIM_DeviceOfLogin(login);
        EXPECT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
        return login;
    }
    void listen() {
        const uint8_t options[2] = {0, 1};
        ASSERT_EQ(SDK_StartIvaListen(login, options), SDK_OK);
    }
    QXSIM_EVENT_SERVER_STATS stats() {
        QXSIM_EVENT_SERVER_STATS result{};
        EXPECT_TRUE(QXSIM_EventServerStats(server, &result));
        return result;
    }
    std::vector<Delivered> delivered() const {
        std::vector<Delivered> result;
        for (const HostCall& call : host.calls()) {
            if (call.kind == SDK_KIND_EVENT) {
                const auto event = call.as<SDK_EVENT_INFO>();
                EXPECT_EQ(event.hostDeviceId, 77);
                EXPECT_EQ(event.one, 1);
                EXPECT_EQ(event.pictureCount, 1u);
                result.push_back({call.kind,
                                  event.channel,
                                  event.eventId,
                                  event.eventCode,
                                  event.dateTime[5],
                                  {}});
            } else if (call.kind == SDK_KIND_EVENT_PICTURES) {
                const auto pictures = call.as<SDK_EVENT_PICTURES>();
                EXPECT_EQ(pictures.count, 1u);
                result.push_back(
                    {call.kind, pictures.pictures[0].channel, pictures.eventId, 0, 0,
                     call.pictures.empty() ? std::vector<uint8_t>{} : call.pictures[0]});
            }
        }
        return result;
    }

    static constexpr const char* kDevicePassword = "Bin-Pass-7";
    int64_t server = 0;
    int64_t device = 0;
    int64_t login = 0;
};

TEST_F(EventStreamTest, AuthenticatesWithDigestAndAsksForTheWasteBinEvents) {
    startDevice();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    listen();
    ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
    const QXSIM_EVENT_SERVER_STATS seen = stats();
    EXPECT_EQ(std::string(seen.lastTarget), kTarget);
    EXPECT_EQ(std::string(seen.lastUserName), "admin");
    EXPECT_EQ(seen.challenges, 1);
    EXPECT_EQ(seen.authFailures, 0);
    EXPECT_EQ(SDK_StopListen(login), SDK_OK);
    const std::string output =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find(kDevicePassword), std::string::npos);
    // The picture channels are subscribed as for any device.
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_RealLoadPictureEx"), 1);
}

// The same events and pictures, whatever the layout of the reply and however it is cut.
TEST_F(EventStreamTest, DeliveriesDoNotDependOnLayoutOrCuts) {
    struct Shape {
        uint32_t flags;
        int32_t writeMode;
        uint32_t partsPerWrite = 0;
        uint32_t maxRandomWrite = 0;
    };
    const Shape shapes[] = {
        {0, QXSIM_WRITE_PER_PART},
        {QXSIM_HTTP_BOUNDARY_DASHES, QXSIM_WRITE_SEVERAL_PARTS, 3},
        {QXSIM_HTTP_NO_CONTENT_LENGTH, QXSIM_WRITE_SEVERAL_PARTS, 5},
        {QXSIM_HTTP_BARE_LF | QXSIM_HTTP_NO_FIRST_BOUNDARY, QXSIM_WRITE_RANDOM, 0, 7},
        {QXSIM_HTTP_NO_CONTENT_LENGTH | QXSIM_HTTP_BARE_LF, QXSIM_WRITE_RANDOM, 0, 300},
        {QXSIM_HTTP_BOUNDARY_DASHES | QXSIM_HTTP_NO_CONTENT_LENGTH, QXSIM_WRITE_PER_BYTE},
    };
    const QXSIM_STREAM_EVENT events[] = {
        wasteBinEvent("TrashGarbagebin", QXSIM_ACTION_START, 1, 11, 96),
        wasteBinEvent("TrashOverflow", QXSIM_ACTION_STOP, 1, 12, 64),  // its picture still comes
        wasteBinEvent("TrashGarbage", QXSIM_ACTION_START, 2, 13),
        wasteBinEvent("TrashOverflow", QXSIM_ACTION_START, 0, 14, 128),
    };
    std::vector<Delivered> first;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.flags * 10 + static_cast<uint32_t>(shape.writeMode));
        QXSIM_EVENT_SERVER options{};
        options.flags = shape.flags;
        options.writeMode = shape.writeMode;
        options.partsPerWrite = shape.partsPerWrite;
        options.maxRandomWrite = shape.maxRandomWrite;
        options.seed = 5;
        options.heartbeatMs = 20;  // heartbeats among the events deliver nothing
        startDevice(options);
        listen();
        ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
        for (const QXSIM_STREAM_EVENT& event : events)
            ASSERT_EQ(QXSIM_EventServerRaise(server, &event), 1);
        ASSERT_TRUE(host.waitForCount(6));
        ASSERT_TRUE(QXSIM_EventServerWaitForWritten(server, kLimitMs));
        ASSERT_EQ(SDK_StopListen(login), SDK_OK);
        const std::vector<Delivered> now = delivered();
        ASSERT_EQ(now.size(), 6u);
        for (const Delivered& picture : now) {
            if (picture.kind != SDK_KIND_EVENT_PICTURES) continue;
            ASSERT_GE(picture.picture.size(), 4u);
            EXPECT_EQ(picture.picture[0], 0xFF);
            EXPECT_EQ(picture.picture[1], 0xD8);
            EXPECT_EQ(picture.picture[picture.picture.size() - 2], 0xFF);
            EXPECT_EQ(picture.picture.back(), 0xD9);
        }
        if (first.empty()) {
            first = now;
            EXPECT_EQ(now[0].kind, SDK_KIND_EVENT);
            EXPECT_EQ(now[0].code, 86u);
            EXPECT_EQ(now[0].channel, 1);
            EXPECT_EQ(now[1].kind, SDK_KIND_EVENT_PICTURES);
            EXPECT_EQ(now[1].eventId, now[0].eventId);
            // The picture behind a Stop text belongs to no event.
            EXPECT_EQ(now[2].kind, SDK_KIND_EVENT_PICTURES);
            EXPECT_EQ(now[2].eventId, "");
            EXPECT_EQ(now[2].channel, 0);
            EXPECT_EQ(now[3].code, 87u);
            EXPECT_EQ(now[4].code, 88u);
            EXPECT_EQ(now[5].kind, SDK_KIND_EVENT_PICTURES);
        } else {
            // Event ids carry a serial that counts on; everything else must match.
            ASSERT_EQ(now.size(), first.size());
            for (size_t i = 0; i < now.size(); ++i) {
                Delivered expected = first[i];
                expected.eventId = now[i].eventId;
                EXPECT_EQ(now[i], expected) << i;
            }
        }
        ASSERT_EQ(SDK_Logout(login), SDK_OK);
        QXSIM_StopEventServer(server);
        host.clear();
    }
}

class EventStreamClockTest : public EventStreamTest {
  protected:
    // Waits until the stream's thread sleeps between two connections (the alarm worker is
    // the other sleeper).
    bool streamSleeps() { return clock->waitForSleepers(2); }

    ScopedManualClock clock;
};

// A wrong password delivers nothing; the refused connection is tried again after 1, 2, 4, 8,
// 16, then every 30 seconds.
TEST_F(EventStreamClockTest, RefusedConnectionsDeliverNothingAndBackOffToThirtySeconds) {
    startDevice({}, "Other-Pass");
    listen();
    ASSERT_TRUE(streamSleeps());
    EXPECT_EQ(stats().authFailures, 1);
    EXPECT_EQ(stats().streamsAccepted, 0);
    QXSIM_STREAM_EVENT event = wasteBinEvent("TrashOverflow", QXSIM_ACTION_START, 1, 3);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 0);  // no stream to send it on
    for (const int64_t pause : {1, 2, 4, 8, 16, 30, 30}) {
        const int64_t failures = stats().authFailures;
        ASSERT_TRUE(clock->advance(pause * platform::kNanosPerSecond - 1));
        EXPECT_EQ(stats().authFailures, failures) << pause;  // still waiting
        ASSERT_TRUE(clock->advance(1));
        ASSERT_TRUE(streamSleeps());
        EXPECT_EQ(stats().authFailures, failures + 1) << pause;
    }
    EXPECT_EQ(host.count(), 0u);
}

TEST_F(EventStreamClockTest, ReconnectsAfterTheDeviceClosesAndDeliversAgain) {
    startDevice();
    listen();
    ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
    for (int32_t round = 1; round <= 4; ++round) {
        // An event through the stream shows that its body flows (libcurl retries a request
        // whose connection closes before the reply, which would be no reconnection of ours).
        QXSIM_STREAM_EVENT event = wasteBinEvent("TrashGarbagebin", QXSIM_ACTION_START, 1, round);
        ASSERT_EQ(QXSIM_EventServerRaise(server, &event), 1);
        ASSERT_TRUE(host.waitForCount(static_cast<size_t>(round)));
        if (round == 4) break;
        ASSERT_TRUE(QXSIM_EventServerCloseConnections(server));
        ASSERT_TRUE(streamSleeps());
        // After a transfer that streamed the pause starts again at one second.
        ASSERT_TRUE(clock->advance(platform::kNanosPerSecond - 1));
        EXPECT_EQ(stats().streamsAccepted, round);
        ASSERT_TRUE(clock->advance(1));
        ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, round + 1, kLimitMs));
    }
    EXPECT_EQ(host.callsOfKind(SDK_KIND_EVENT).size(), 4u);
}

// Stops that must end the transfer at once although the device sends nothing: each runs on a
// thread of its own so that a stop that hangs fails the test instead of blocking it.
TEST_F(EventStreamTest, StopsEndASilentStreamAndNothingIsDeliveredAfter) {
    enum Stop { kStopListen, kLogout, kCleanUp };
    for (const Stop stop : {kStopListen, kLogout, kCleanUp}) {
        SCOPED_TRACE(stop);
        startDevice();
        listen();
        ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
        ASSERT_TRUE(QXSIM_EventServerSetSilent(server, 1));
        auto stopped = std::async(std::launch::async, [&] {
            return stop == kStopListen ? SDK_StopListen(login)
                   : stop == kLogout   ? SDK_Logout(login)
                                       : SDK_CleanUp();
        });
        ASSERT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_EQ(stopped.get(), SDK_OK);
        ASSERT_TRUE(QXSIM_EventServerWaitForOpen(server, 0, kLimitMs));
        ASSERT_TRUE(QXSIM_EventServerSetSilent(server, 0));
        QXSIM_STREAM_EVENT event = wasteBinEvent("TrashOverflow", QXSIM_ACTION_START, 1, 2);
        EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 0);
        EXPECT_EQ(host.count(), 0u);
        EXPECT_EQ(stats().streamsAccepted, 1);  // and it did not come back
        if (stop == kStopListen) {
            ASSERT_EQ(SDK_Logout(login), SDK_OK);
        }
        QXSIM_StopEventServer(server);
    }
}

TEST_F(EventStreamTest, ACallbackThatStopsListeningEndsItsOwnStream) {
    startDevice();
    host.setAction([&](const HostCall&) { SDK_StopListen(login); });
    listen();
    ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
    QXSIM_STREAM_EVENT event = wasteBinEvent("TrashOverflow", QXSIM_ACTION_START, 1, 2, 64);
    ASSERT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    ASSERT_TRUE(host.waitForCount(1));
    ASSERT_TRUE(QXSIM_EventServerWaitForOpen(server, 0, kLimitMs));
    EXPECT_EQ(host.count(), 1u);  // the picture behind the event came too late
    // Its thread could not join itself; cleanup does, so no thread of the adapter outlives it.
    EXPECT_EQ(events::unjoinedStreamThreads(), 1);
    EXPECT_EQ(SDK_CleanUp(), SDK_OK);
    EXPECT_EQ(events::unjoinedStreamThreads(), 0);
}

TEST_F(EventStreamTest, ACallbackThatCleansUpIsRefusedAndTheStreamGoesOn) {
    startDevice();
    std::promise<std::vector<int64_t>> refusedTwice;
    std::vector<int64_t> refused;  // on the stream thread only
    host.setAction([&](const HostCall&) {
        refused.push_back(SDK_CleanUp());
        if (refused.size() == 2) refusedTwice.set_value(refused);
    });
    listen();
    ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
    QXSIM_STREAM_EVENT event = wasteBinEvent("TrashOverflow", QXSIM_ACTION_START, 1, 2, 64);
    ASSERT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    // The event and its picture, each refused.
    std::future<std::vector<int64_t>> results = refusedTwice.get_future();
    ASSERT_EQ(results.wait_for(std::chrono::milliseconds(kLimitMs)), std::future_status::ready);
    EXPECT_EQ(results.get(), (std::vector<int64_t>{SDK_FAILED, SDK_FAILED}));
    host.setAction(nullptr);
    event = wasteBinEvent("TrashGarbage", QXSIM_ACTION_START, 1, 3, 64);
    ASSERT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    ASSERT_TRUE(host.waitForCount(4));
    EXPECT_EQ(SDK_CleanUp(), SDK_OK);
    EXPECT_EQ(events::unjoinedStreamThreads(), 0);
}

TEST_F(EventStreamTest, AnAddressThatIsNoHostStartsNoStreamButTheChannels) {
    QXSIM_DEVICE bin = simDevice("10.9.0.1:80/x?y", 37777, 20);
    login = addAndLogin(bin, 78);
    ASSERT_GT(login, 0);
    ::testing::internal::CaptureStdout();
    const uint8_t options[2] = {0, 1};
    EXPECT_EQ(SDK_StartIvaListen(login, options), SDK_OK);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("the device address is no host"), std::string::npos);
    EXPECT_GT(QXSIM_PictureSubscriptions(login, nullptr, 0), 0);
    EXPECT_EQ(SDK_StopListen(login), SDK_OK);
}

}  // namespace
}  // namespace keldan::test
