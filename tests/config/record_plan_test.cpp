// Record plans: the device's 32-bit values and byte flags widened for the host and narrowed
// back, the whole record written without a read, and nothing touched on a failure.
#include <cstring>

#include "config_fixture.h"

namespace keldan::test {
namespace {

constexpr uint32_t kPlanCommand = 5;
// Four bytes of size, seven days of 168 bytes, three flag bytes and one spare byte: 4 + 1176 + 3 +
// 1 = 1184.
constexpr size_t kPlanSize = 1184;

// A day is 42 values of four bytes, hence 168. The last value, day 6 and value 41, is at 4 + 1008
// + 164 = 1176 and ends where the flags begin at 1180. Neither index is range checked.
size_t valueOffset(size_t day, size_t value) {
    return 4 + 168 * day + 4 * value;
}

class RecordPlanTest : public ConfigTest {
  protected:
    std::vector<uint8_t> storedPlan(int32_t channel) const {
        return entry(configKey(QXSIM_CONFIG_DEVICE, kPlanCommand, channel));
    }
    void storePlan(int32_t channel, const std::vector<uint8_t>& plan) const {
        store(configKey(QXSIM_CONFIG_DEVICE, kPlanCommand, channel), plan.data(),
              static_cast<uint32_t>(plan.size()));
    }
    static std::vector<uint8_t> devicePlan() {
        std::vector<uint8_t> plan(kPlanSize, 0);
        const uint32_t size = kPlanSize;
        std::memcpy(plan.data(), &size, 4);
        for (size_t day = 0; day < 7; ++day) {
            for (size_t value = 0; value < 42; ++value) {
                // With fewer than 100 values in a day, each cell gets its own number, such as 317
                // for day 3 and value 17, so swapped or shifted indexes show up.
                const int32_t v = static_cast<int32_t>(day * 100 + value);
                std::memcpy(plan.data() + valueOffset(day, value), &v, 4);
            }
        }
        const int32_t minusOne = -1;
        std::memcpy(plan.data() + valueOffset(6, 41), &minusOne, 4);
        plan[1180] = 7;
        plan[1181] = 0;
        plan[1182] = 255;
        plan[1183] = 0xEE;  // not part of the plan
        return plan;
    }
};

TEST_F(RecordPlanTest, ReadsEveryValueSignExtendedAndTheThreeFlags) {
    storePlan(2, devicePlan());
    SDK_RECORD_PLAN plan{};
    ASSERT_EQ(SDK_GetRecordPlan(login, 2, &plan), SDK_OK);
    EXPECT_EQ(plan.days[0][0], 0);
    EXPECT_EQ(plan.days[3][17], 317);
    EXPECT_EQ(plan.days[6][40], 640);
    EXPECT_EQ(plan.days[6][41], -1);  // a device -1 is the 64-bit -1
    EXPECT_EQ(plan.flags[0], 7u);
    EXPECT_EQ(plan.flags[1], 0u);
    EXPECT_EQ(plan.flags[2], 255u);

    const auto calls = callsOf("QXNETSDK_GetDevConfig");
    ASSERT_EQ(calls.size(), 1u);
    // The journalled arguments run login, command, channel, size, wait; the buffer pointers have
    // no place in the count.
    EXPECT_EQ(calls[0].args[1], kPlanCommand);
    EXPECT_EQ(calls[0].args[2], 2);
    EXPECT_EQ(calls[0].args[3], static_cast<int64_t>(kPlanSize));
    EXPECT_EQ(calls[0].args[4], 5000);
}

TEST_F(RecordPlanTest, WritesTheLowBitsOfEveryValueAndFlagWithoutReadingFirst) {
    SDK_RECORD_PLAN plan{};
    for (size_t day = 0; day < 7; ++day) {
        for (size_t value = 0; value < 42; ++value)
            plan.days[day][value] = static_cast<int64_t>(1000 * day + value);
    }
    plan.days[1][2] = 0x1'0000'0005;  // written as 5
    plan.days[5][9] = -2;
    plan.flags[0] = 300;  // written as 44
    plan.flags[1] = 1;
    // Cut to its low byte, not capped at 255: by the same rule 300 becomes 300 - 256 = 44.
    plan.flags[2] = 0x1FF;
    ASSERT_EQ(SDK_SetRecordPlan(login, 1, &plan), SDK_OK);
    EXPECT_EQ(callsOf("QXNETSDK_GetDevConfig").size(), 0u);
    const auto sets = callsOf("QXNETSDK_SetDevConfig");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].args[4], 5000);

    const auto stored = storedPlan(1);
    ASSERT_EQ(stored.size(), kPlanSize);
    EXPECT_EQ(i32At(stored, 0), static_cast<int32_t>(kPlanSize));
    EXPECT_EQ(i32At(stored, valueOffset(1, 2)), 5);
    EXPECT_EQ(i32At(stored, valueOffset(5, 9)), -2);
    EXPECT_EQ(i32At(stored, valueOffset(6, 41)), 6041);
    EXPECT_EQ(stored[1180], 44);
    EXPECT_EQ(stored[1181], 1);
    EXPECT_EQ(stored[1182], 0xFF);
    // No earlier record is read, so the spare byte is sent as zero instead of keeping the device's
    // value.
    EXPECT_EQ(stored[1183], 0);
}

TEST_F(RecordPlanTest, RoundTripLeavesTheDeviceAsItWas) {
    const auto before = storedPlan(0);
    ASSERT_EQ(before.size(), kPlanSize);
    SDK_RECORD_PLAN plan{};
    ASSERT_EQ(SDK_GetRecordPlan(login, 0, &plan), SDK_OK);
    ASSERT_EQ(SDK_SetRecordPlan(login, 0, &plan), SDK_OK);
    SDK_RECORD_PLAN again{};
    ASSERT_EQ(SDK_GetRecordPlan(login, 0, &again), SDK_OK);
    EXPECT_EQ(std::memcmp(&plan, &again, sizeof plan), 0);
    // This covers the spare byte too. A write sets it to zero, so the starting plan must have zero
    // there; one from devicePlan() with its 0xEE would differ.
    EXPECT_EQ(storedPlan(0), before);
}

// A login of 0 stands for the fixture's valid login. failingCall is just tested for null, since
// the loop names the functions itself.
struct PlanFailureCase {
    const char* name;
    int64_t login;
    int64_t channel;
    const char* failingCall;  // null: no scripted failure
    bool nullRecord;
};

constexpr PlanFailureCase kPlanFailures[] = {
    {"null record", 0, 0, nullptr, true},         {"negative login", -1, 0, nullptr, false},
    {"unknown login", 987654, 0, nullptr, false}, {"no such channel", 0, 9, nullptr, false},
    {"library refuses", 0, 0, "", false},
};

TEST_F(RecordPlanTest, FailuresReturnMinusOneAndTouchNothing) {
    for (const PlanFailureCase& c : kPlanFailures) {
        const int64_t handle = c.login == 0 ? login : c.login;
        const auto before = storedPlan(0);
        SDK_RECORD_PLAN plan;
        std::memset(&plan, 0x5C, sizeof plan);
        const SDK_RECORD_PLAN untouched = plan;
        if (c.failingCall) QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
        EXPECT_EQ(SDK_GetRecordPlan(handle, c.channel, c.nullRecord ? nullptr : &plan), SDK_FAILED)
            << c.name;
        EXPECT_EQ(std::memcmp(&plan, &untouched, sizeof plan), 0) << c.name;
        if (c.failingCall) QXSIM_FailCall("QXNETSDK_SetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
        EXPECT_EQ(SDK_SetRecordPlan(handle, c.channel, c.nullRecord ? nullptr : &plan), SDK_FAILED)
            << c.name;
        EXPECT_EQ(storedPlan(0), before) << c.name;
        // Keeps a leftover script from failing a call of the next case.
        QXSIM_ClearScripts();
    }
    // The journal runs on over the whole loop: four cases with one read and one write each make 8,
    // so bad logins and channels do reach the library.
    EXPECT_EQ(callsOf("QXNETSDK_GetDevConfig").size() + callsOf("QXNETSDK_SetDevConfig").size(),
              2u * 4);  // the null records reached no call
}

}  // namespace
}  // namespace keldan::test
