// Record search: files, kinds and identifiers, the month's status, the earliest recordings and
// the tags of a recording.
#include <cinttypes>
#include <cstring>

#include "media_fixture.h"

namespace keldan::test {
namespace {

// Fills the simulated device with recordings and checks how queries convert between the library's
// records and the host's. The helpers build files whose fields depend on the hour, so an expected
// value can be worked out from a file's position. Several tests fill the host's buffers with 0xEE
// first, to show which bytes a call leaves alone. The later fixture does the same for the tags of
// one recording, which are reached through a frame search on the file's reference.
class RecordSearchTest : public MediaTest {
  protected:
    // One file per hour, from hh:00:00 to hh:59:59. The hour also goes into size and cluster: hour
    // 19 gives 1019 and 119.
    QXNETSDK_RECORD_FILE file(uint32_t channel, uint32_t hour, uint8_t kind = 1) const {
        QXNETSDK_RECORD_FILE record{};
        record.channel = channel;
        std::snprintf(record.fileName, sizeof record.fileName, "ch%02u_%02u.rec", channel, hour);
        record.fileSize = 1000 + hour;
        record.start = QXNETSDK_TIME{2026, 1, 10, hour, 0, 0};
        record.end = QXNETSDK_TIME{2026, 1, 10, hour, 59, 59};
        record.disk = 1;
        record.cluster = 100 + hour;
        record.kind = kind;
        return record;
    }

    // Must return void, because a failing ASSERT_TRUE leaves the function with a plain return.
    // That ends this helper, not the calling test.
    void setFiles(uint32_t channel, uint32_t count) {
        std::vector<QXNETSDK_RECORD_FILE> files;
        // The remainder keeps the hour valid for counts above 24; such files repeat earlier hours.
        for (uint32_t hour = 0; hour < count; ++hour)
            files.push_back(file(channel, hour % 24));
        ASSERT_TRUE(
            QXSIM_SetRecordings(device, static_cast<int32_t>(channel), files.data(), count));
    }

    // Asks for the whole of 10 January on channel 1, so each file made by file() for that channel
    // lies in the range. Tests vary the capacity, the output pointers and the three selectors.
    int64_t query(int64_t capacity, SDK_RECORD_FILE_INFO* files, int64_t* count,
                  int32_t recordType = 0, int64_t streamType = 0, uint64_t type4 = 0) {
        const SDK_TIME start = sdkTime(2026, 1, 10, 0, 0, 0);
        const SDK_TIME end = sdkTime(2026, 1, 10, 23, 59, 59);
        return SDK_QueryRecordFile(login, 1, streamType, recordType, &start, &end, capacity, files,
                                   count, 3000, 0, type4, nullptr);
    }
};

TEST_F(RecordSearchTest, DeviceReportingMoreThanTheCapacityFillsTheCapacity) {
    setFiles(1, 20);
    // The device claims 50 files but holds 20, and the host has room for 20. The reported number
    // must not decide how many records are copied.
    QXSIM_SetReportedRecordCount(device, 50);
    // One element more than the stated capacity, filled with a pattern, shows a write past the
    // end.
    std::vector<SDK_RECORD_FILE_INFO> files(21);
    std::memset(files.data(), 0xEE, files.size() * sizeof files[0]);
    int64_t count = -1;

    ASSERT_EQ(query(20, files.data(), &count), SDK_OK);

    EXPECT_EQ(count, 20);
    EXPECT_EQ(files[19].size, 520);
    EXPECT_EQ(files[19].channel, 1);
    EXPECT_EQ(files[20].size, static_cast<int64_t>(0xEEEEEEEEEEEEEEEE));  // beyond: untouched
    const QXSIM_CALL call = lastCall("QXNETSDK_QueryRecordFile");
    EXPECT_EQ(call.args[1], 1);         // channel
    // The library gets a buffer for the capacity asked for: 20 records of 196 bytes, 3920 bytes.
    EXPECT_EQ(call.args[3], 20 * 196);  // the buffer's size
}

TEST_F(RecordSearchTest, NegativeCountFromTheDeviceGivesNoFiles) {
    setFiles(1, 3);
    QXSIM_SetReportedRecordCount(device, -5);
    std::vector<SDK_RECORD_FILE_INFO> files(4);
    std::memset(files.data(), 0xEE, files.size() * sizeof files[0]);
    int64_t count = -1;
    // A count of -5 is treated as no files: the call succeeds, sets the count to 0 and writes no
    // record.
    ASSERT_EQ(query(4, files.data(), &count), SDK_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(files[0].size, static_cast<int64_t>(0xEEEEEEEEEEEEEEEE));
}

TEST_F(RecordSearchTest, ArgumentsAndFailures) {
    SDK_RECORD_FILE_INFO files[2];
    int64_t count = 42;
    // Bad arguments are rejected before the library is called and leave the host's count as it
    // was.
    EXPECT_EQ(query(0, files, &count), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(count, 42);  // untouched
    EXPECT_EQ(query(2, nullptr, &count), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(query(2, files, nullptr), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QueryRecordFile"), 0);
    QXSIM_FailCall("QXNETSDK_QueryRecordFile", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(query(2, files, &count), SDK_E_DEVICE_QUERY);
    // Unlike a rejected argument, a failed device query does reset the count.
    EXPECT_EQ(count, 0);
}

// One value as the host sees it and as the library sees it. Query arguments are converted from
// host to library, record kinds the other way.
struct MappingCase {
    int64_t host;
    uint32_t library;
};

TEST_F(RecordSearchTest, RecordTypesAndStreamSelectorsAsTheLibrarySeesThem) {
    setFiles(1, 1);
    SDK_RECORD_FILE_INFO files[1];
    int64_t count;
    // 64 becomes 9, and a type without a counterpart, here 5, falls back to 0.
    for (const MappingCase& type : {MappingCase{0, 0}, MappingCase{1, 1}, MappingCase{2, 2},
                                    MappingCase{3, 3}, MappingCase{64, 9}, MappingCase{5, 0}}) {
        ASSERT_EQ(query(1, files, &count, static_cast<int32_t>(type.host)), SDK_OK);
        EXPECT_EQ(lastCall("QXNETSDK_QueryRecordFile").args[2], type.library) << type.host;
    }
    // Record type 2 alone would be sent as 2; with the flag set, the library gets 4 instead.
    ASSERT_EQ(query(1, files, &count, 2, 0, 1), SDK_OK);  // the manual-record flag wins
    EXPECT_EQ(lastCall("QXNETSDK_QueryRecordFile").args[2], 4);
    // The stream selector travels as a device mode, not as a query argument, and is shifted by
    // one: 0 becomes 1 and 2 becomes 3. The unknown 9 is treated like 0.
    for (const MappingCase& stream :
         {MappingCase{0, 1}, MappingCase{1, 2}, MappingCase{2, 3}, MappingCase{9, 1}}) {
        ASSERT_EQ(query(1, files, &count, 0, stream.host), SDK_OK);
        EXPECT_EQ(lastCall("QXNETSDK_SetDeviceMode").args[1], QXNETSDK_MODE_STREAM);
        EXPECT_EQ(lastRecord<uint32_t>("QXNETSDK_SetDeviceMode"), stream.library) << stream.host;
    }
}

TEST_F(RecordSearchTest, RecordKindsAsTheHostSeesThem) {
    // Library kind 4 becomes 64 for the host, while 0, 3 and 9, which have no match, become 4. The
    // host's 4 therefore does not stand for the library's 4.
    const MappingCase kinds[] = {{1, 1}, {2, 2}, {64, 4}, {4, 0}, {4, 3}, {4, 9}};
    std::vector<QXNETSDK_RECORD_FILE> records;
    for (const MappingCase& kind : kinds) {
        // The number of records so far serves as the hour, giving each file its own start and
        // keeping the order of the table.
        records.push_back(file(1, static_cast<uint32_t>(records.size()), kind.library));
    }
    ASSERT_TRUE(QXSIM_SetRecordings(device, 1, records.data(), 6));
    SDK_RECORD_FILE_INFO files[6];
    int64_t count;
    ASSERT_EQ(query(6, files, &count), SDK_OK);
    ASSERT_EQ(count, 6);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(files[i].kind, kinds[i].host) << i;
}

TEST_F(RecordSearchTest, FileFieldsAndIdentifierText) {
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // The record names channel 3 but is stored under channel 1, which shows that the host's
    // channel comes from the record and not from the query.
    QXNETSDK_RECORD_FILE record = file(3, 3);
    record.disk = 1;
    record.cluster = 5000;
    record.fileSize = 1024;
    record.start = QXNETSDK_TIME{2024, 1, 2, 3, 4, 5};
    record.end = QXNETSDK_TIME{2024, 1, 2, 3, 14, 5};
    record.locked = 1;
    record.tagged = 2;
    record.streamType = 3;
    // A copy that differs in its times alone, so the two identifiers differ in nothing but the
    // last two numbers.
    QXNETSDK_RECORD_FILE summer = record;  // daylight saving time
    summer.start = QXNETSDK_TIME{2024, 7, 1, 12, 0, 0};
    summer.end = QXNETSDK_TIME{2024, 7, 1, 13, 0, 0};
    const QXNETSDK_RECORD_FILE both[] = {record, summer};
    ASSERT_TRUE(QXSIM_SetRecordings(device, 1, both, 2));
    SDK_RECORD_FILE_INFO files[2];
    int64_t count;
    const SDK_TIME start = sdkTime(2024, 1, 1, 0, 0, 0);
    const SDK_TIME end = sdkTime(2024, 12, 31, 0, 0, 0);
    ASSERT_EQ(SDK_QueryRecordFile(login, 1, 0, 0, &start, &end, 2, files, &count, 3000, 0, 0, ""),
              SDK_OK);
    ASSERT_EQ(count, 2);

    // 2024-01-02 03:04:05 CET is 02:04:05 UTC; 2024-07-01 12:00 CEST is 10:00 UTC.
    EXPECT_STREQ(files[0].fileId, "3-1-5000-1024-1704161045-1704161645");
    EXPECT_STREQ(files[1].fileId, "3-1-5000-1024-1719828000-1719831600");
    EXPECT_EQ(files[0].channel, 3);
    EXPECT_EQ(files[0].fileSize, 1024);
    EXPECT_EQ(files[0].start.size, 56);
    EXPECT_EQ(files[0].start.minute, 4);
    EXPECT_EQ(files[0].end.minute, 14);
    EXPECT_EQ(files[0].disk, 1);
    EXPECT_EQ(files[0].cluster, 5000);
    EXPECT_EQ(files[0].locked, 1);
    EXPECT_EQ(files[0].tagged, 2);
    // The library's single stream type fills both host fields.
    EXPECT_EQ(files[0].streamType, 3u);
    EXPECT_EQ(files[0].streamType2, 3);
}

TEST_F(RecordSearchTest, MonthStatus) {
    setFiles(1, 2);
    const SDK_TIME month = sdkTime(2026, 1, 1, 0, 0, 0);
    // One byte more than the call may write, so that the last one can act as a guard.
    uint8_t status[33];
    std::memset(status, 0xEE, sizeof status);
    ASSERT_EQ(SDK_QueryRecordStatus(login, 1, 0, &month, nullptr, status, 2000), SDK_OK);
    // The status is indexed by day of the month: the recordings made by file() lie on the 10th, so
    // entry 10 is set and entry 11 is clear.
    EXPECT_EQ(status[10], 1);
    EXPECT_EQ(status[11], 0);
    EXPECT_EQ(status[32], 0xEE);  // 32 bytes, no more

    QXSIM_FailCall("QXNETSDK_QueryRecordStatus", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_QueryRecordStatus(login, 1, 0, &month, nullptr, status, 2000), SDK_FAILED);
    // After a failed query the library's error is fetched, though the host is told no more than
    // SDK_FAILED.
    EXPECT_EQ(lastCall("QXNETSDK_GetLastError").result, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_QueryRecordStatus(login, 1, 0, nullptr, nullptr, status, 2000), SDK_FAILED);
    EXPECT_EQ(SDK_QueryRecordStatus(login, 1, 0, &month, nullptr, nullptr, 2000), SDK_FAILED);
}

TEST_F(RecordSearchTest, EarliestRecordingsPerChannel) {
    const QXNETSDK_RECORD_FILE first = file(1, 5);
    ASSERT_TRUE(QXSIM_SetRecordings(device, 1, &first, 1));
    SDK_TIME times[2];
    std::memset(times, 0, sizeof times);
    times[1].size = 7;

    ASSERT_EQ(SDK_GetFurthestRecordTime(login, times, 2), SDK_OK);

    // The array is indexed by channel, so the recording of channel 1 appears in the second
    // element, not the first.
    EXPECT_EQ(times[1].year, 2026);
    EXPECT_EQ(times[1].hour, 5);
    // The date fields are filled in but the host's size field is not; the 7 set beforehand would
    // reveal a write.
    EXPECT_EQ(times[1].size, 7);  // left as it was
    const auto request = lastRecord<QXNETSDK_FURTHEST_QUERY>("QXNETSDK_QueryFurthestRecordTime");
    // The buffer offered to the library grows with the number of channels: 48 bytes for two.
    EXPECT_EQ(request.bufferSize, 48u);
    EXPECT_EQ(lastCall("QXNETSDK_QueryFurthestRecordTime").args[2], 3000);
}

TEST_F(RecordSearchTest, EarliestRecordingsArgumentsAndFailure) {
    SDK_TIME times[1];
    // Counts from 1 to 1024 are accepted; 0 and 1025 are the nearest values outside.
    EXPECT_EQ(SDK_GetFurthestRecordTime(login, times, 0), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_GetFurthestRecordTime(login, times, 1025), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_GetFurthestRecordTime(login, nullptr, 1), SDK_E_INVALID_ARGUMENT);
    QXSIM_FailCall("QXNETSDK_QueryFurthestRecordTime", 1, QXNETSDK_ERROR_TIMEOUT);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(SDK_GetFurthestRecordTime(login, times, 1), SDK_FAILED);
    // The failure path prints the error text to standard output. The comparison is exact, so even
    // an added line break would fail it. Reading the text also ends the capture.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "80000068");
}

class RecordTagsTest : public MediaTest {
  protected:
    static constexpr uint64_t kFile = 0x1122334455667788;

    // The entry starts zeroed, so copying at most size - 1 characters leaves name and owner with a
    // NUL. The note is filled to its last byte and has none, to test the conversion to the
    // library's text.
    static SDK_RECORD_TAG tag(const char* name) {
        SDK_RECORD_TAG entry{};
        entry.time = sdkTime(2026, 1, 10, 8, 30, 0);
        std::strncpy(entry.name, name, sizeof entry.name - 1);
        std::memset(entry.note, 'N', sizeof entry.note);  // fills its field
        std::strncpy(entry.owner, "operator", sizeof entry.owner - 1);
        return entry;
    }
};

TEST_F(RecordTagsTest, SetTagsSendsThemAsLibraryTags) {
    const SDK_RECORD_TAG tags[] = {tag("door"), tag("gate")};
    const SDK_RECORD_TAG_LIST list{2, tags};

    ASSERT_EQ(SDK_FileStreamSetTags(login, kFile, &list), SDK_OK);

    std::vector<uint8_t> search;
    // Tags are set through a frame search opened for the file. The journal's copy of that search
    // shows the file reference as eight bytes at offset 456.
    lastCall("QXNETSDK_FindFrameInfo", &search);
    ASSERT_EQ(search.size(), 468u);
    uint64_t reference;
    std::memcpy(&reference, search.data() + 456, sizeof reference);
    EXPECT_EQ(reference, kFile);
    // The search handle is released once the tags have been sent.
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_FindFrameInfoClose"), 1);
    // Room for four, so a wrongly added third tag would show in the count.
    QXNETSDK_TAG stored[4];
    ASSERT_EQ(QXSIM_GetTags(device, kFile, stored, 4), 2u);
    EXPECT_STREQ(stored[1].name, "gate");
    EXPECT_EQ(stored[0].time.minute, 30u);
    // A text that fills its field is cut to leave room for its NUL.
    EXPECT_EQ(std::string(stored[0].note), std::string(31, 'N'));
    EXPECT_STREQ(stored[0].owner, "operator");
}

TEST_F(RecordTagsTest, GetTagsIsBoundedByTheCapacity) {
    QXNETSDK_TAG stored[3] = {};
    // The index goes into id, name and second, so an entry copied from the wrong tag would be
    // noticed.
    for (int i = 0; i < 3; ++i) {
        stored[i].size = sizeof stored[i];
        stored[i].time = QXNETSDK_TIME{2026, 1, 10, 9, 0, static_cast<uint32_t>(i)};
        stored[i].channel = 2;
        stored[i].id = 10 + i;
        std::snprintf(stored[i].name, sizeof stored[i].name, "tag-%d", i);
        stored[i].start = QXNETSDK_TIME{2026, 1, 10, 8, 0, 0};
        stored[i].end = QXNETSDK_TIME{2026, 1, 10, 10, 0, 0};
        stored[i].kind = 5;
        std::strcpy(stored[i].note, "note");
        std::strcpy(stored[i].owner, "owner");
    }
    ASSERT_TRUE(QXSIM_SetTags(device, kFile, stored, 3));
    SDK_RECORD_TAG_ENTRY entries[2];
    std::memset(entries, 0xEE, sizeof entries);
    // Three tags are stored but there is room for two, so the third must be dropped and the
    // returned count must be 2.
    SDK_RECORD_TAG_QUERY query{2, 0, entries};

    ASSERT_EQ(SDK_FileStreamGetTags(login, kFile, &query), SDK_OK);

    EXPECT_EQ(query.returned, 2);
    EXPECT_EQ(entries[1].time.second, 1);
    EXPECT_EQ(entries[1].channel, 2);
    EXPECT_EQ(entries[1].id, 11);
    EXPECT_STREQ(entries[1].name, "tag-1");
    EXPECT_EQ(entries[1].start.hour, 8);
    EXPECT_EQ(entries[1].end.hour, 10);
    EXPECT_EQ(entries[1].kind, 5u);
    EXPECT_STREQ(entries[1].note, "note");
    EXPECT_STREQ(entries[1].owner, "owner");
    // The nested times are filled field by field; their size keeps the pattern, so the host must
    // not rely on it.
    EXPECT_EQ(entries[1].start.size, static_cast<int64_t>(0xEEEEEEEEEEEEEEEE));  // not written
}

TEST_F(RecordTagsTest, DeviceHoldingTheLargestTagIdStillTakesNewTags) {
    // A device that already numbered a tag with the largest id gives new tags that id again.
    QXNETSDK_TAG last{};
    last.size = sizeof last;
    last.id = INT32_MAX;
    ASSERT_TRUE(QXSIM_SetTags(device, kFile, &last, 1));
    const SDK_RECORD_TAG tags[] = {tag("door"), tag("gate")};
    const SDK_RECORD_TAG_LIST list{2, tags};

    ASSERT_EQ(SDK_FileStreamSetTags(login, kFile, &list), SDK_OK);

    QXNETSDK_TAG stored[4];
    ASSERT_EQ(QXSIM_GetTags(device, kFile, stored, 4), 3u);
    EXPECT_EQ(stored[1].id, INT32_MAX);
    EXPECT_EQ(stored[2].id, INT32_MAX);
    EXPECT_STREQ(stored[2].name, "gate");
}

TEST_F(RecordTagsTest, CountsBelowOneAndFailedSearches) {
    SDK_RECORD_TAG_ENTRY entries[1];
    SDK_RECORD_TAG_QUERY none{0, 0, entries};
    EXPECT_EQ(SDK_FileStreamGetTags(login, kFile, &none), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_FileStreamGetTags(login, kFile, nullptr), SDK_E_INVALID_ARGUMENT);
    const SDK_RECORD_TAG tags[] = {tag("door")};
    const SDK_RECORD_TAG_LIST empty{0, tags};
    // An empty list gives plain SDK_FAILED when setting tags, whereas reading and clearing report
    // an invalid argument.
    EXPECT_EQ(SDK_FileStreamSetTags(login, kFile, &empty), SDK_FAILED);
    EXPECT_EQ(SDK_FileStreamClearTags(login, kFile, &empty, 1000), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(SDK_FileStreamClearTags(login, kFile, nullptr, 1000), SDK_E_INVALID_ARGUMENT);
    // None of the rejected calls got as far as opening a search.
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_FindFrameInfo"), 0);

    QXSIM_FailCall("QXNETSDK_FindFrameInfo", 1, QXNETSDK_ERROR_NOT_FOUND);
    const SDK_RECORD_TAG_LIST one{1, tags};
    EXPECT_EQ(SDK_FileStreamSetTags(login, kFile, &one), SDK_FAILED);
    // Without a search handle there is nothing to attach tags to, so the set call must not be
    // made.
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_FileStreamSetTags"), 0);
}

TEST_F(RecordTagsTest, ClearRemovesTheNamedTags) {
    const SDK_RECORD_TAG tags[] = {tag("door"), tag("gate")};
    const SDK_RECORD_TAG_LIST both{2, tags};
    ASSERT_EQ(SDK_FileStreamSetTags(login, kFile, &both), SDK_OK);
    // The list shares the array but has a count of 1, so it names "door" alone and "gate" must
    // survive.
    const SDK_RECORD_TAG_LIST door{1, tags};
    ASSERT_EQ(SDK_FileStreamClearTags(login, kFile, &door, 1500), SDK_OK);
    QXNETSDK_TAG stored[4];
    ASSERT_EQ(QXSIM_GetTags(device, kFile, stored, 4), 1u);
    EXPECT_STREQ(stored[0].name, "gate");
    // The host's wait time is passed on to the library unchanged.
    EXPECT_EQ(lastCall("QXNETSDK_FileStreamClearTags").args[2], 1500);
}

}  // namespace
}  // namespace keldan::test
