// Connection-loss notices reach the host for logins with a message callback, and only those.
#include <thread>

#include "adapter_fixture.h"
#include "frame/adapter_context.h"
#include "frame/disconnect.h"
#include "frame/message_callback.h"

namespace keldan::test {
namespace {

using DisconnectTest = AdapterTest;

TEST_F(DisconnectTest, LoginWithAMessageCallbackIsNotified) {
    const int64_t login = addAndLogin(simDevice("10.2.0.1"), 41);
    ASSERT_GT(login, 0);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
    std::thread::id deliveredOn;
    DisconnectRecorder::setAction(
        [&](const DisconnectNotice&) { deliveredOn = std::this_thread::get_id(); });

    ASSERT_TRUE(QXSIM_DropConnection(login, 1));

    const auto notices = DisconnectRecorder::notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].hostDeviceId, 41);
    EXPECT_EQ(notices[0].callback, host.callback());
    EXPECT_EQ(notices[0].user, host.user());
    EXPECT_NE(deliveredOn, std::this_thread::get_id());  // the library's thread
    // Nothing else changes: the login stays until the host logs out.
    ASSERT_TRUE(frame::acquireContext()->deviceInfo(login));
    EXPECT_EQ(SDK_Logout(login), SDK_OK);
}

TEST_F(DisconnectTest, LoginWithoutAMessageCallbackIsNotNotified) {
    const int64_t login = addAndLogin(simDevice("10.2.0.2"), 42);
    ASSERT_GT(login, 0);

    ASSERT_TRUE(QXSIM_DropConnection(login, 1));

    EXPECT_TRUE(DisconnectRecorder::notices().empty());
}

TEST_F(DisconnectTest, HolderWithoutACallbackIsNotNotified) {
    const int64_t login = addAndLogin(simDevice("10.2.0.6"), 46);
    frame::setListenSwitches(login, 1, 0);  // a holder, but no message callback
    ASSERT_TRUE(frame::acquireContext()->messages.find(login));

    ASSERT_TRUE(QXSIM_DropConnection(login, 1));

    EXPECT_TRUE(DisconnectRecorder::notices().empty());
}

TEST_F(DisconnectTest, LossReportedAfterLogoutIsNotNotified) {
    const int64_t login = addAndLogin(simDevice("10.2.0.3"), 43);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
    ASSERT_EQ(SDK_Logout(login), SDK_OK);

    // The library reports the handle it knew, as a late callback would.
    frame::onDisconnect(login, "10.2.0.3", 8000, 0);

    EXPECT_TRUE(DisconnectRecorder::notices().empty());
}

TEST_F(DisconnectTest, NullDisconnectCallbackIsTolerated) {
    ASSERT_EQ(SDK_Init(nullptr, 0), SDK_OK);
    const int64_t login = addAndLogin(simDevice("10.2.0.5"), 45);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);

    ASSERT_TRUE(QXSIM_DropConnection(login, 1));

    EXPECT_TRUE(DisconnectRecorder::notices().empty());
}

}  // namespace
}  // namespace keldan::test
