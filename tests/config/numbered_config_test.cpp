// Numbered configurations against the stand-in: sub-records by index, and the
// read-modify-write helper that never writes after a failed read.
#include "config/numbered_config.h"
#include "config_fixture.h"

namespace keldan::test {
namespace {

using config::NumberedRecord;

class NumberedConfigTest : public ConfigTest {
  protected:
    void SetUp() override {
        ConfigTest::SetUp();
        // Each profile is stored under its own index with its values from +8 on, behind the size
        // and index. Profile 1, for example, holds 11, 21 and 31 at +8, +12 and +16.
        for (int32_t profile = 0; profile < 3; ++profile) {
            const auto sub = subRecord(64, profile, {10 + profile, 20 + profile, 30 + profile});
            store(configKey(QXSIM_CONFIG_NUMBERED, 1306, 0, profile), sub.data(), 64);
        }
        const auto option = subRecord(12, 4, {55});
        store(configKey(QXSIM_CONFIG_NUMBERED, 1103, 0, 4), option.data(), 12);
        const auto plain = subRecord(8, 0, {});
        std::vector<uint8_t> value = plain;
        value[4] = 1;  // not indexed: +4 is the value
        store(configKey(QXSIM_CONFIG_NUMBERED, 1201, 0), value.data(), 8);
    }

    // Sub-records that travel together in one call are stored separately, so the tests look them
    // up one index at a time.
    std::vector<uint8_t> stored(uint32_t command, int32_t index) const {
        return entry(configKey(QXSIM_CONFIG_NUMBERED, command, 0, index));
    }
};

TEST_F(NumberedConfigTest, RecordsAreHeadedBySizeAndIndex) {
    // The arguments are the sub-record size, the count and the first index. Three times 64 gives
    // 192 bytes, with indexes 1, 2 and 3, and the bytes checked behind the headers start at zero.
    const NumberedRecord record(64, 3, 1);
    EXPECT_EQ(record.size(), 192u);
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(record.u32(record.offsetOf(k)), 64u);
        EXPECT_EQ(record.indexOf(k), static_cast<int32_t>(k + 1));
        EXPECT_EQ(record.i32(record.offsetOf(k) + 8), 0);
    }
}

TEST_F(NumberedConfigTest, ReadsEachSubRecordByItsIndex) {
    NumberedRecord profiles(64, 3);
    ASSERT_TRUE(config::getNumberedConfig({login, 0, 3000}, 1306, profiles));
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_EQ(profiles.i32(profiles.offsetOf(k) + 12), static_cast<int32_t>(20 + k));
    NumberedRecord option(12, 1, 4);
    ASSERT_TRUE(config::getNumberedConfig({login, 0, 3000}, 1103, option));
    EXPECT_EQ(option.i32(8), 55);
    NumberedRecord value(8);
    ASSERT_TRUE(config::getNumberedConfig({login, 0, 3000}, 1201, value));
    EXPECT_EQ(value.i32(4), 1);

    const auto calls = callsOf("QXNETSDK_GetConfig");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args[1], 1306);
    EXPECT_EQ(calls[0].args[3], 192);   // the call's size is the total
    EXPECT_EQ(calls[0].args[4], 3000);  // wait
    EXPECT_EQ(calls[0].args[5], 0);     // reserved
    uint8_t sent[12];
    ASSERT_EQ(QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_GetConfig", 1), sent, 12), 12u);
    EXPECT_EQ(std::memcmp(sent, subRecord(12, 4, {0}).data(), 12), 0);
}

// One request for a single sub-record, with the error code the device must leave behind.
struct NumberedFailureCase {
    uint32_t command;
    uint32_t subSize;
    int32_t index;
    uint32_t error;
};

TEST_F(NumberedConfigTest, RequestsTheDeviceCannotAnswerFailWithTheirError) {
    constexpr NumberedFailureCase kCases[] = {
        {1103, 12, 6, QXNETSDK_ERROR_NOT_SUPPORTED},  // no such stream
        {1102, 12, 4, QXNETSDK_ERROR_NOT_SUPPORTED},  // the device lacks the setting
        {4242, 12, 4, QXNETSDK_ERROR_NOT_SUPPORTED},  // unknown command
        {1103, 16, 4, QXNETSDK_ERROR_PARAMETER},      // wrong size
    };
    for (const NumberedFailureCase& c : kCases) {
        NumberedRecord record(c.subSize, 1, c.index);
        record.set<int32_t>(8, 77);
        EXPECT_FALSE(config::getNumberedConfig({login, 0, 100}, c.command, record)) << c.command;
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error) << c.command;
        EXPECT_EQ(record.i32(8), 77) << c.command;  // nothing written into the record
    }
}

TEST_F(NumberedConfigTest, UpdateKeepsWhatTheChangeLeaves) {
    NumberedRecord profiles(64, 3);
    ASSERT_TRUE(
        config::updateNumberedConfig({login, 0, 3000}, 1306, profiles, [](NumberedRecord& r) {
            for (uint32_t k = 0; k < r.count(); ++k)
                r.set<int32_t>(r.offsetOf(k) + 8, -1);
        }));
    for (int32_t profile = 0; profile < 3; ++profile) {
        const auto sub = stored(1306, profile);
        EXPECT_EQ(i32At(sub, 8), -1);
        EXPECT_EQ(i32At(sub, 12), 20 + profile);  // the device's value
        EXPECT_EQ(i32At(sub, 16), 30 + profile);
    }
    const auto set = callsOf("QXNETSDK_SetConfig");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].args[3], 192);
}

TEST_F(NumberedConfigTest, NoWriteFollowsAFailedRead) {
    const auto before = stored(1103, 4);
    QXSIM_FailCall("QXNETSDK_GetConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    NumberedRecord option(12, 1, 4);
    bool changed = false;
    EXPECT_FALSE(
        config::updateNumberedConfig({login, 0, 3000}, 1103, option, [&](NumberedRecord& r) {
            changed = true;
            r.set<int32_t>(8, 1);
        }));
    EXPECT_FALSE(changed);
    EXPECT_EQ(callsOf("QXNETSDK_SetConfig").size(), 0u);
    EXPECT_EQ(stored(1103, 4), before);

    // A change that declines writes nothing either.
    EXPECT_FALSE(config::updateNumberedConfig({login, 0, 3000}, 1103, option,
                                              [](NumberedRecord&) { return false; }));
    EXPECT_EQ(callsOf("QXNETSDK_SetConfig").size(), 0u);
}

TEST_F(NumberedConfigTest, AFailedWriteIsReportedAndKeepsTheDevicesRecord) {
    const auto before = stored(1103, 4);
    QXSIM_FailCall("QXNETSDK_SetConfig", 1, QXNETSDK_ERROR_NO_RIGHT);
    NumberedRecord option(12, 1, 4);
    EXPECT_FALSE(config::updateNumberedConfig({login, 0, 3000}, 1103, option,
                                              [](NumberedRecord& r) { r.set<int32_t>(8, 1); }));
    EXPECT_EQ(stored(1103, 4), before);
    EXPECT_TRUE(config::updateNumberedConfig({login, 0, 3000}, 1103, option,
                                             [](NumberedRecord& r) { r.set<int32_t>(8, 1); }));
    EXPECT_EQ(i32At(stored(1103, 4), 8), 1);
}

}  // namespace
}  // namespace keldan::test
