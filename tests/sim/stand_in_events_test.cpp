// The stand-in device library's alarms and intelligent events, called directly as the adapter
// calls them: the protocol state query.
#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "qxsim.h"

namespace keldan::test {
namespace {

class StandInEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QXSIM_Reset();
        ASSERT_TRUE(QXNETSDK_Init(nullptr, 0));
        camera = simDevice("10.8.0.1");
        device = QXSIM_AddDevice(&camera);
        ASSERT_GT(device, 0);
        login = loginTo(camera);
        ASSERT_GT(login, 0);
    }
    void TearDown() override {
        QXNETSDK_Cleanup();
        QXSIM_Reset();
    }

    static int64_t loginTo(const QXSIM_DEVICE& target) {
        QXNETSDK_LOGIN_REPLY reply{};
        return QXNETSDK_LoginEx(target.address, target.port, target.userName, target.password,
                                QXNETSDK_LOGIN_BY_ADDRESS, nullptr, &reply, nullptr);
    }

    QXSIM_DEVICE camera{};
    int64_t device = 0;
    int64_t login = 0;
};

// ---- Device state ---------------------------------------------------------------------------

TEST_F(StandInEventsTest, ProtocolStateIsAnsweredPerDevice) {
    const QXSIM_DEVICE older = simDevice("10.8.0.3");
    const int64_t olderDevice = QXSIM_AddDevice(&older);
    const int64_t olderLogin = loginTo(older);
    ASSERT_GT(olderLogin, 0);
    ASSERT_TRUE(QXSIM_SetProtocolState(olderDevice, 3, 0));
    EXPECT_FALSE(QXSIM_SetProtocolState(olderDevice + 1000, 3, 0));
    struct Case {
        const char* name;
        int64_t login;
        int32_t expected;
    };
    for (const Case& c : {Case{"by default", login, 5}, Case{"as set", olderLogin, 3}}) {
        SCOPED_TRACE(c.name);
        int32_t value = -1;
        uint32_t returned = 0;
        ASSERT_TRUE(
            QXNETSDK_QueryDevState(c.login, QXNETSDK_STATE_PROTOCOL, &value, 4, &returned, 1000));
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(returned, 4u);
    }
    int32_t value = 0;
    EXPECT_FALSE(QXNETSDK_QueryDevState(login, QXNETSDK_STATE_PROTOCOL, &value, 2, nullptr, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_BUFFER_SMALL);
    ASSERT_TRUE(QXSIM_SetProtocolState(olderDevice, 3, 1));
    EXPECT_FALSE(
        QXNETSDK_QueryDevState(olderLogin, QXNETSDK_STATE_PROTOCOL, &value, 4, nullptr, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_SUPPORTED);
    const auto call = callsOf("QXNETSDK_QueryDevState").back();
    EXPECT_EQ(call.args[1], QXNETSDK_STATE_PROTOCOL);
}

}  // namespace
}  // namespace keldan::test
