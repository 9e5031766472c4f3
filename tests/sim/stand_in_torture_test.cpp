// Torture mode of the stand-in: calls counted by index whatever their function, the modes that
// take a call (failure, negative handle, emptied, cut or inflated replies), and what the
// stand-in keeps of each call.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "stand_in_fixture.h"

namespace keldan::test {
namespace {

class StandInTortureTest : public StandInTest {
  protected:
    void SetUp() override {
        startLibrary("10.7.0.1");
        QXSIM_TortureReset();
    }

    static QXSIM_TORTURE_CALL callInfo(int32_t index) {
        QXSIM_TORTURE_CALL call{};
        EXPECT_TRUE(QXSIM_TortureCallInfo(index, &call)) << index;
        return call;
    }
};

TEST_F(StandInTortureTest, CountsEveryCallAndKeepsWhatEachSupports) {
    loginCamera();            // 0: a handle, with a reply and counts
    QXNETSDK_Logout(login);   // 1: a plain result
    QXNETSDK_GetLastError();  // 2
    QXSIM_JournalSize();      // control calls do not count
    EXPECT_EQ(QXSIM_TortureCallCount(), 3);

    const uint32_t everyMode = 0x7Eu;  // bits 1..6
    EXPECT_STREQ(callInfo(0).function, "QXNETSDK_LoginEx");
    EXPECT_EQ(callInfo(0).modes, everyMode);
    EXPECT_EQ(callInfo(0).finished, 1);
    EXPECT_EQ(callInfo(0).result, login);
    EXPECT_STREQ(callInfo(1).function, "QXNETSDK_Logout");
    EXPECT_EQ(callInfo(1).modes, QXSIM_TORTURE_MODE_BIT(QXSIM_TORTURE_FAIL));
    EXPECT_EQ(callInfo(1).result, 1);
    QXSIM_CALL logout{};
    ASSERT_TRUE(QXSIM_JournalEntry(callInfo(1).journalIndex, &logout));
    EXPECT_STREQ(logout.function, "QXNETSDK_Logout");
    EXPECT_EQ(logout.args[0], login);
    QXSIM_TORTURE_CALL none{};
    EXPECT_FALSE(QXSIM_TortureCallInfo(3, &none));

    QXSIM_Reset();  // counts from 0 again and keeps nothing
    EXPECT_EQ(QXSIM_TortureCallCount(), 0);
    EXPECT_FALSE(QXSIM_TortureCallInfo(0, &none));
}

TEST_F(StandInTortureTest, TakenCallFailsOrGivesANegativeHandle) {
    struct Case {
        int32_t mode;
        int64_t loginResult;
    };
    for (const Case& taken :
         {Case{QXSIM_TORTURE_FAIL, 0}, Case{QXSIM_TORTURE_NEGATIVE_HANDLE, -1}}) {
        QXSIM_TortureReset();
        QXSIM_TortureFailCall(1, taken.mode);
        loginCamera();                                                // 0
        EXPECT_EQ(loginTo(camera), taken.loginResult) << taken.mode;  // 1
        EXPECT_EQ(QXNETSDK_GetLastError(), QXSIM_TORTURE_ERROR);
        EXPECT_EQ(QXSIM_LoginCount(device), 1);
        EXPECT_TRUE(QXNETSDK_Logout(login));  // 3: not taken
    }
    // A call that returns no handle fails under either mode.
    QXSIM_TortureReset();
    QXSIM_TortureFailCall(0, QXSIM_TORTURE_NEGATIVE_HANDLE);
    EXPECT_EQ(QXNETSDK_Logout(login), 0);
}

TEST_F(StandInTortureTest, EveryCallFromAnIndexOnFails) {
    QXSIM_TortureFailFrom(1, QXSIM_TORTURE_FAIL);
    loginCamera();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loginTo(camera), 0);
        EXPECT_FALSE(QXNETSDK_Logout(login));
    }
    QXSIM_TortureFailCall(-1, 0);
    EXPECT_TRUE(QXNETSDK_Logout(login));
}

// A recorder's list of attached devices: a count, records, and the length it reports.
TEST_F(StandInTortureTest, RepliesEmptiedCutOrInflated) {
    std::vector<QXNETSDK_REMOTE_DEVICE> attached(2);
    for (QXNETSDK_REMOTE_DEVICE& record : attached) {
        record.size = sizeof record;
        std::memset(record.name, 'n', sizeof record.name - 1);
    }
    ASSERT_TRUE(QXSIM_SetRemoteDevices(device, attached.data(), 2, 2));
    loginCamera();
    constexpr uint32_t kWritten =
        QXNETSDK_REMOTE_DEVICES_OFFSET + 2 * sizeof(QXNETSDK_REMOTE_DEVICE);
    struct Case {
        int32_t mode;
        uint32_t returned;
        int32_t count;
        uint32_t zeroFrom;  // the reply's bytes are zero from here to its end
    };
    const Case cases[] = {
        {0, kWritten, 2, kWritten},
        {QXSIM_TORTURE_EMPTY_REPLY, 0, 0, 0},
        {QXSIM_TORTURE_HALF_REPLY, kWritten / 2, 2, kWritten / 2},
        {QXSIM_TORTURE_SHORT_REPLY, kWritten - 1, 2, kWritten - 1},
        {QXSIM_TORTURE_INFLATED_COUNT, UINT32_MAX, INT32_MAX, kWritten},
    };
    for (const Case& shaped : cases) {
        QXSIM_TortureReset();
        QXSIM_TortureFailCall(0, shaped.mode);
        std::vector<uint8_t> buffer(kWritten + 64, 0xEE);
        uint32_t returned = 0;
        ASSERT_TRUE(QXNETSDK_GetDevConfig(login, QXNETSDK_CONFIG_REMOTE_DEVICES, -1, buffer.data(),
                                          static_cast<uint32_t>(buffer.size()), &returned, 1000));
        EXPECT_EQ(returned, shaped.returned) << shaped.mode;
        int32_t count;
        std::memcpy(&count, buffer.data(), sizeof count);
        EXPECT_EQ(count, shaped.count) << shaped.mode;
        for (uint32_t i = shaped.zeroFrom; i < kWritten; ++i)
            ASSERT_EQ(buffer[i], 0) << shaped.mode << " at " << i;
        constexpr size_t kFirstName =
            QXNETSDK_REMOTE_DEVICES_OFFSET + offsetof(QXNETSDK_REMOTE_DEVICE, name);
        if (shaped.zeroFrom > kFirstName) {
            EXPECT_EQ(buffer[kFirstName], 'n') << shaped.mode;
        }
        EXPECT_EQ(buffer[kWritten], 0xEE) << shaped.mode;  // nothing past the reply
        EXPECT_EQ(callInfo(0).modes, 0x7Au);               // every mode but the negative handle
    }
}

}  // namespace
}  // namespace keldan::test
