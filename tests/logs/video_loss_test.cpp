// A channel's video losses: the queries the adapter sends, the entries it picks, how it pages
// through the device's log and when it stops.
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "logs/video_loss.h"
#include "logs_fixture.h"

namespace keldan::test {
namespace {

constexpr uint8_t kUntouched = 0x5A;
constexpr int32_t kUntouchedCount = 0x5A5A5A5A;
constexpr uint32_t kLost = QXNETSDK_LOG_VIDEO_LOST;
constexpr uint32_t kBack = QXNETSDK_LOG_VIDEO_BACK;

class VideoLossTest : public LogsTest {
  protected:
    struct Result {
        int64_t result;
        int32_t count;
        std::vector<SDK_VIDEO_LOSS_LOG> logs;  // all the slots given, one more after them
    };
    Result query(uint32_t channel, int32_t maximum, size_t slots) {
        Result out{0, kUntouchedCount, std::vector<SDK_VIDEO_LOSS_LOG>(slots + 1)};
        std::memset(out.logs.data(), kUntouched, out.logs.size() * sizeof(SDK_VIDEO_LOSS_LOG));
        out.result = SDK_QueryChannelVideoLostLogs(login, channel, &start, &end, out.logs.data(),
                                                   maximum, &out.count);
        return out;
    }
    Result query(uint32_t channel, int32_t maximum = 1000) {
        return query(channel, maximum, static_cast<size_t>(std::max(maximum, 0)));
    }
    // The first and last index of each query the device got.
    static std::vector<std::pair<uint32_t, uint32_t>> indexRanges() {
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
        for (int32_t i = 0; i < QXSIM_JournalCount("QXNETSDK_QueryDeviceLog"); ++i) {
            const std::vector<uint8_t> sent = recordOf("QXNETSDK_QueryDeviceLog", i);
            ranges.emplace_back(valueAt<uint32_t>(sent, 52), valueAt<uint32_t>(sent, 56));
        }
        return ranges;
    }
    static bool untouched(const SDK_VIDEO_LOSS_LOG& log, size_t from = 0,
                          size_t to = sizeof(SDK_VIDEO_LOSS_LOG)) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&log);
        return std::all_of(bytes + from, bytes + to, [](uint8_t b) { return b == kUntouched; });
    }

    SDK_TIME start = hostTime(2024, 5, 17, 0, 0, 0);
    SDK_TIME end = hostTime(2024, 5, 17, 23, 59, 59);
};

std::vector<QXSIM_LOG_ENTRY> entriesFor(const std::string& channelText, size_t count,
                                        uint32_t type = kLost) {
    return std::vector<QXSIM_LOG_ENTRY>(count, videoEntry(type, channelText));
}

void expectTime(const SDK_VIDEO_LOSS_LOG& log, const QXNETSDK_TIME& time, uint8_t lost) {
    EXPECT_EQ(log.year, time.year - 2000);  // as the device packs it, no base added
    EXPECT_EQ(log.month, time.month);
    EXPECT_EQ(log.day, time.day);
    EXPECT_EQ(log.hour, time.hour);
    EXPECT_EQ(log.minute, time.minute);
    EXPECT_EQ(log.second, time.second);
    EXPECT_EQ(log.lost, lost);
}

TEST_F(VideoLossTest, TheDevicesOwnLogGivesTheLossesAndReturnsOfAChannel) {
    const Result found = query(0);
    ASSERT_EQ(found.result, SDK_OK);
    ASSERT_EQ(found.count, 4);
    // Channel 1 of the device: lost at 08:12, back at 08:18, lost at 09:00, back at 09:12; the
    // tampering entry of that channel at 08:42 is of another type.
    expectTime(found.logs[0], {2024, 5, 17, 8, 12, 0}, 1);
    expectTime(found.logs[1], {2024, 5, 17, 8, 18, 0}, 0);
    expectTime(found.logs[2], {2024, 5, 17, 9, 0, 0}, 1);
    expectTime(found.logs[3], {2024, 5, 17, 9, 12, 0}, 0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(untouched(found.logs[i], 0, 8));  // offset 0 is not written
        EXPECT_TRUE(untouched(found.logs[i], 57));
    }
    EXPECT_TRUE(untouched(found.logs[4]));
    EXPECT_EQ(query(1).count, 2);
    EXPECT_EQ(query(2).count, 0);
}

TEST_F(VideoLossTest, TheQueryCarriesTheKindTheRangeAndTheFirstPage) {
    start = SDK_TIME{12345, 0x1'0000'07E8, 5, 17, 8, 30, 15};  // the size is not read
    end = hostTime(2024, 5, 18, 7, 59, 58);
    ASSERT_EQ(query(0).result, SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_QueryDeviceLog").back();
    EXPECT_EQ(call.args[0], login);
    EXPECT_EQ(call.args[3], 257420);
    EXPECT_EQ(call.args[5], 3000);
    const std::vector<uint8_t> sent = recordOf("QXNETSDK_QueryDeviceLog");
    ASSERT_EQ(sent.size(), 64u);
    const uint32_t expected[] = {4, 2024, 5, 17, 8, 30, 15, 2024, 5, 18, 7, 59, 58, 0, 60};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(valueAt<uint32_t>(sent, 4 * i), expected[i]) << i;
    EXPECT_EQ(valueAt<uint8_t>(sent, 60), 1);
    EXPECT_TRUE(zeroBetween(sent, 61, 64));
}

TEST_F(VideoLossTest, TheNumberIsComparedNotTheText) {
    struct MatchCase {
        std::string text;
        uint32_t channel;  // the host's, 0-based
        bool kept;
    };
    const MatchCase cases[] = {
        {"Channel:1", 0, true},  {"Channel:10", 0, false}, {"Channel:01", 0, true},
        {"Channel: 1", 0, true}, {"Channel:10", 9, true},  {"Channel:1", 1, false},
        {"CH 1", 0, false},      {"1", 0, true},           {"Channel:0", 0, false},
        {"IPC:3:1", 2, true},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.text);
        setLog(entriesFor(c.text, 1));
        EXPECT_EQ(query(c.channel).count, c.kept ? 1 : 0);
    }
}

TEST_F(VideoLossTest, OnlyLossesAndReturnsAreKept) {
    std::vector<QXSIM_LOG_ENTRY> entries;
    for (const uint32_t type : {kLost, 795u, kBack, 792u, 0u, kLost})
        entries.push_back(videoEntry(type, "Channel:1"));
    setLog(entries);
    const Result found = query(0);
    ASSERT_EQ(found.count, 3);
    EXPECT_EQ(found.logs[0].lost, 1);
    EXPECT_EQ(found.logs[1].lost, 0);
    EXPECT_EQ(found.logs[2].lost, 1);
}

TEST_F(VideoLossTest, TheLastChannelHasASuccessorToo) {
    setLog({videoEntry(kLost, "Channel:4294967296"), videoEntry(kLost, "Channel:0")});
    EXPECT_EQ(query(0xFFFFFFFF).count, 1);
}

TEST_F(VideoLossTest, FullPagesAreFollowedByTheNext) {
    struct PagingCase {
        size_t matching;
        std::vector<std::pair<uint32_t, uint32_t>> ranges;
    };
    const PagingCase cases[] = {
        {0, {{0, 60}}},
        {60, {{0, 60}}},
        {61, {{0, 60}, {61, 121}}},
        {122, {{0, 60}, {61, 121}, {122, 182}}},
        {130, {{0, 60}, {61, 121}, {122, 182}}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.matching);
        setLog(entriesFor("Channel:1", c.matching));
        QXSIM_JournalClear();
        const Result found = query(0);
        EXPECT_EQ(found.result, SDK_OK);
        EXPECT_EQ(found.count, static_cast<int32_t>(c.matching));
        EXPECT_EQ(indexRanges(), c.ranges);
    }
}

TEST_F(VideoLossTest, TheSearchStopsAtTheMaximum) {
    struct MaximumCase {
        size_t matching;
        int32_t maximum;
        int32_t count;
        size_t queries;
    };
    constexpr MaximumCase kMaximums[] = {
        {5, 2, 2, 1},       {61, 61, 61, 1}, {122, 61, 61, 1},
        {122, 100, 100, 2}, {5, 5, 5, 1},    {5, 6, 5, 1},
    };
    for (const MaximumCase& c : kMaximums) {
        SCOPED_TRACE(testing::Message() << c.matching << " / " << c.maximum);
        setLog(entriesFor("Channel:1", c.matching));
        QXSIM_JournalClear();
        const Result found = query(0, c.maximum);
        EXPECT_EQ(found.result, SDK_OK);
        EXPECT_EQ(found.count, c.count);
        EXPECT_EQ(indexRanges().size(), c.queries);
        EXPECT_TRUE(untouched(found.logs[static_cast<size_t>(c.maximum)]));
    }
}

TEST_F(VideoLossTest, AMaximumBelowOneWritesNothing) {
    setLog(entriesFor("Channel:1", 5));
    for (const int32_t maximum : {0, -1, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(maximum);
        QXSIM_JournalClear();
        const Result found = query(0, maximum, 2);
        EXPECT_EQ(found.result, SDK_OK);
        EXPECT_EQ(found.count, 0);
        EXPECT_TRUE(untouched(found.logs[0]));
        EXPECT_EQ(indexRanges().size(), 1u);
    }
}

TEST_F(VideoLossTest, WhenTheFirstQueryFailsNothingIsKnown) {
    QXSIM_FailCall("QXNETSDK_QueryDeviceLog", 1, 0x80000068);
    const Result found = query(0);
    EXPECT_EQ(found.result, SDK_FAILED);
    EXPECT_EQ(found.count, 0);
    EXPECT_TRUE(untouched(found.logs[0]));
}

TEST_F(VideoLossTest, ALaterFailureKeepsWhatWasFound) {
    setLog(entriesFor("Channel:1", 150));
    QXSIM_FailCall("QXNETSDK_QueryDeviceLog", 2, 0x80000068);
    const Result found = query(0);
    EXPECT_EQ(found.result, SDK_OK);
    EXPECT_EQ(found.count, 61);
    EXPECT_TRUE(untouched(found.logs[61]));
}

TEST_F(VideoLossTest, AnOverReportingDeviceIsReadNoFurtherThanTheBuffer) {
    setLog(entriesFor("Channel:1", 61));
    ASSERT_TRUE(QXSIM_SetLogOverReport(device, 9));
    const Result found = query(0);
    EXPECT_EQ(found.result, SDK_OK);
    EXPECT_EQ(found.count, 61);
    // 70 counted as a full page of 61: the next one is asked for, and its 9 counted entries
    // are slots the device left empty, not the previous page's entries again.
    EXPECT_EQ(indexRanges().size(), 2u);
}

TEST_F(VideoLossTest, ADeviceThatAlwaysAnswersAFullPageIsAskedAtMost1024Times) {
    setLog(entriesFor("Channel:2", 61));  // never the channel asked for
    ASSERT_TRUE(QXSIM_SetLogIgnoresIndexes(device, 1));
    QXSIM_JournalClear();
    const Result found = query(0);
    EXPECT_EQ(found.result, SDK_OK);
    EXPECT_EQ(found.count, 0);
    const auto ranges = indexRanges();
    ASSERT_EQ(ranges.size(), static_cast<size_t>(logs::kMaxVideoLossPages));
    EXPECT_EQ(ranges.back(), (std::pair<uint32_t, uint32_t>{1023 * 61, 1024 * 61 - 1}));
}

TEST_F(VideoLossTest, AChannelTextIsReadNoFurtherThanItsEntry) {
    // The last entry of a full page has a text filling all of its field, without a NUL.
    std::vector<QXSIM_LOG_ENTRY> entries = entriesFor("Channel:1", 61);
    QXSIM_LOG_ENTRY last = entries.back();
    std::memset(last.text, ' ', sizeof last.text);
    std::memcpy(last.text, "<Channel:1>", 11);
    entries.back() = last;
    entries.push_back(videoEntry(kLost, "Channel:1"));
    setLog(entries);
    const Result found = query(0);
    EXPECT_EQ(found.count, 62);
    // A number running to the end of the field names no channel.
    std::memset(last.text, '1', sizeof last.text);
    last.text[0] = '<';
    setLog({last});
    EXPECT_EQ(query(0).count, 0);
}

TEST_F(VideoLossTest, NullPointersAreRefusedBeforeTheDevice) {
    SDK_VIDEO_LOSS_LOG logs[2];
    int32_t count = kUntouchedCount;
    struct NullCase {
        const char* name;
        const SDK_TIME* start;
        const SDK_TIME* end;
        SDK_VIDEO_LOSS_LOG* logs;
        int32_t* count;
    };
    const NullCase cases[] = {
        {"entries", &start, &end, nullptr, &count},
        {"count", &start, &end, logs, nullptr},
        {"start", nullptr, &end, logs, &count},
        {"end", &start, nullptr, logs, &count},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SDK_QueryChannelVideoLostLogs(login, 0, c.start, c.end, c.logs, 2, c.count),
                  SDK_E_INVALID_ARGUMENT);
        EXPECT_EQ(count, kUntouchedCount);
    }
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QueryDeviceLog"), 0);
}

TEST_F(VideoLossTest, EntriesOutsideTheRangeAreNotAskedFor) {
    setLog({videoEntry(kLost, "Channel:1", {2024, 5, 16, 23, 59, 59}),
            videoEntry(kLost, "Channel:1", {2024, 5, 17, 0, 0, 0}),
            videoEntry(kBack, "Channel:1", {2024, 5, 17, 23, 59, 59}),
            videoEntry(kBack, "Channel:1", {2024, 5, 18, 0, 0, 0})});
    const Result found = query(0);
    ASSERT_EQ(found.count, 2);
    expectTime(found.logs[0], {2024, 5, 17, 0, 0, 0}, 1);
    expectTime(found.logs[1], {2024, 5, 17, 23, 59, 59}, 0);
}

}  // namespace
}  // namespace keldan::test
