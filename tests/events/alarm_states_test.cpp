// The memory of alarm states: what is reported again, and when, on the manual clock.
#include "event_fixture.h"
#include "frame/adapter_context.h"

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

TEST_F(AlarmStatesTest, AHostThatLogsOutOnAReportGetsNoneOfTheRest) {
    host.setAction([this](const HostCall& call) {
        if (call.kind == SDK_KIND_ALARM_STATE) {
            EXPECT_EQ(SDK_Logout(login), SDK_OK);
        }
    });
    const std::vector<SDK_ALARM_STATE> reported = raise(0x2103, {1, 1});  // two changes
    host.setAction(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].index, 0);
}

// Which alarm classes of a login have their memory made: a class's memory is made by the
// login's first alarm of that class and by nothing else.
struct MadeMemories {
    bool class1, class2, class3, class4, class6;
    bool operator==(const MadeMemories&) const = default;
};

MadeMemories madeMemories(int64_t login) {
    const auto context = frame::acquireContext();
    MadeMemories made{};
    context->devices.read(login, [&](const frame::AX_DeviceInfo& device) {
        const frame::AlarmStateMemory& memory = device.alarms;
        made = {memory.class1.made(), memory.class2.made(), memory.class3.made(),
                memory.class4.made(), memory.class6.made()};
        return 0;
    });
    return made;
}

struct FirstAlarmCase {
    uint32_t type;
    MadeMemories made;
};

constexpr FirstAlarmCase kFirstAlarms[] = {
    {0x2103, {true, false, false, false, false}},   // motion
    {0x2101, {false, true, false, false, false}},   // alarm input
    {0x2102, {false, false, true, false, false}},   // video loss
    {0x2104, {false, false, false, true, false}},   // tampering
    {0x2107, {false, false, false, false, true}},   // disk error
    {0x2106, {false, false, false, false, false}},  // disk full: no memory
};

TEST_F(AlarmStatesTest, EachClassMemoryIsMadeByTheFirstAlarmOfThatClass) {
    const MadeMemories none{};
    EXPECT_EQ(madeMemories(login), none);  // an idle login holds no alarm memory
    for (const FirstAlarmCase& first : kFirstAlarms) {
        ASSERT_EQ(SDK_Logout(login), SDK_OK);
        const SDK_LOGIN_INFO info = loginInfoFor(camera);
        login = SDK_Login(5, &info, nullptr);
        ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
        EXPECT_EQ(madeMemories(login), none) << std::hex << first.type;
        raise(first.type, {0, 0});
        EXPECT_EQ(madeMemories(login), first.made) << std::hex << first.type;
        // A class made on an all-quiet first message reports exactly as one made earlier.
        if (first.type != 0x2106) {
            EXPECT_EQ(raise(first.type, {1, 0}).size(), 1u) << std::hex << first.type;
        }
    }
}

}  // namespace
}  // namespace keldan::test
