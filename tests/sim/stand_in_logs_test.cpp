// The stand-in device library's device logs, called directly as the adapter calls them: the
// log a device starts with, log queries paging through it, and queries by kind, time and index.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qxsim.h"
#include "stand_in_fixture.h"

namespace keldan::test {
namespace {

// Fixture with a logged-in camera and one helper for either way of reading its log: startQuery and
// page walk through it with a query handle, byKind asks for one kind by time and index. Both
// reading helpers turn a failed call into -1, so that an empty answer, 0, stays distinct from a
// refusal.
class StandInLogsTest : public StandInTest {
  protected:
    void SetUp() override {
        startLibrary("10.31.0.1");
        loginCamera();
    }
    // Request and reply are the same type with nothing but the size set; the handle returned is
    // what page and QXNETSDK_StopQueryLog take.
    int64_t startQuery() {
        const LogQueryStart request{sizeof request};
        LogQueryStart reply{sizeof reply};
        return QXNETSDK_StartQueryLog(login, &request, &reply, 1000);
    }
    // A page of up to `wanted` entries; the count the device reported, -1 on failure.
    static int32_t page(int64_t query, uint32_t wanted, std::vector<DeviceLogEntry>& slots) {
        // The slots are replaced for each page, so entries left from an earlier page cannot
        // satisfy a check.
        slots.assign(wanted, DeviceLogEntry{});
        for (DeviceLogEntry& slot : slots) {
            // A slot needs its own size and that of its nested detail;
            // SlotsWithoutTheirSizesAreRefused leaves them out and gets a parameter error.
            slot.size = sizeof slot;
            slot.detail.size = sizeof slot.detail;
        }
        const LogPageRequest request{sizeof request, wanted};
        LogPageReply reply{sizeof reply, wanted, slots.data(), 0, 0};
        if (!QXNETSDK_QueryNextLog(query, &request, &reply, 1000)) return -1;
        // This is the count as the device reports it, which can exceed the number of slots: with
        // over-reporting set to 3, a page of 4 answers 7. It must not be used as an index limit
        // for `slots`.
        return static_cast<int32_t>(reply.returned);
    }
    // Entries of the video kind in the range and index window; the count, -1 on failure.
    int32_t byKind(const QXNETSDK_TIME& start, const QXNETSDK_TIME& end, uint32_t first,
                   uint32_t last, std::vector<VideoLossLogEntry>& entries) {
        // The vector has a fixed length whatever the index window is, because the call below
        // states a fixed buffer size.
        entries.assign(QXNETSDK_LOG_KIND_ENTRIES, VideoLossLogEntry{});
        VideoLossLogQuery query{};
        query.kind = QXNETSDK_LOG_KIND_VIDEO;
        query.start = start;
        query.end = end;
        query.first = first;
        query.last = last;
        query.one60 = 1;
        // Starting from -2 tells a successful call that wrote no count apart from both a failure,
        // -1, and an empty answer, 0.
        int32_t returned = -2;
        if (!QXNETSDK_QueryDeviceLog(login, &query, entries.data(), QXNETSDK_LOG_KIND_BUFFER_SIZE,
                                     &returned, 3000))
            return -1;
        return returned;
    }
    static constexpr QXNETSDK_TIME kDayStart{2024, 5, 17, 0, 0, 0};
    static constexpr QXNETSDK_TIME kDayEnd{2024, 5, 17, 23, 59, 59};
};

TEST_F(StandInLogsTest, ADeviceStartsWithALogOfItsOwn) {
    // Sixteen entries have the indexes 0 to 15, so asking for entry 16 below must fail.
    ASSERT_EQ(QXSIM_DeviceLogSize(device), 16);
    QXSIM_LOG_ENTRY entry;
    ASSERT_TRUE(QXSIM_DeviceLogEntry(device, 2, &entry));
    EXPECT_EQ(entry.kind, QXNETSDK_LOG_KIND_VIDEO);
    EXPECT_EQ(entry.type, QXNETSDK_LOG_VIDEO_LOST);
    EXPECT_STREQ(entry.text, "Video signal lost <Channel:1>");
    EXPECT_EQ(entry.time.hour, 8u);
    EXPECT_EQ(entry.time.minute, 12u);
    EXPECT_FALSE(QXSIM_DeviceLogEntry(device, 16, &entry));
}

TEST_F(StandInLogsTest, TimesArePackedWithTheYearSince2000) {
    // Seconds and minutes take 6 bits each, hours and days 5 each, the month 4, and the year sits
    // above them from bit 26. 2024 is therefore packed as 24, and later times give larger numbers.
    const QXNETSDK_TIME time{2024, 5, 17, 13, 45, 30};
    EXPECT_EQ(QXSIM_PackLogTime(&time),
              (24u << 26) | (5u << 22) | (17u << 17) | (13u << 12) | (45u << 6) | 30u);
}

TEST_F(StandInLogsTest, AQueryHandsOutTheLogPageByPage) {
    const int64_t query = startQuery();
    ASSERT_GT(query, 0);
    EXPECT_EQ(QXSIM_OpenLogQueries(device), 1);
    std::vector<DeviceLogEntry> slots;
    // The query keeps its place between pages: of the 16 entries, pages of 10 hand out 10, then 6,
    // then 0. An empty page is a success and marks the end.
    EXPECT_EQ(page(query, 10, slots), 10);
    QXSIM_LOG_ENTRY first;
    ASSERT_TRUE(QXSIM_DeviceLogEntry(device, 0, &first));
    // In a slot the first value is the entry's type and the second its time in packed form.
    EXPECT_EQ(slots[0].values[0], first.type);
    EXPECT_EQ(slots[0].values[1], QXSIM_PackLogTime(&first.time));
    EXPECT_STREQ(slots[0].title, first.title);
    EXPECT_EQ(page(query, 10, slots), 6);
    EXPECT_EQ(page(query, 10, slots), 0);
    ASSERT_TRUE(QXNETSDK_StopQueryLog(query));
    EXPECT_EQ(QXSIM_OpenLogQueries(device), 0);
    EXPECT_EQ(page(query, 10, slots), -1);
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
}

TEST_F(StandInLogsTest, SlotsWithoutTheirSizesAreRefused) {
    const int64_t query = startQuery();
    // These slots are value-initialised, so their sizes are 0. The full 16 entries handed out
    // afterwards show that the refused page did not move the query on.
    std::vector<DeviceLogEntry> slots(2);
    const LogPageRequest request{sizeof request, 2};
    LogPageReply reply{sizeof reply, 2, slots.data(), 0, 0};
    EXPECT_FALSE(QXNETSDK_QueryNextLog(query, &request, &reply, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    EXPECT_EQ(page(query, 16, slots), 16);  // the refused page handed nothing out
}

TEST_F(StandInLogsTest, AQueryEndsWithItsLogin) {
    const int64_t query = startQuery();
    // The query is not stopped here: logging out closes it, so its handle is refused and the
    // device counts no open queries.
    ASSERT_TRUE(QXNETSDK_Logout(login));
    std::vector<DeviceLogEntry> slots;
    EXPECT_EQ(page(query, 4, slots), -1);
    EXPECT_EQ(QXSIM_OpenLogQueries(device), 0);
}

TEST_F(StandInLogsTest, KindQueriesFindTheEntriesInTheRangeByIndex) {
    std::vector<VideoLossLogEntry> entries;
    // Seven video entries in the device's own log.
    EXPECT_EQ(byKind(kDayStart, kDayEnd, 0, 60, entries), 7);
    EXPECT_EQ(entries[0].type, QXNETSDK_LOG_VIDEO_LOST);
    EXPECT_STREQ(entries[0].text, "Video signal lost <Channel:1>");
    // Indexes count the matching entries from 0 and both ends are included: of seven, 5 to 60
    // leaves the entries 5 and 6, and 2 to 3 gives two.
    EXPECT_EQ(byKind(kDayStart, kDayEnd, 5, 60, entries), 2);
    EXPECT_EQ(byKind(kDayStart, kDayEnd, 2, 3, entries), 2);
    EXPECT_EQ(byKind(kDayStart, kDayEnd, 61, 121, entries), 0);
    // Starting at 08:30 leaves out the two video entries before it, so five of the seven remain.
    EXPECT_EQ(byKind({2024, 5, 17, 8, 30, 0}, kDayEnd, 0, 60, entries), 5);
    EXPECT_EQ(byKind({2024, 5, 18, 0, 0, 0}, {2024, 5, 19, 0, 0, 0}, 0, 60, entries), 0);
}

TEST_F(StandInLogsTest, OverReportingAndIgnoredIndexesAreTheDevicesOddities) {
    std::vector<VideoLossLogEntry> entries;
    ASSERT_TRUE(QXSIM_SetLogOverReport(device, 3));
    // The seven real entries are reported as ten; the surplus is in the count.
    EXPECT_EQ(byKind(kDayStart, kDayEnd, 0, 60, entries), 10);
    std::vector<DeviceLogEntry> slots;
    EXPECT_EQ(page(startQuery(), 4, slots), 7);
    ASSERT_TRUE(QXSIM_SetLogOverReport(device, 0));
    ASSERT_TRUE(QXSIM_SetLogIgnoresIndexes(device, 1));
    // The window 61 to 121 lies beyond the seven entries and gives 0 elsewhere; with the indexes
    // ignored it gives them all again.
    EXPECT_EQ(byKind(kDayStart, kDayEnd, 61, 121, entries), 7);
}

TEST_F(StandInLogsTest, ASetLogReplacesTheDevicesOwn) {
    QXSIM_LOG_ENTRY entry{};
    entry.kind = QXNETSDK_LOG_KIND_VIDEO;
    entry.type = QXNETSDK_LOG_VIDEO_BACK;
    entry.time = {2024, 5, 17, 12, 0, 0};
    std::memset(entry.text, 'x', sizeof entry.text);  // no NUL: the whole field goes
    ASSERT_TRUE(QXSIM_SetDeviceLog(device, &entry, 1));
    EXPECT_EQ(QXSIM_DeviceLogSize(device), 1);
    std::vector<VideoLossLogEntry> entries;
    ASSERT_EQ(byKind(kDayStart, kDayEnd, 0, 60, entries), 1);
    // The text has no terminator, so the comparison goes by the field's size and not by a C
    // string.
    EXPECT_EQ(std::string(entries[0].text, sizeof entries[0].text),
              std::string(sizeof entry.text, 'x'));
    ASSERT_TRUE(QXSIM_SetDeviceLog(device, nullptr, 0));
    EXPECT_EQ(QXSIM_DeviceLogSize(device), 0);
}

TEST_F(StandInLogsTest, KindQueriesTheDeviceRefuses) {
    std::vector<VideoLossLogEntry> entries(QXNETSDK_LOG_KIND_ENTRIES);
    // The common start of the cases: it lacks the flag one60, so the first case uses it as it is
    // and the others set the flag and then spoil one other thing.
    VideoLossLogQuery query{};
    query.kind = QXNETSDK_LOG_KIND_VIDEO;
    query.last = 60;
    int32_t returned = 0;
    struct RefusalCase {
        const char* name;
        VideoLossLogQuery query;
        uint32_t size;
        uint32_t error;
    };
    VideoLossLogQuery withoutFlag = query;
    VideoLossLogQuery reversed = query;
    reversed.one60 = 1;
    reversed.first = 10;
    reversed.last = 9;
    VideoLossLogQuery otherKind = query;
    otherKind.one60 = 1;
    otherKind.kind = 2;
    // The query itself is acceptable here, so the size given for the buffer is what gets refused.
    VideoLossLogQuery fine = query;
    fine.one60 = 1;
    const RefusalCase cases[] = {
        {"without its flag", withoutFlag, QXNETSDK_LOG_KIND_BUFFER_SIZE, QXNETSDK_ERROR_PARAMETER},
        {"reversed indexes", reversed, QXNETSDK_LOG_KIND_BUFFER_SIZE, QXNETSDK_ERROR_PARAMETER},
        {"another kind", otherKind, QXNETSDK_LOG_KIND_BUFFER_SIZE, QXNETSDK_ERROR_NOT_SUPPORTED},
        {"small buffer", fine, 4219, QXNETSDK_ERROR_BUFFER_SMALL},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(
            QXNETSDK_QueryDeviceLog(login, &c.query, entries.data(), c.size, &returned, 3000));
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
    }
}

}  // namespace
}  // namespace keldan::test
