// Reverse registration over a real loopback socket: devices dial the endpoint, register, move
// and leave; the host hears of new and departing devices.
#include <atomic>
#include <cstring>
#include <thread>

#include "adapter_fixture.h"
#include "frame/reverse_registration.h"

namespace keldan::test {
namespace {

// Drives the endpoint that devices dial to make themselves known, mostly over a real loopback
// socket. SetUp starts the server on a free port with the recorder's callback. A test then dials,
// sends commands over the connection and checks three things: the answer the device gets, the
// notices the host got, and the table behind findRegistration. The start tests further down have
// no server running at first and start their own, often with scripted library results.
class ReverseRegistrationTest : public AdapterTest {
  protected:
    void SetUp() override {
        AdapterTest::SetUp();
        port = freeLoopbackPort();
        ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", port, host.callback(), host.user()), SDK_OK);
    }

    int64_t dial() {
        const int64_t connection = QXSIM_Dial("127.0.0.1", port);
        // An EXPECT, because ASSERT macros work only in functions that return void. After a failed
        // dial the handle is still returned and the test goes on.
        EXPECT_GT(connection, 0);
        return connection;
    }

    std::vector<DEVSDK_RevRegist> notices() const {
        return host.records<DEVSDK_RevRegist>(SDK_KIND_REGISTRATION);
    }

    uint16_t port = 0;
};

TEST_F(ReverseRegistrationTest, RegisterMoveLeaveAndReturn) {
    const int64_t first = dial();
    const int64_t second = dial();
    ASSERT_EQ(QXSIM_SendRegistration(first, QXNETSDK_REGISTER, "CAM-42"), 0);
    // The same identifier from another connection replaces the port on file. The host hears
    // nothing of a move, so there is still one notice afterwards.
    ASSERT_EQ(QXSIM_SendRegistration(second, QXNETSDK_REGISTER, "CAM-42"), 0);  // moved
    auto found = frame::findRegistration("CAM-42");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->address, "127.0.0.1");
    EXPECT_EQ(found->port, QXSIM_DialPort(second));
    ASSERT_EQ(notices().size(), 1u);

    ASSERT_EQ(QXSIM_SendRegistration(second, QXNETSDK_LEAVE, "CAM-42"), 0);
    EXPECT_FALSE(frame::findRegistration("CAM-42"));
    // After leaving, the device counts as new again, so this registration is announced although
    // the same connection registered before.
    ASSERT_EQ(QXSIM_SendRegistration(first, QXNETSDK_REGISTER, "CAM-42"), 0);

    const auto seen = notices();
    ASSERT_EQ(seen.size(), 3u);
    // State 0 announces a device and 1 its departure. The departure carries the second port,
    // because the device had moved there before it left.
    const uint32_t expectedStates[] = {0, 1, 0};
    const uint16_t expectedPorts[] = {QXSIM_DialPort(first), QXSIM_DialPort(second),
                                      QXSIM_DialPort(first)};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_STREQ(seen[i].manufacturer, "MIRAX");
        EXPECT_STREQ(seen[i].address, "127.0.0.1");
        EXPECT_STREQ(seen[i].deviceId, "CAM-42");
        EXPECT_EQ(seen[i].state, expectedStates[i]) << i;
        EXPECT_EQ(seen[i].port, expectedPorts[i]) << i;
    }
    for (const HostCall& call : host.callsOfKind(SDK_KIND_REGISTRATION)) {
        EXPECT_EQ(call.user, host.user());
        // Notices arrive on a thread other than the one that started the server, so the host's
        // callback cannot rely on running on its own thread.
        EXPECT_NE(call.thread, std::this_thread::get_id());
    }
}

TEST_F(ReverseRegistrationTest, RegistrationRecordCarriesTheIdentifierAtOffsetFour) {
    ASSERT_EQ(QXSIM_SendRegistration(dial(), QXNETSDK_REGISTER_RECORD, "DVR-9"), 0);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_STREQ(notices()[0].deviceId, "DVR-9");
    EXPECT_TRUE(frame::findRegistration("DVR-9"));
}

TEST_F(ReverseRegistrationTest, RegistrationRecordCutShortEndsItsIdentifierWithThePayload) {
    // What the device did not send of the record arrives as zeros: a record cut inside its size
    // field has an empty identifier, one cut after three characters of it that identifier.
    const struct {
        std::string payload;
        const char* identifier;
    } cases[] = {{std::string("\x68\0", 2), ""}, {std::string("\x68\0\0\0DVR", 7), "DVR"}};
    const int64_t connection = dial();
    for (const auto& c : cases) {
        ASSERT_EQ(QXSIM_SendRaw(connection, QXNETSDK_REGISTER_RECORD, c.payload.data(),
                                static_cast<uint32_t>(c.payload.size())),
                  0);
        ASSERT_FALSE(notices().empty());
        EXPECT_STREQ(notices().back().deviceId, c.identifier);
        EXPECT_TRUE(frame::findRegistration(c.identifier));
    }
    EXPECT_EQ(notices().size(), 2u);
}

TEST_F(ReverseRegistrationTest, LeavingUnknownAndUnknownCommandsChangeNothing) {
    const int64_t connection = dial();
    // The device is answered with 0 even when nothing is done. Of the commands sent here, only one
    // without its parameter, in the next test, gets -1.
    EXPECT_EQ(QXSIM_SendRegistration(connection, QXNETSDK_LEAVE, "NEVER-SEEN"), 0);
    EXPECT_EQ(QXSIM_SendRegistration(connection, 7, "CAM-1"), 0);
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(frame::findRegistration("CAM-1"));
}

TEST_F(ReverseRegistrationTest, MissingParameterIsRefused) {
    EXPECT_EQ(QXSIM_SendRaw(dial(), QXNETSDK_REGISTER, nullptr, 0), -1);
    EXPECT_TRUE(notices().empty());
}

TEST_F(ReverseRegistrationTest, IdentifierFillingItsFieldIsCut) {
    const std::string longId(100, 'X');
    ASSERT_EQ(QXSIM_SendRegistration(dial(), QXNETSDK_REGISTER, longId.c_str()), 0);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(std::string(notices()[0].deviceId), std::string(63, 'X'));
    // The device is filed under the cut identifier too, so it is found by the 63 characters the
    // host was told.
    EXPECT_TRUE(frame::findRegistration(std::string(63, 'X')));
}

TEST_F(ReverseRegistrationTest, CallerAddressFillingItsFieldIsCut) {
    const std::string longAddress(90, '7');
    char id[] = "CAM-3";
    // Calls the handler directly, since a connection over loopback cannot report an address of 90
    // characters.
    ASSERT_EQ(frame::onRegistration(0, longAddress.c_str(), 4000, QXNETSDK_REGISTER, id, 0), 0);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(std::string(notices()[0].address), std::string(63, '7'));
    EXPECT_EQ(frame::findRegistration("CAM-3")->address, std::string(63, '7'));
}

TEST_F(ReverseRegistrationTest, RestartClosesTheEndpointAndKeepsDevicesAndCallback) {
    ASSERT_EQ(QXSIM_SendRegistration(dial(), QXNETSDK_REGISTER, "CAM-7"), 0);
    // Taken before the restart, to show below that the endpoint stopped is the old one and not its
    // successor.
    const int64_t firstEndpoint = frame::reverseEndpointHandle();
    const uint16_t secondPort = freeLoopbackPort();

    // A null callback on a restart leaves the earlier one in place instead of silencing the
    // notices.
    ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", secondPort, nullptr, 0), SDK_OK);

    const auto stops = callsOf("QXNETSDK_StopListenServer");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].args[0], firstEndpoint);
    EXPECT_TRUE(frame::findRegistration("CAM-7"));
    // dial() would use the first port, which the restart has closed.
    const int64_t connection = QXSIM_Dial("127.0.0.1", secondPort);
    ASSERT_EQ(QXSIM_SendRegistration(connection, QXNETSDK_REGISTER, "CAM-8"), 0);
    EXPECT_EQ(notices().size(), 2u);  // still to the first callback
}

TEST_F(ReverseRegistrationTest, StopForgetsEveryDeviceWithoutNotices) {
    ASSERT_EQ(QXSIM_SendRegistration(dial(), QXNETSDK_REGISTER, "CAM-1"), 0);
    ASSERT_EQ(QXSIM_SendRegistration(dial(), QXNETSDK_REGISTER, "CAM-2"), 0);

    EXPECT_EQ(SDK_StopReverseServer(), SDK_OK);

    EXPECT_FALSE(frame::findRegistration("CAM-1"));
    EXPECT_FALSE(frame::findRegistration("CAM-2"));
    // These are the two registrations. Unlike a restart, a stop empties the table, and it does so
    // without announcing departures.
    EXPECT_EQ(notices().size(), 2u);
    EXPECT_EQ(frame::reverseEndpointHandle(), 0);
    // Stopping with no endpoint open succeeds and does not reach the library, so the count of
    // stops below remains 1.
    EXPECT_EQ(SDK_StopReverseServer(), SDK_OK);
    EXPECT_EQ(callsOf("QXNETSDK_StopListenServer").size(), 1u);
}

// An endpoint the library fails to close may go on calling in; nothing of it is heard, neither
// after a stop nor after a restart on another port, while the new endpoint is.
TEST_F(ReverseRegistrationTest, EndpointTheLibraryFailsToCloseIsNotHeardAnyMore) {
    QXSIM_FailCall("QXNETSDK_StopListenServer", 1, QXNETSDK_ERROR_TIMEOUT);
    ASSERT_EQ(SDK_StopReverseServer(), SDK_OK);
    EXPECT_EQ(QXSIM_SendRegistration(dial(), QXNETSDK_REGISTER, "CAM-LATE"), 0);
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(frame::findRegistration("CAM-LATE"));

    const uint16_t secondPort = freeLoopbackPort();
    ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", secondPort, nullptr, 0), SDK_OK);
    QXSIM_FailCall("QXNETSDK_StopListenServer", 1, QXNETSDK_ERROR_TIMEOUT);
    const uint16_t thirdPort = freeLoopbackPort();
    ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", thirdPort, nullptr, 0), SDK_OK);
    const int64_t old = QXSIM_Dial("127.0.0.1", secondPort);
    EXPECT_EQ(QXSIM_SendRegistration(old, QXNETSDK_REGISTER, "CAM-OLD"), 0);
    const int64_t current = QXSIM_Dial("127.0.0.1", thirdPort);
    EXPECT_EQ(QXSIM_SendRegistration(current, QXNETSDK_REGISTER, "CAM-NEW"), 0);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_STREQ(notices()[0].deviceId, "CAM-NEW");
    EXPECT_FALSE(frame::findRegistration("CAM-OLD"));
}

using ReverseServerStartTest = AdapterTest;

TEST_F(ReverseServerStartTest, PortZeroFailsWithoutTheLibrary) {
    EXPECT_EQ(SDK_StartReverseServer("127.0.0.1", 0, host.callback(), 0), SDK_FAILED);
    EXPECT_TRUE(callsOf("QXNETSDK_ListenServer").empty());
}

TEST_F(ReverseServerStartTest, NullAddressListensOnEveryAddress) {
    const uint16_t port = freeLoopbackPort();
    // Adding 65536 leaves the low 16 bits as they are: 5000 would become 70536, which is cut back
    // to 5000.
    ASSERT_EQ(SDK_StartReverseServer(nullptr, port + 65536, host.callback(), 0), SDK_OK);
    const auto calls = callsOf("QXNETSDK_ListenServer");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].texts[0], "0.0.0.0");
    EXPECT_EQ(calls[0].args[0], port);  // the low 16 bits
    EXPECT_EQ(calls[0].args[1], 0);
    EXPECT_EQ(QXSIM_ListenPort(frame::reverseEndpointHandle()), port);
}

TEST_F(ReverseServerStartTest, FailedListenFailsAfterClosingTheOldEndpoint) {
    ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", freeLoopbackPort(), host.callback(), 0), SDK_OK);
    // Makes the next listen call, and only that one, return handle 0.
    QXSIM_ScriptResult("QXNETSDK_ListenServer", 0, QXNETSDK_ERROR_ADDRESS_IN_USE, 1);

    EXPECT_EQ(SDK_StartReverseServer("127.0.0.1", 5000, host.callback(), 0), SDK_FAILED);

    // The old endpoint is closed before the new one is tried, so a failed restart leaves no
    // endpoint at all.
    EXPECT_EQ(callsOf("QXNETSDK_StopListenServer").size(), 1u);
    EXPECT_EQ(frame::reverseEndpointHandle(), 0);
}

// The notice callback pair changes while notices are delivered: both sides take its lock.
TEST_F(ReverseServerStartTest, NoticeCallbackChangesWhileNoticesAreDelivered) {
    // With both results scripted, the 300 restarts need no real port. The handle 99 is the one
    // passed to the handler below.
    QXSIM_ScriptResult("QXNETSDK_ListenServer", 99, 0, -1);
    QXSIM_ScriptResult("QXNETSDK_StopListenServer", 1, 0, -1);
    ASSERT_EQ(SDK_StartReverseServer("127.0.0.1", 5000, host.callback(), host.user()), SDK_OK);
    HostRecorder other;
    std::atomic<bool> done{false};
    std::thread changer([&] {
        for (int i = 0; i < 300; ++i) {
            // Odd rounds direct the notices to other and even ones to host, so the callback and
            // its user value must change together.
            HostRecorder& target = i % 2 ? other : host;
            SDK_StartReverseServer("127.0.0.1", 5000, target.callback(), target.user());
        }
        done = true;
    });
    int rounds = 0;
    // Runs at least once, even if the other thread has finished before the first check.
    do {
        char id[32];
        std::snprintf(id, sizeof id, "DEV-%d", rounds++);
        frame::onRegistration(99, "127.0.0.1", 4000, QXNETSDK_REGISTER, id, 0);
        frame::onRegistration(99, "127.0.0.1", 4000, QXNETSDK_LEAVE, id, 0);
    } while (!done);
    changer.join();
    // Each round gives one arrival and one departure. A restart keeps the devices, so a departure
    // is announced even if the server restarted in between, and no notice may be lost or doubled
    // whichever recorder got it.
    EXPECT_EQ(host.count() + other.count(), static_cast<size_t>(2 * rounds));
}

}  // namespace
}  // namespace keldan::test
