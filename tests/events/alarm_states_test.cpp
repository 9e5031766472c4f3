// The memory of alarm states: what is reported again, and when, on the manual clock.
#include "event_fixture.h"

namespace keldan::test {
namespace {

class AlarmStatesTest : public ClockedEventsTest {
  protected:
    // Raises one state per channel of a class's message, and returns the states reported.
    std::vector<SDK_ALARM_STATE> raise(uint32_t type, std::vector<uint8_t> states) {
        host.clear();
        EXPECT_EQ(QXSIM_RaiseMessage(login, static_cast<int32_t>(type), states.data(),
                                     static_cast<uint32_t>(states.size()), 1),
                  1);
        return host.records<SDK_ALARM_STATE>(SDK_KIND_ALARM_STATE);
    }
    void secondsPass(int64_t seconds) { ASSERT_TRUE(clock->advanceSeconds(seconds)); }
};

TEST_F(AlarmStatesTest, ActiveStateIsRepeatedOnlyAfterMoreThanTenSeconds) {
    EXPECT_EQ(raise(0x2103, {1}).size(), 1u);
    for (int second = 1; second <= 10; ++second) {
        secondsPass(1);
        EXPECT_TRUE(raise(0x2103, {1}).empty()) << second;
    }
    secondsPass(1);
    const auto again = raise(0x2103, {1});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].state, 1);
    const auto cleared = raise(0x2103, {0});  // a change is reported at once
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].state, 0);
}

TEST_F(AlarmStatesTest, InactiveStatesAreNeverRepeatedExceptTampering) {
    EXPECT_EQ(raise(0x2103, {1, 1}).size(), 2u);
    EXPECT_EQ(raise(0x2103, {0, 0}).size(), 2u);
    EXPECT_EQ(raise(0x2102, {1}).size(), 1u);
    EXPECT_EQ(raise(0x2102, {0}).size(), 1u);
    secondsPass(30);
    EXPECT_TRUE(raise(0x2103, {0, 0}).empty());  // motion
    EXPECT_TRUE(raise(0x2102, {0}).empty());     // video loss
    EXPECT_TRUE(raise(0x2101, {0}).empty());     // alarm input, never reported at all

    // Tampering repeats its state, whatever it is, every eleven seconds or more.
    EXPECT_EQ(raise(0x2104, {0}).size(), 1u);
    secondsPass(10);
    EXPECT_TRUE(raise(0x2104, {0}).empty());
    secondsPass(1);
    EXPECT_EQ(raise(0x2104, {0}).size(), 1u);
}

TEST_F(AlarmStatesTest, EachClassRemembersItsOwnStates) {
    EXPECT_EQ(raise(0x2103, {1}).size(), 1u);  // motion on channel 0
    EXPECT_EQ(raise(0x2102, {1}).size(), 1u);  // video loss on channel 0 is another memory
    EXPECT_EQ(raise(0x2107, {1}).size(), 1u);  // disk error
    EXPECT_TRUE(raise(0x2107, {1}).empty());
    EXPECT_EQ(raise(0x2107, {0}).size(), 1u);
}

TEST_F(AlarmStatesTest, MemoryStartsAfreshWithEachLogin) {
    EXPECT_EQ(raise(0x2103, {1}).size(), 1u);
    ASSERT_EQ(SDK_Logout(login), SDK_OK);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);
    login = SDK_Login(5, &info, nullptr);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
    EXPECT_EQ(raise(0x2103, {1}).size(), 1u);
}

}  // namespace
}  // namespace keldan::test
