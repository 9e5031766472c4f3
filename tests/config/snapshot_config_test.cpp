// SDK_GetSnapConfig and SDK_SetSnapConfig against the stand-in's camera: picture sizes from the
// capability query, settings from command 1106, and rates and intervals converted both ways
// without a division by zero.
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "command_journal.h"
#include "stream_fixture.h"

namespace keldan::test {
namespace {

// Runs the two snapshot calls, mostly through read() and write(), and compares the host struct
// with the 36-byte records in the store and with the journalled calls. A read takes the number of
// formats and their picture sizes from the capability query, then asks for one record per counted
// format; a write reads a format's record, changes it and sends it back. Since read() is
// journalled too, the journal is cleared after setup where later calls are counted. Record indexes
// start at 1, formats[] at 0.
constexpr uint64_t kWait = 1500;

class SnapConfigTest : public StreamSettingsTest {
  protected:
    // Fills the struct with 0x5C first, so a field the call leaves alone cannot pass for zero.
    // EXPECT is used because the ASSERT macros need a function that returns void.
    SDK_SNAP_CONFIG read() const {
        SDK_SNAP_CONFIG config;
        std::memset(&config, 0x5C, sizeof config);
        EXPECT_EQ(SDK_GetSnapConfig(login, 0, &config, kWait), SDK_OK);
        return config;
    }
    int64_t write(const SDK_SNAP_CONFIG& config) const {
        return SDK_SetSnapConfig(login, 0, &config, kWait);
    }
    // subRecord puts the size at offset 0, the index at 4 and the list from 8 on, so width is at
    // 16, height at 20 and the rate at 24. The list holds integers, so the rate's slot gets 0
    // first and then the bits of the float.
    void storeFormat(int32_t index, int32_t width, int32_t height, float perSecond) const {
        auto record = subRecord(36, index, {0, 0, width, height, 0, 11, 22});
        std::memcpy(record.data() + 24, &perSecond, sizeof perSecond);
        storeNumbered(1106, index, record);
    }
    // Gives 0 unless the record is exactly 36 bytes long.
    float storedRate(int32_t index) const {
        float rate = 0;
        const auto record = numbered(1106, index);
        if (record.size() == 36) std::memcpy(&rate, record.data() + 24, sizeof rate);
        return rate;
    }
};

TEST_F(SnapConfigTest, ReadsThePlausibleCamera) {
    const SDK_SNAP_CONFIG config = read();
    ASSERT_EQ(config.count, 2);
    EXPECT_EQ(config.formats[0].resolution, 28);
    EXPECT_EQ(config.formats[0].value1, 80);
    EXPECT_EQ(config.formats[0].value2, 1);
    EXPECT_EQ(config.formats[0].interval, 2);  // 0.5 pictures per second
    EXPECT_EQ(config.formats[0].resolutions[0], 51);
    EXPECT_EQ(config.formats[0].resolutions[1], 28);
    EXPECT_EQ(config.formats[0].resolutions[2], -1);
    EXPECT_EQ(config.formats[1].resolution, 1);
    EXPECT_EQ(config.formats[1].interval, 1);
    EXPECT_EQ(config.formats[1].resolutions[0], 1);
    // The third block is not read and stays zero.
    const SDK_SNAP_FORMAT zero{};
    EXPECT_EQ(std::memcmp(&config.formats[2], &zero, sizeof zero), 0);

    const auto asked = commandCalls("QXNETSDK_GetConfig", 1106);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].at<uint32_t>(0), 36u);
    EXPECT_EQ(asked[0].at<int32_t>(4), 1);
    EXPECT_EQ(asked[1].at<int32_t>(4), 2);
    EXPECT_EQ(asked[1].call.args[4], static_cast<int64_t>(kWait));
}

struct IntervalCase {
    float perSecond;
    int16_t interval;
};

// The interval is 1 / rate, rounded and clamped to 16 bits: 1 / 0.3 is 3.33 and gives 3, 1 / 4 is
// 0.25 and gives 0, 1 / 1e-9 is a billion and gives 32767. An infinite rate has the reciprocal 0,
// and NaN is given 0 as well.
const IntervalCase kIntervals[] = {
    {0.5f, 2},
    {0.3f, 3},
    {1.0f, 1},
    {0.25f, 4},
    {2.0f, 1},  // 0.5 rounds away from zero
    {4.0f, 0},
    {-0.5f, -2},
    {1e-9f, std::numeric_limits<int16_t>::max()},  // clamped, not wrapped
    {-1e-9f, std::numeric_limits<int16_t>::min()},
    {std::numeric_limits<float>::denorm_min(), std::numeric_limits<int16_t>::max()},
    {0.0f, 0},  // no rate, no interval: nothing is divided by zero
    {-0.0f, 0},
    {std::numeric_limits<float>::quiet_NaN(), 0},
    {std::numeric_limits<float>::infinity(), 0},
};

TEST_F(SnapConfigTest, RatesReadAsRoundedIntervals) {
    for (const IntervalCase& c : kIntervals) {
        storeFormat(1, 1920, 1080, c.perSecond);
        EXPECT_EQ(read().formats[0].interval, c.interval) << c.perSecond;
    }
}

struct SnapCountCase {
    int32_t reported;
    int32_t count;
};

// The reported count is clamped to the range 0 to 3, so 7 gives three formats and -4 gives none.
constexpr SnapCountCase kSnapCounts[] = {{2, 2}, {3, 3}, {7, 3}, {1, 1}, {0, 0}, {-4, 0}};

TEST_F(SnapConfigTest, CountsStayWithinThreeFormats) {
    storeFormat(3, 640, 480, 0.2f);
    for (const SnapCountCase& c : kSnapCounts) {
        changeCaps([&](QXNETSDK_ENCODE_CAPS& caps) { caps.snapCount = c.reported; });
        QXSIM_JournalClear();
        const SDK_SNAP_CONFIG config = read();
        EXPECT_EQ(config.count, c.count);
        EXPECT_EQ(commandCalls("QXNETSDK_GetConfig", 1106).size(), static_cast<size_t>(c.count));
    }
}

TEST_F(SnapConfigTest, AThirdFormatHasNoPictureSizes) {
    storeFormat(3, 640, 480, 0.2f);
    changeCaps([](QXNETSDK_ENCODE_CAPS& caps) { caps.snapCount = 3; });
    const SDK_SNAP_CONFIG config = read();
    EXPECT_EQ(config.formats[2].resolution, 15);
    EXPECT_EQ(config.formats[2].interval, 5);
    // The list stays at -1 although the record's own size, 640 x 480, is known as code 15.
    for (int32_t code : config.formats[2].resolutions)
        EXPECT_EQ(code, -1);
}

TEST_F(SnapConfigTest, AFailedFormatReadLeavesItsSettingsZero) {
    // Hits the first format's record. Its settings stay zero, even the resolution, which is not
    // set to -1. The picture sizes come from the capability query and are still there, and the
    // second format is read as usual.
    QXSIM_FailCall("QXNETSDK_GetConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    const SDK_SNAP_CONFIG config = read();
    EXPECT_EQ(config.count, 2);
    EXPECT_EQ(config.formats[0].resolution, 0);
    EXPECT_EQ(config.formats[0].interval, 0);
    EXPECT_EQ(config.formats[0].resolutions[0], 51);
    EXPECT_EQ(config.formats[1].resolution, 1);
}

struct SnapReadFailureCase {
    const char* function;  // failed once; null: an unknown login
    int64_t login;
};

// A failed capability query or packing call, or a bad login, ends the read before a 1106 call is
// made. The struct is then cleared, not left with its old bytes.
TEST_F(SnapConfigTest, WithoutTheQueryNothingIsReadAndTheReadFails) {
    const SnapReadFailureCase cases[] = {{"QXNETSDK_GetDevCaps", login},
                                         {"QXNETSDK_PacketData", login},
                                         {nullptr, -1},
                                         {nullptr, login + 99}};
    for (const SnapReadFailureCase& c : cases) {
        if (c.function) QXSIM_FailCall(c.function, 1, QXNETSDK_ERROR_TIMEOUT);
        QXSIM_JournalClear();
        SDK_SNAP_CONFIG config;
        std::memset(&config, 0x44, sizeof config);
        EXPECT_EQ(SDK_GetSnapConfig(c.login, 0, &config, kWait), SDK_FAILED);
        const SDK_SNAP_CONFIG zero{};
        EXPECT_EQ(std::memcmp(&config, &zero, sizeof config), 0);
        EXPECT_EQ(commandCalls("QXNETSDK_GetConfig", 1106).size(), 0u);
        QXSIM_ClearScripts();
    }
    QXSIM_JournalClear();
    EXPECT_EQ(SDK_GetSnapConfig(login, 0, nullptr, kWait), SDK_FAILED);
    EXPECT_EQ(SDK_SetSnapConfig(login, 0, nullptr, kWait), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

TEST_F(SnapConfigTest, WritesTheIntervalAsARateAndTheSecondValue) {
    SDK_SNAP_CONFIG config = read();
    config.formats[0].interval = 4;
    config.formats[0].value2 = 9;
    config.formats[0].resolution = 1;  // read only
    config.formats[0].value1 = 5;      // read only
    QXSIM_JournalClear();
    ASSERT_EQ(write(config), SDK_OK);
    const auto sent = commandCalls("QXNETSDK_SetConfig", 1106);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].at<float>(24), 0.25f);
    EXPECT_EQ(sent[0].at<int32_t>(32), 9);
    // The write starts from the record read back from the device, so the host's changed resolution
    // and first value are dropped.
    EXPECT_EQ(sent[0].at<int32_t>(16), 1920);  // as the device has it
    EXPECT_EQ(sent[0].at<int32_t>(28), 80);
    EXPECT_EQ(sent[0].call.args[4], static_cast<int64_t>(kWait));
    EXPECT_EQ(sent[1].at<int32_t>(4), 2);
    const SDK_SNAP_CONFIG back = read();
    EXPECT_EQ(back.formats[0].interval, 4);
    EXPECT_EQ(back.formats[0].value2, 9);
    EXPECT_EQ(back.formats[0].resolution, 28);
}

struct RefusedSnapCase {
    int32_t count;
    int16_t firstInterval;
    int16_t secondInterval;
};

// A count below 1 is refused, and so is an interval below 1 in a counted format. A read can give
// such intervals, 0 for a rate of 4.0 or -2 for -0.5, but a write does not take them.
constexpr RefusedSnapCase kRefused[] = {
    {0, 2, 2}, {-3, 2, 2}, {2, 0, 2}, {2, 2, 0}, {2, -4, 2}, {1, 0, 2},
};

TEST_F(SnapConfigTest, BadCountsAndIntervalsAreRefusedBeforeAnyCall) {
    const auto before = deviceState();
    SDK_SNAP_CONFIG config = read();
    for (const RefusedSnapCase& c : kRefused) {
        config.count = c.count;
        config.formats[0].interval = c.firstInterval;
        config.formats[1].interval = c.secondInterval;
        QXSIM_JournalClear();
        EXPECT_EQ(write(config), SDK_FAILED) << c.count << " " << c.firstInterval;
        EXPECT_EQ(QXSIM_JournalSize(), 0);
    }
    EXPECT_TRUE(deviceState() == before);
    // An interval beyond the count is not looked at.
    config.count = 1;
    config.formats[0].interval = 2;
    config.formats[1].interval = 0;
    EXPECT_EQ(write(config), SDK_OK);
}

struct LastWriteCase {
    int32_t failedSet;  // the write that fails (1 = the first)
    int32_t failedGet;  // the read that fails
    int64_t result;
};

// With two formats, the second one's write is the result; a failure of the first is passed over,
// whether in its read or its write.
constexpr LastWriteCase kLastWrites[] = {
    {0, 0, SDK_OK}, {2, 0, SDK_FAILED},
    {1, 0, SDK_OK}, {0, 2, SDK_FAILED},  // the last format's read failed: it is not written
    {0, 1, SDK_OK},
};

TEST_F(SnapConfigTest, OnlyTheLastFormatsWriteDecides) {
    const SDK_SNAP_CONFIG config = read();
    for (const LastWriteCase& c : kLastWrites) {
        // The count starts when the script is set, so the record reads made by read() above are
        // not part of it.
        if (c.failedSet) QXSIM_FailCall("QXNETSDK_SetConfig", c.failedSet, QXNETSDK_ERROR_NO_RIGHT);
        if (c.failedGet) QXSIM_FailCall("QXNETSDK_GetConfig", c.failedGet, QXNETSDK_ERROR_TIMEOUT);
        QXSIM_JournalClear();
        EXPECT_EQ(write(config), c.result) << c.failedSet << " " << c.failedGet;
        // A failed write is still journalled, but a format whose read failed is not sent, which
        // leaves 1 write instead of 2.
        const size_t expected = c.failedGet ? 1u : 2u;
        EXPECT_EQ(commandCalls("QXNETSDK_SetConfig", 1106).size(), expected);
        QXSIM_ClearScripts();
    }
}

TEST_F(SnapConfigTest, HostCountsAboveThreeWriteThreeFormats) {
    storeFormat(3, 640, 480, 0.2f);
    SDK_SNAP_CONFIG config = read();
    config.count = 12;
    // Needed because read() found two formats and left this one zero, and an interval of 0 would
    // have the write refused.
    config.formats[2].interval = 10;
    QXSIM_JournalClear();
    EXPECT_EQ(write(config), SDK_OK);
    EXPECT_EQ(commandCalls("QXNETSDK_SetConfig", 1106).size(), 3u);
    EXPECT_FLOAT_EQ(storedRate(3), 0.1f);
}

TEST_F(SnapConfigTest, ReadSetReadLeavesTheDeviceAsItWas) {
    storeFormat(2, 704, 576, 0.3f);  // an interval of 3 that is not exactly 1 / 3
    const auto before = deviceState();
    const SDK_SNAP_CONFIG first = read();
    ASSERT_EQ(write(first), SDK_OK);
    EXPECT_TRUE(deviceState() == before);
    // Interval 3 written as 1 / 3 would store 0.3333. The rate stays 0.3 because it already reads
    // as 3.
    EXPECT_EQ(storedRate(2), 0.3f);
    const SDK_SNAP_CONFIG second = read();
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
}

}  // namespace
}  // namespace keldan::test
