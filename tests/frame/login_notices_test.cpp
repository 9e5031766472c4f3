// What a login's host device identifier decides (notices, alarm states and snapshots reach
// logins of identifier 1 or more only), and what a logout leaves running: the login's live
// views, playbacks and downloads, until the host stops them.
#include <cstdint>
#include <string>

#include "adapter_fixture.h"
#include "frame/adapter_context.h"
#include "media_fixture.h"

namespace keldan::test {
namespace {

using LoginNoticesTest = AdapterTest;

// Each match adds 1, since a bool converts to 0 or 1. Counting by kind keeps alarm states and
// snapshots apart, although both arrive through the same recorder.
size_t callsOfKind(const HostRecorder& host, int64_t kind) {
    size_t found = 0;
    for (const HostCall& call : host.calls())
        found += call.kind == kind;
    return found;
}

// The boundary lies between 1 and 0. Every case sets the same callback and raises the same motion,
// snapshot and connection loss, so the identifier alone decides the outcome.
TEST_F(LoginNoticesTest, OnlyIdentifiersOfOneOrMoreGetNoticesAlarmStatesAndSnapshots) {
    struct IdentifierCase {
        int64_t hostDeviceId;
        bool delivered;
    };
    const IdentifierCase cases[] = {{5, true}, {1, true}, {0, false}, {-3, false}};
    int octet = 1;
    for (const IdentifierCase& identifier : cases) {
        SCOPED_TRACE(identifier.hostDeviceId);
        // Both recorders outlive a single round. Without clearing them, the cases 0 and -3 would
        // still see what was delivered for 5 and 1 and would fail.
        host.clear();
        DisconnectRecorder::clear();
        const std::string address = "10.2.7." + std::to_string(octet++);
        const int64_t login = addAndLogin(simDevice(address.c_str()), identifier.hostDeviceId);
        ASSERT_GT(login, 0);
        ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);

        const uint8_t motion[] = {1, 1};  // channel 0 and 1 in motion
        QXSIM_RaiseMessage(login, 0x2103, motion, sizeof motion, 1);
        const uint8_t picture[] = {0xFF, 0xD8, 0xFF, 0xD9};
        ASSERT_TRUE(QXSIM_RaiseSnapshot(login, 7, 0, picture, sizeof picture, 1));
        ASSERT_TRUE(QXSIM_DropConnection(login, 1));

        // Only presence is checked for alarm states, because the two channels in motion may take
        // more than one call. A snapshot and a notice must each arrive exactly once.
        EXPECT_EQ(callsOfKind(host, SDK_KIND_ALARM_STATE) > 0, identifier.delivered);
        EXPECT_EQ(callsOfKind(host, SDK_KIND_SNAPSHOT), identifier.delivered ? 1u : 0u);
        EXPECT_EQ(DisconnectRecorder::notices().size(), identifier.delivered ? 1u : 0u);
        EXPECT_EQ(SDK_Logout(login), SDK_OK);
    }
}

TEST_F(LoginNoticesTest, LogoutLeavesLiveViewsPlaybacksAndDownloadsToTheHost) {
    QXSIM_DEVICE camera = simDevice("10.2.8.1");
    addSteppedDevice(camera);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);
    const int64_t login = SDK_Login(1, &info, nullptr);
    ASSERT_GT(login, 0);
    const SDK_TIME start = sdkTime(2026, 1, 10, 8, 0, 0);
    const SDK_TIME end = sdkTime(2026, 1, 10, 9, 0, 0);
    // Live views are found by the handle returned here, whereas playbacks and downloads are found
    // by the host's own numbers, 21 and 31 below.
    const int64_t live = SDK_StartRealPlay(login, 3, 0, 0, host.user(), 0, host.callback());
    const int64_t playback =
        SDK_StartPlayBackByTimeEx(21, login, 0, 0, &start, &end, 0, host.callback(), host.user(),
                                  host.callback(), host.user());
    const int64_t download = SDK_DownByWithCallback(31, login, 0, 0, &start, &end, host.callback(),
                                                    host.user(), host.callback(), host.user());
    ASSERT_GT(live, 0);
    ASSERT_GT(playback, 0);
    ASSERT_GT(download, 0);

    ASSERT_EQ(SDK_Logout(login), SDK_OK);

    // The journal shows that logout did not stop the streams in the library. The lookups after it
    // show that the adapter kept its own records too, so later stop calls still find them.
    for (const char* stop :
         {"QXNETSDK_StopRealPlay", "QXNETSDK_StopPlayBack", "QXNETSDK_StopDownload"})
        EXPECT_EQ(QXSIM_JournalCount(stop), 0) << stop;
    const frame::ContextRef context = frame::acquireContext();
    EXPECT_TRUE(context->live.find(live));
    EXPECT_TRUE(context->playbacks.find(21));
    EXPECT_TRUE(context->downloads.find(31));
    // The host stops them, and only then are they gone.
    SDK_StopRealPlay(live);
    SDK_StopPlayBack(playback, 21);
    SDK_StopDownload(download, 31);
    // The context reference taken before the stops is used again, so these lookups see the stops
    // take effect in the same registries that held the entries a moment ago.
    EXPECT_FALSE(context->live.find(live));
    EXPECT_FALSE(context->playbacks.find(21));
    EXPECT_FALSE(context->downloads.find(31));
}

}  // namespace
}  // namespace keldan::test
