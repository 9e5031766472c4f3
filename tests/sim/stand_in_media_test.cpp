// The stand-in device library's media, called directly as the adapter calls it: live streams,
// record search, playback, downloads and talk, on the threads the stand-in runs them on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "adapter_fixture.h"
#include "collector.h"
#include "qxsim.h"
#include "stand_in_fixture.h"

namespace keldan::test {
namespace {

// What one callback of the stand-in handed over.
struct Delivery {
    // The live stream, job or talk that made the callback, as the library numbered it.
    int64_t handle = 0;
    uint32_t type = 0;  // data type, or talk flag
    std::vector<uint8_t> bytes;
    // Filled by the position callbacks; a data delivery leaves both counts at 0.
    uint32_t total = 0;
    uint32_t done = 0;
    std::thread::id thread;
};

// The user value of a callback is the recorder's address.
class Recorder : public Collector<Delivery> {
  public:
    // The library hands this number back unchanged to the callbacks, so the recorder must stay at
    // its address and outlive the stream, job or talk it is registered with.
    uint64_t user() { return reinterpret_cast<uint64_t>(this); }
    // The reverse of user(). It cannot check the number, so a callback that uses it has to be
    // registered with a recorder's user() value.
    static Recorder& of(uint64_t user) { return *reinterpret_cast<Recorder*>(user); }
};

// Copies the block, because the callback's pointer belongs to the library and the tests look at
// the bytes long after the callback has returned. Live, job and talk callbacks share it.
Delivery dataDelivery(int64_t handle, uint32_t type, const uint8_t* data, uint32_t length) {
    Delivery delivery;
    delivery.handle = handle;
    delivery.type = type;
    delivery.bytes.assign(data, data + length);
    return delivery;
}

void onLiveData(int64_t live, uint32_t type, const uint8_t* data, uint32_t length, uint64_t user) {
    Recorder::of(user).add(dataDelivery(live, type, data, length));
}

// Copies the four bytes instead of casting the pointer, so the offset need not be aligned. The
// caller has to make sure that offset + 4 lies within the vector; nothing is checked here.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Base of the media tests: a camera whose live streams send nothing by themselves, so a test
// decides through QXSIM_PushLiveData which blocks arrive and when.
class StandInMediaTest : public StandInTest {
  protected:
    void SetUp() override {
        startLibrary("10.7.0.1");
        // The leading 0 switches off sending at a pace of its own. The paced test below uses 1000
        // there and shows the other two at work: blocks of 64 bytes, and another type at every
        // third number.
        const QXSIM_STREAM_SETTINGS manual{0, 64, 3};
        ASSERT_TRUE(QXSIM_SetStreamSettings(device, &manual));
        loginCamera();
    }
};

// ---- Live view ------------------------------------------------------------------------------

TEST_F(StandInMediaTest, PushedLiveBlocksReachTheCallbackOnTheStreamThreadUntilStopped) {
    Recorder recorder;
    const int64_t live = QXNETSDK_RealPlayEx(login, 1, nullptr, 0);
    ASSERT_GT(live, 0);
    EXPECT_FALSE(QXSIM_PushLiveData(live, 0, "x", 1, 1));  // no callback yet
    ASSERT_TRUE(QXNETSDK_SetRealDataCallBack(live, &onLiveData, recorder.user()));
    // Reads back what was registered, so a mix-up of function and user value would show before any
    // block is sent.
    QXNETSDK_REALDATA_CALLBACK registered = nullptr;
    uint64_t user = 0;
    ASSERT_TRUE(QXSIM_LiveDataCallback(live, &registered, &user));
    EXPECT_EQ(registered, &onLiveData);
    EXPECT_EQ(user, recorder.user());

    const uint8_t first[] = {1, 2, 3};
    const uint8_t second[] = {9};
    // The last argument, 1, makes the push wait until the callback has run, so the recorder can be
    // read right after it without a further wait.
    ASSERT_TRUE(QXSIM_PushLiveData(live, 0, first, sizeof first, 1));
    ASSERT_TRUE(QXSIM_PushLiveData(live, 5, second, sizeof second, 1));
    const auto deliveries = recorder.all();
    ASSERT_EQ(deliveries.size(), 2u);  // `wait` returned after each callback
    EXPECT_EQ(deliveries[0].handle, live);
    EXPECT_EQ(deliveries[0].bytes, std::vector<uint8_t>(first, first + 3));
    EXPECT_EQ(deliveries[1].type, 5u);
    EXPECT_NE(deliveries[0].thread, std::this_thread::get_id());
    // Both blocks arrive on one thread, which is not the test's: the callbacks of a stream do not
    // run on the thread that pushes.
    EXPECT_EQ(deliveries[0].thread, deliveries[1].thread);
    EXPECT_EQ(QXSIM_LiveBlocksSent(live), 2);
    EXPECT_EQ(QXSIM_LiveStreamCount(), 1);

    // Stopping ends everything about the handle: pushing is refused, a second stop reports an
    // invalid handle, and the recorder stays at two deliveries.
    ASSERT_TRUE(QXNETSDK_StopRealPlay(live));
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
    EXPECT_FALSE(QXSIM_PushLiveData(live, 0, first, sizeof first, 1));
    EXPECT_FALSE(QXNETSDK_StopRealPlay(live));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    EXPECT_EQ(recorder.all().size(), 2u);
}

TEST_F(StandInMediaTest, PacedStreamSendsNumberedBlocksAndStopsFromItsOwnCallback) {
    // Set before the stream is opened, in place of the manual settings from SetUp.
    const QXSIM_STREAM_SETTINGS paced{1000, 64, 3};
    ASSERT_TRUE(QXSIM_SetStreamSettings(device, &paced));
    Recorder recorder;
    const int64_t live = QXNETSDK_RealPlayEx(login, 2, nullptr, 0);
    ASSERT_GT(live, 0);
    std::promise<bool> stopped;
    // Runs on the stream's thread after the delivery has been recorded, so the sixth block sees a
    // size of 6. The comparison is with exactly 6 because a promise accepts one value and a second
    // would throw.
    recorder.then([&](const Delivery&) {
        if (recorder.all().size() == 6) stopped.set_value(QXNETSDK_StopRealPlay(live));
    });
    // Registered after the hook, since blocks can start arriving as soon as the callback is in
    // place and an early one must not be missed.
    ASSERT_TRUE(QXNETSDK_SetRealDataCallBack(live, &onLiveData, recorder.user()));
    auto stop = stopped.get_future();
    // Sixty seconds is an upper bound for a stream that has stalled; a normal run ends as soon as
    // the sixth block has come.
    ASSERT_EQ(stop.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_TRUE(stop.get());
    QXNETSDK_Cleanup();  // joins the stream's thread, which ended on its own

    const auto blocks = recorder.all();
    ASSERT_EQ(blocks.size(), 6u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(blocks[i].bytes.size(), 64u);
        EXPECT_EQ(std::memcmp(blocks[i].bytes.data(), "QXLV", 4), 0);
        // A block starts with four letters, then its sequence number at offset 4 and the channel
        // at offset 8.
        const uint32_t sequence = u32At(blocks[i].bytes, 4);
        EXPECT_EQ(u32At(blocks[i].bytes, 8), 2u);  // channel
        EXPECT_EQ(blocks[i].type, sequence % 3 == 0 ? 1u : 0u);
        // The first number is not assumed; the test just requires that each later block follows
        // its predecessor without a gap, up to the stop.
        if (i > 0) {
            EXPECT_EQ(sequence, u32At(blocks[i - 1].bytes, 4) + 1);
        }
    }
}

TEST_F(StandInMediaTest, OpensAndClosesMany256Streams) {
    Recorder recorder;
    std::vector<int64_t> streams;
    for (int i = 0; i < 256; ++i) {
        // The remainder spreads the streams over the channels that exist; with four channels,
        // stream 5 goes to channel 1.
        const int64_t live = QXNETSDK_RealPlayEx(login, i % camera.channels, nullptr, 0);
        ASSERT_GT(live, 0);
        ASSERT_TRUE(QXNETSDK_SetRealDataCallBack(live, &onLiveData, recorder.user()));
        streams.push_back(live);
    }
    EXPECT_EQ(QXSIM_LiveStreamCount(), 256);
    for (int64_t live : streams)
        ASSERT_TRUE(QXSIM_PushLiveData(live, 0, "b", 1, 1));
    EXPECT_EQ(recorder.all().size(), 256u);
    // Half of the streams are stopped one by one, which leaves 128 open for QXNETSDK_Cleanup to
    // close.
    for (size_t i = 0; i < streams.size() / 2; ++i)
        ASSERT_TRUE(QXNETSDK_StopRealPlay(streams[i]));
    EXPECT_EQ(QXSIM_LiveStreamCount(), 128);
    ASSERT_TRUE(QXNETSDK_Cleanup());  // closes the rest
    EXPECT_EQ(QXSIM_LiveStreamCount(), 0);
}

TEST_F(StandInMediaTest, LiveCallsRefuseUnknownLoginsChannelsAndStreams) {
    struct Case {
        int64_t login;
        int32_t channel;
        uint32_t error;
    };
    // The camera has channels 0 to 3, so 4 and -1 are not found, while an unknown login is an
    // invalid handle. Opening a stream and asking for a key frame must refuse alike.
    for (const Case& c :
         {Case{login + 999, 0, QXNETSDK_ERROR_INVALID_HANDLE},
          Case{login, 4, QXNETSDK_ERROR_NOT_FOUND}, Case{login, -1, QXNETSDK_ERROR_NOT_FOUND}}) {
        EXPECT_EQ(QXNETSDK_RealPlayEx(c.login, c.channel, nullptr, 0), 0);
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
        EXPECT_FALSE(QXNETSDK_MakeKeyFrame(c.login, c.channel, 0));
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
    }
    EXPECT_FALSE(QXNETSDK_SetRealDataCallBack(12345, &onLiveData, 0));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);

    const int64_t live = QXNETSDK_RealPlayEx(login, 0, nullptr, 1);
    const QXNETSDK_BUFFER_POLICY policy{sizeof(QXNETSDK_BUFFER_POLICY), 1, 2};
    ASSERT_TRUE(QXNETSDK_SetRealplayBufferPolicy(live, &policy, 500));
    const int32_t entry = QXSIM_JournalFind("QXNETSDK_SetRealplayBufferPolicy", 0);
    // The journal holds a copy of the policy record, so the test can check what reached the
    // library and not just that the call was made.
    QXNETSDK_BUFFER_POLICY kept{};
    EXPECT_EQ(QXSIM_JournalRecord(entry, &kept, sizeof kept), sizeof kept);
    EXPECT_EQ(kept.policy, 2u);
}

// ---- Recordings -----------------------------------------------------------------------------

QXNETSDK_TIME at(uint32_t day, uint32_t hour, uint32_t minute = 0, uint32_t second = 0) {
    // Times in these tests share March 2026, so a call names just the day and the time of day:
    // at(2, 9, 30) is 2 March, 09:30:00.
    return QXNETSDK_TIME{2026, 3, day, hour, minute, second};
}

// Compares from the year down to the second, the first difference deciding. Equal times are not
// before one another, so the catalogue check below also rejects files that touch.
bool before(const QXNETSDK_TIME& a, const QXNETSDK_TIME& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

QXNETSDK_RECORD_FILE recordFile(const char* name, uint8_t kind, QXNETSDK_TIME start,
                                QXNETSDK_TIME end) {
    // Zeroed first, so the fields not set here, such as channel, disk and cluster, are 0. The size
    // of 1000 is a small fixed value that a test overrides where it matters.
    QXNETSDK_RECORD_FILE file{};
    std::snprintf(file.fileName, sizeof file.fileName, "%s", name);
    file.kind = kind;
    file.start = start;
    file.end = end;
    file.fileSize = 1000;
    return file;
}

// Reduces files to their names, so that a comparison shows both which files were found and in what
// order.
std::vector<std::string> namesOf(const QXNETSDK_RECORD_FILE* files, size_t count) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i)
        names.emplace_back(files[i].fileName);
    return names;
}

TEST_F(StandInMediaTest, DevicesStartWithThreeDaysOfHourlyRecordings) {
    // Room for more than the 72 files expected, three days of 24 hours, so a surplus would show in
    // the count and not be cut off.
    std::vector<QXNETSDK_RECORD_FILE> files(100);
    ASSERT_EQ(QXSIM_GetRecordings(device, 1, files.data(), 100), 72u);
    files.resize(72);
    // Indexed directly by kind, 1 to 4; entry 0 stays unused.
    bool kinds[5] = {};
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const QXNETSDK_RECORD_FILE& file = files[i];
        EXPECT_EQ(file.channel, 1u);
        // Channels count from 0 in the records but from 1 in the file names, so channel 1 has
        // names starting with "ch02_".
        EXPECT_EQ(std::string(file.fileName).rfind("ch02_", 0), 0u);
        EXPECT_EQ(file.start.minute, 0u);
        EXPECT_EQ(file.end.minute, 59u);
        EXPECT_GE(file.fileSize, 80u << 20);
        EXPECT_LE(file.fileSize, 400u << 20);
        // These two bounds are assertions that end the test, because the kind is used as an index
        // into `kinds` right after them.
        ASSERT_GE(file.kind, 1);
        ASSERT_LE(file.kind, 4);
        kinds[file.kind] = true;
        EXPECT_GE(file.disk, 1u);
        EXPECT_LE(file.disk, 2u);
        if (i > 0) {
            // Clusters rise and no two files overlap in time, so the list is in time order.
            EXPECT_GT(file.cluster, files[i - 1].cluster);
            EXPECT_TRUE(before(files[i - 1].end, file.start));
        }
    }
    EXPECT_TRUE(kinds[1] && kinds[2] && kinds[3] && kinds[4]);
    char expected[32];
    // The name repeats the file's start: the date, the hour, and zeros for the minutes and
    // seconds.
    std::snprintf(expected, sizeof expected, "ch02_%04u%02u%02u_%02u0000.rec", files[5].start.year,
                  files[5].start.month, files[5].start.day, files[5].start.hour);
    EXPECT_STREQ(files[5].fileName, expected);

    std::vector<QXNETSDK_RECORD_FILE> again(72);
    QXSIM_GetRecordings(device, 1, again.data(), 72);
    EXPECT_EQ(std::memcmp(files.data(), again.data(), 72 * sizeof files[0]), 0);  // stable

    // A query over the whole catalogue finds it all, in time order.
    std::vector<QXNETSDK_RECORD_FILE> found(80);
    int32_t count = 0;
    // The range runs from the start of the first file to the end of the last, and the buffer's
    // size is given in bytes, not in files.
    ASSERT_TRUE(QXNETSDK_QueryRecordFile(
        login, 1, 0, &files.front().start, &files.back().end, nullptr, found.data(),
        static_cast<uint32_t>(found.size() * sizeof found[0]), &count, 1000, 0));
    EXPECT_EQ(count, 72);
    EXPECT_EQ(std::memcmp(found.data(), files.data(), 72 * sizeof files[0]), 0);
}

// Adds a small hand-made catalogue on channel 2: four files, one of each kind, with gaps between
// them and one that runs over midnight. Because it is given out of order, the order of an answer
// is the device's doing.
class StandInRecordSearchTest : public StandInMediaTest {
  protected:
    void SetUp() override {
        StandInMediaTest::SetUp();
        // Out of time order on purpose: queries answer in time order.
        const QXNETSDK_RECORD_FILE files[] = {
            recordFile("alarm", 3, at(2, 10), at(2, 10, 59, 59)),
            recordFile("regular", 1, at(1, 23), at(2, 0, 59, 59)),  // over midnight
            recordFile("motion", 2, at(2, 9), at(2, 9, 59, 59)),
            recordFile("manual", 4, at(5, 8), at(5, 8, 30)),
        };
        // Replaces the generated files of channel 2 alone; other channels keep theirs, which the
        // earliest-recording test relies on for channel 0.
        ASSERT_TRUE(QXSIM_SetRecordings(device, 2, files, 4));
    }

    // Runs one search on channel 2 and returns the names written, with the device's own count
    // through `count`. The buffer holds ten files, so `capacity` must not be above 10.
    std::vector<std::string> query(uint32_t type, QXNETSDK_TIME start, QXNETSDK_TIME end,
                                   uint32_t capacity = 10, int32_t* count = nullptr) {
        std::vector<QXNETSDK_RECORD_FILE> buffer(10);
        // An impossible starting value, so a call that succeeds without writing the count does not
        // pass for an empty result.
        int32_t found = -5;
        EXPECT_TRUE(QXNETSDK_QueryRecordFile(login, 2, type, &start, &end, "", buffer.data(),
                                             capacity * sizeof(QXNETSDK_RECORD_FILE), &found, 3000,
                                             1));
        if (count) *count = found;
        // The reported count may be larger than what was written: with a capacity of 2 and a count
        // of 4 or 300, two names are read.
        return namesOf(buffer.data(), std::min<size_t>(capacity, static_cast<size_t>(found)));
    }
};

TEST_F(StandInRecordSearchTest, FindsOverlappingFilesOfTheRecordTypeInTimeOrder) {
    using Names = std::vector<std::string>;
    struct Case {
        uint32_t type;
        QXNETSDK_TIME start, end;
        Names expected;
    };
    // Types 1 to 4 find the kind of the same number, 0 finds all four files, 9 finds kinds 2 and
    // 3, and 7 finds none. A file matches when it overlaps the range, ends included: "regular"
    // ends at 00:59:59 and "motion" starts at 09:00:00, so a range between just these two moments
    // finds both.
    const Case cases[] = {
        {0, at(1, 0), at(31, 0), {"regular", "motion", "alarm", "manual"}},
        {0, at(2, 0, 59, 59), at(2, 9), {"regular", "motion"}},  // touches both ends
        {1, at(1, 0), at(31, 0), {"regular"}},
        {2, at(1, 0), at(31, 0), {"motion"}},
        {9, at(1, 0), at(31, 0), {"motion", "alarm"}},
        {4, at(5, 8, 30), at(6, 0), {"manual"}},
        {0, at(2, 1), at(2, 8, 59, 59), {}},
        {3, at(1, 0), at(2, 10), {"alarm"}},
        {7, at(1, 0), at(31, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " from day " << c.start.day);
        int32_t count = -1;
        // Checks the names together with the count, which agree here because the buffer is large
        // enough for the whole answer.
        EXPECT_EQ(query(c.type, c.start, c.end, 10, &count), c.expected);
        EXPECT_EQ(count, static_cast<int32_t>(c.expected.size()));
    }
}

TEST_F(StandInRecordSearchTest, WritesWhatTheBufferHoldsAndReportsTheCount) {
    int32_t count = 0;
    // Four files match but the buffer holds two: the first two in time order are written and the
    // count still says 4.
    EXPECT_EQ(query(0, at(1, 0), at(31, 0), 2, &count),
              (std::vector<std::string>{"regular", "motion"}));
    EXPECT_EQ(count, 4);
    // Makes the device report a count of its own, whatever it found; -1 below returns it to the
    // real count.
    QXSIM_SetReportedRecordCount(device, 300);
    query(0, at(1, 0), at(31, 0), 2, &count);
    EXPECT_EQ(count, 300);
    QXSIM_SetReportedRecordCount(device, -1);
    query(0, at(1, 0), at(31, 0), 2, &count);
    EXPECT_EQ(count, 4);

    const QXNETSDK_TIME start = at(1, 0), end = at(31, 0);
    QXNETSDK_RECORD_FILE one{};
    // A missing buffer is refused, and so is a missing count pointer in the next call, with the
    // same error.
    EXPECT_FALSE(
        QXNETSDK_QueryRecordFile(login, 2, 0, &start, &end, nullptr, nullptr, 196, &count, 0, 0));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    EXPECT_FALSE(
        QXNETSDK_QueryRecordFile(login, 2, 0, &start, &end, nullptr, &one, 196, nullptr, 0, 0));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);

    // The journal keeps the arguments and the start and end.
    const auto calls = callsOf("QXNETSDK_QueryRecordFile");
    // Three searches through query() and the two refused calls: a refused call is journaled too.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].args[1], 2);        // channel
    // A file record takes 196 bytes, and the first search gave room for two.
    EXPECT_EQ(calls[0].args[3], 2 * 196);  // buffer size
    EXPECT_EQ(calls[0].args[4], 3000);     // wait
    // The start and the end are kept one after the other, two times of 24 bytes.
    EXPECT_EQ(calls[0].recordSize, 48u);
    QXNETSDK_TIME span[2];
    QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_QueryRecordFile", 0), span, sizeof span);
    EXPECT_EQ(span[1].day, 31u);
}

TEST_F(StandInRecordSearchTest, MarksDaysOfTheMonthAndTheEarliestRecordingOfEachChannel) {
    uint8_t status[32];
    // Filled with 7 first, so a 0 found later must have been written by the call.
    std::memset(status, 7, sizeof status);
    const QXNETSDK_TIME month{2026, 3, 1, 0, 0, 0};
    ASSERT_TRUE(QXNETSDK_QueryRecordStatus(login, 2, 0, &month, nullptr, status, 0));
    // The index is the day of the month, so entry 0 stands for no day and stays 0. "regular" runs
    // from 23:00 on day 1 past midnight and marks both day 1 and day 2.
    for (int day = 0; day < 32; ++day)
        EXPECT_EQ(status[day], day == 1 || day == 2 || day == 5) << day;
    // Type 9 covers "motion" and "alarm", both on day 2, so days 1 and 5 are cleared again.
    ASSERT_TRUE(QXNETSDK_QueryRecordStatus(login, 2, 9, &month, nullptr, status, 0));
    for (int day = 0; day < 32; ++day)
        EXPECT_EQ(status[day], day == 2) << day;
    const QXNETSDK_TIME april{2026, 4, 1, 0, 0, 0};
    // A month without recordings still writes all 32 entries as 0.
    ASSERT_TRUE(QXNETSDK_QueryRecordStatus(login, 2, 0, &april, nullptr, status, 0));
    EXPECT_EQ(std::count(status, status + 32, 0), 32);

    ASSERT_TRUE(QXSIM_SetRecordings(device, 3, nullptr, 0));
    QXNETSDK_RECORD_FILE generated{};
    QXSIM_GetRecordings(device, 0, &generated, 1);
    // Six slots for a camera with four channels, filled with a pattern first, so that untouched
    // slots would stand out.
    QXNETSDK_TIME slots[6];
    std::memset(slots, 0xAB, sizeof slots);
    QXNETSDK_FURTHEST_QUERY request{};
    request.bufferSize = sizeof slots;
    request.buffer = slots;
    ASSERT_TRUE(QXNETSDK_QueryFurthestRecordTime(login, 0, nullptr, &request, 1000));
    EXPECT_EQ(std::memcmp(&slots[0], &generated.start, sizeof slots[0]), 0);
    // The earliest file on channel 2 is "regular", which was not the first in the list given to
    // the device.
    const QXNETSDK_TIME earliest = at(1, 23);
    EXPECT_EQ(std::memcmp(&slots[2], &earliest, sizeof earliest), 0);
    const QXNETSDK_TIME none{};
    for (int channel : {3, 4, 5})  // no files, and no such channels
        EXPECT_EQ(std::memcmp(&slots[channel], &none, sizeof none), 0) << channel;
    request.buffer = nullptr;
    EXPECT_FALSE(QXNETSDK_QueryFurthestRecordTime(login, 0, nullptr, &request, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
}

void onRecordFound(const QXNETSDK_RECORD_FILE* file, uint64_t user) {
    Delivery delivery;
    // The file's name is kept as the delivery's bytes, since the record behind the pointer is the
    // library's.
    delivery.bytes.assign(file->fileName, file->fileName + std::strlen(file->fileName));
    Recorder::of(user).add(delivery);
}

TEST_F(StandInRecordSearchTest, AsynchronousSearchReportsEachFileOnTheLibraryThread) {
    Recorder recorder;
    auto request = std::make_unique<QXNETSDK_RECORD_QUERY>();
    request->size = sizeof(QXNETSDK_RECORD_QUERY);
    request->channel = 2;
    // From the start of day 2 to the start of day 3: "regular" still counts, as it ends at
    // 00:59:59 on day 2, while "manual" on day 5 does not.
    request->start = at(2, 0);
    request->end = at(3, 0);
    request->callback = &onRecordFound;
    request->user = recorder.user();
    request->asynchronous = 1;
    QXNETSDK_QUERY_REPLY reply{sizeof(QXNETSDK_QUERY_REPLY), {}};
    ASSERT_TRUE(QXNETSDK_StartQueryRecordFile(login, request.get(), &reply));
    request.reset();  // the stand-in keeps its own copy
    // The search returns before its files are reported, so the test waits for the three deliveries
    // before it reads them.
    ASSERT_TRUE(recorder.waitFor(3));
    const auto found = recorder.all();
    std::vector<std::string> names;
    for (const Delivery& delivery : found) {
        names.emplace_back(delivery.bytes.begin(), delivery.bytes.end());
        EXPECT_NE(delivery.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"regular", "motion", "alarm"}));
    EXPECT_EQ(
        QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_StartQueryRecordFile", 0), nullptr, 0),
        sizeof(QXNETSDK_RECORD_QUERY));
}

// ---- Frame searches -------------------------------------------------------------------------

QXNETSDK_TAG_SET tagSet(const char* name, const char* note, uint32_t minute) {
    // Builds a tag for the file's hour on day 2, with a minute that lets a test recognise it when
    // it is read back.
    QXNETSDK_TAG_SET tag{};
    tag.size = sizeof tag;
    tag.time = at(2, 9, minute);
    std::snprintf(tag.name, sizeof tag.name, "%s", name);
    std::snprintf(tag.note, sizeof tag.note, "%s", note);
    std::snprintf(tag.owner, sizeof tag.owner, "admin");
    return tag;
}

int64_t openFrameSearch(int64_t login, uint64_t fileRef) {
    // The request is a plain block of bytes with fields at fixed offsets: its size at the start
    // and the file reference further on. Copying the values in avoids any assumption about
    // alignment, and the rest stays 0.
    uint8_t request[QXNETSDK_FRAME_SEARCH_SIZE] = {};
    const uint32_t size = sizeof request;
    std::memcpy(request, &size, sizeof size);
    std::memcpy(request + QXNETSDK_FRAME_SEARCH_FILE_REF, &fileRef, sizeof fileRef);
    QXNETSDK_FRAME_SEARCH_REPLY reply{sizeof(QXNETSDK_FRAME_SEARCH_REPLY), 0, 0};
    EXPECT_TRUE(QXNETSDK_FindFrameInfo(login, request, &reply, 1000));
    // The caller owns the search and closes it with QXNETSDK_FindFrameInfoClose. If the call
    // fails, the expectation is recorded and the reply's starting value, 0, is returned.
    return reply.search;
}

TEST_F(StandInMediaTest, TagsOfAFileAreReadAddedAndCleared) {
    QXNETSDK_TAG stored{};
    stored.size = sizeof stored;
    // The first tag added afterwards is expected to get the identifier 41, one more than this one.
    stored.id = 40;
    std::snprintf(stored.name, sizeof stored.name, "door");
    ASSERT_TRUE(QXSIM_SetTags(device, 77, &stored, 1));
    const int64_t search = openFrameSearch(login, 77);
    ASSERT_GT(search, 0);

    QXNETSDK_TAG_SET added[] = {tagSet("car", "red", 5), tagSet("gate", "open", 6)};
    // The change record holds a count and a pointer to the array, so `added` must stay alive
    // during the call. The journal keeps the two tags themselves, as the size checked below shows.
    QXNETSDK_TAG_CHANGE change{sizeof(QXNETSDK_TAG_CHANGE), 2, added};
    QXNETSDK_SIZE_ONLY done{sizeof(QXNETSDK_SIZE_ONLY)};
    ASSERT_TRUE(QXNETSDK_FileStreamSetTags(search, &change, &done, 1000));
    EXPECT_EQ(QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_FileStreamSetTags", 0), nullptr, 0),
              2 * sizeof(QXNETSDK_TAG_SET));

    QXNETSDK_TAG tags[2] = {};
    QXNETSDK_TAG_REQUEST request{sizeof(QXNETSDK_TAG_REQUEST)};
    // The list has room for two tags, and the returned count starts at -1 so that it has to be
    // written. Three tags exist by now, so "gate" does not fit.
    QXNETSDK_TAG_LIST list{sizeof(QXNETSDK_TAG_LIST), 2, -1, 0, tags};
    ASSERT_TRUE(QXNETSDK_FileStreamGetTags(search, &request, &list, 1000));
    EXPECT_EQ(list.returned, 2);  // of three: as many as the list holds
    EXPECT_STREQ(tags[0].name, "door");
    EXPECT_STREQ(tags[1].name, "car");
    EXPECT_STREQ(tags[1].note, "red");
    EXPECT_STREQ(tags[1].owner, "admin");
    EXPECT_EQ(tags[1].size, sizeof(QXNETSDK_TAG));
    EXPECT_EQ(tags[1].id, 41);
    EXPECT_EQ(tags[1].channel, 0);
    EXPECT_EQ(tags[1].time.minute, 5u);

    // Tags are cleared by name: the note and time given here differ from what "gate" was added
    // with, and it is removed all the same.
    QXNETSDK_TAG_SET clear[] = {tagSet("door", "", 0), tagSet("gate", "", 0)};
    change = QXNETSDK_TAG_CHANGE{sizeof(QXNETSDK_TAG_CHANGE), 2, clear};
    ASSERT_TRUE(QXNETSDK_FileStreamClearTags(search, &change, &done, 1000));
    QXNETSDK_TAG left[4];
    // Read through the test's own access to the device, not through the open search. "car" is what
    // remains of the three.
    ASSERT_EQ(QXSIM_GetTags(device, 77, left, 4), 1u);
    EXPECT_STREQ(left[0].name, "car");
    EXPECT_EQ(QXSIM_GetTags(device, 78, left, 4), 0u);

    ASSERT_TRUE(QXNETSDK_FindFrameInfoClose(search));
    EXPECT_FALSE(QXNETSDK_FileStreamGetTags(search, &request, &list, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
}

TEST_F(StandInMediaTest, MotionFramesComeATableAtATimeWithTheirDetails) {
    QXNETSDK_FRAME_ENTRY frames[5] = {};
    QXNETSDK_FRAME_DETAIL details[5] = {};
    // Frame i starts at minute i and its detail holds 100 + i, so a detail can be matched to its
    // frame after the search.
    for (int i = 0; i < 5; ++i) {
        frames[i].size = sizeof frames[i];
        frames[i].start = at(2, 9, static_cast<uint32_t>(i));
        frames[i].motion = 1;
        details[i].size = sizeof details[i];
        details[i].value28 = 100 + i;
    }
    ASSERT_TRUE(QXSIM_SetMotionFrames(device, frames, details, 5));
    const int64_t search = openFrameSearch(login, 0);

    QXNETSDK_FRAME_DETAIL mine[2] = {};
    QXNETSDK_FRAME_ENTRY table[2] = {};
    // The caller chooses per slot whether it wants a detail, by giving a place for it or null. The
    // call fills the place and must leave the pointers as they are.
    table[0].detail = &mine[0];
    table[1].detail = nullptr;  // no detail wanted for this slot
    QXNETSDK_FRAME_TABLE request{sizeof(QXNETSDK_FRAME_TABLE), 2, table};
    QXNETSDK_FRAME_TABLE_REPLY reply{sizeof(QXNETSDK_FRAME_TABLE_REPLY), 0};
    std::vector<uint32_t> minutes;
    // Five frames through a table of two come as 2, 2 and 1; the search keeps its place between
    // calls and ends with a successful answer of 0.
    for (uint32_t expected : {2u, 2u, 1u, 0u}) {
        ASSERT_TRUE(QXNETSDK_FindNextFrameInfo(search, &request, &reply, 1000));
        ASSERT_EQ(reply.returned, expected);
        for (uint32_t i = 0; i < reply.returned; ++i)
            minutes.push_back(table[i].start.minute);
        if (reply.returned > 0) {
            EXPECT_EQ(table[0].detail, &mine[0]);
            // The index is that of the first frame in this table. After the second call `minutes`
            // has 4 entries and 2 were returned, so index 2 gives minute 2 and the detail must
            // hold 102.
            EXPECT_EQ(mine[0].value28,
                      100 + static_cast<int32_t>(minutes[minutes.size() - reply.returned]));
            EXPECT_EQ(table[1].detail, nullptr);
        }
    }
    EXPECT_EQ(minutes, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    ASSERT_TRUE(QXNETSDK_FindFrameInfoClose(search));
    // The search is gone after the first close, so closing it again fails.
    EXPECT_FALSE(QXNETSDK_FindFrameInfoClose(search));
}

// ---- Playback -------------------------------------------------------------------------------

void onPosition(int64_t job, uint32_t total, uint32_t done, uint64_t user) {
    Delivery delivery;
    // A position report has counts but no data, so the bytes and the type keep their defaults.
    delivery.handle = job;
    delivery.total = total;
    delivery.done = done;
    Recorder::of(user).add(delivery);
}

int32_t onJobData(int64_t job, uint32_t type, const uint8_t* data, uint32_t length, uint64_t user) {
    Recorder::of(user).add(dataDelivery(job, type, data, length));
    return 1;
}

// Base of the playback and download tests: jobs move only when a test steps them, and the two
// recorders collect positions and data separately, so the number of reports and the number of
// blocks can be checked independently.
class StandInPlaybackTest : public StandInMediaTest {
  protected:
    void SetUp() override {
        StandInMediaTest::SetUp();
        // The leading 0 keeps a job from running by itself. A step then hands over a block of 1000
        // bytes and, in a playback at normal speed, moves on by 60 seconds.
        const QXSIM_JOB_SETTINGS manual{0, 1000, 60};
        ASSERT_TRUE(QXSIM_SetJobSettings(device, &manual));
    }

    // Opens a playback on channel 1 with both recorders attached. The position is counted in
    // seconds from `start`, so 09:00 to 09:30 has a total of 1800.
    int64_t playBack(QXNETSDK_TIME start, QXNETSDK_TIME end) {
        return QXNETSDK_PlayBackByTimeEx(login, 1, &start, &end, 0, &onPosition, positions.user(),
                                         &onJobData, data.user());
    }

    // As members of the fixture the recorders are still alive during TearDown, whose
    // QXNETSDK_Cleanup closes jobs that may call them.
    Recorder positions;
    Recorder data;
};

// Accepts the message without looking at it; the test counts what the library sent, not what
// arrived.
QXBOOL onMessage(int32_t, int64_t, const uint8_t*, uint32_t, const char*, int32_t, uint64_t) {
    return 1;
}

int32_t onPicture(int64_t, uint32_t, void*, uint8_t*, uint32_t, int64_t, int32_t, void*) {
    return 1;
}

TEST_F(StandInPlaybackTest, SentCountsCountWhatTheCallbacksWereHanded) {
    const QXSIM_SENT_COUNTS none{};
    QXSIM_SENT_COUNTS counts{};
    QXSIM_SentCounts(&counts);
    EXPECT_EQ(std::tie(counts.liveBlocks, counts.jobBlocks, counts.messages, counts.pictureEvents),
              std::tie(none.liveBlocks, none.jobBlocks, none.messages, none.pictureEvents));

    Recorder live;
    const int64_t stream = QXNETSDK_RealPlayEx(login, 1, nullptr, 0);
    ASSERT_TRUE(QXNETSDK_SetRealDataCallBack(stream, &onLiveData, live.user()));
    // Three blocks are pushed, but the one of type 1 is not counted, so the live count must end at
    // 2.
    for (const uint32_t type : {0u, 1u, 0u})  // stream data counts, other types do not
        ASSERT_TRUE(QXSIM_PushLiveData(stream, type, "b", 1, 1));
    const int64_t playback = playBack(at(2, 9), at(2, 9, 30));
    ASSERT_TRUE(QXSIM_StepJob(playback, 4, 1));  // four blocks, and a system block before the 4th
    ASSERT_TRUE(QXNETSDK_SetDVRMessCallBack(&onMessage, 0));
    // Messages of two different types are raised and both are counted.
    ASSERT_EQ(QXSIM_RaiseMessage(login, 0x2103, "\1", 1, 1), 1);
    ASSERT_EQ(QXSIM_RaiseMessage(login, 0x1100, "\0", 1, 1), 1);
    // The subscription comes before the vehicle event, so that there is a picture callback for the
    // event to reach.
    ASSERT_GT(QXNETSDK_RealLoadPictureEx(login, 0, QXNETSDK_PICTURE_EVENTS_ALL, 1, &onPicture, 0,
                                         nullptr),
              0);
    const QXSIM_VEHICLE vehicle{};
    ASSERT_EQ(QXSIM_RaiseVehicleEvent(login, 0, &vehicle, 1), 1);
    ASSERT_TRUE(QXNETSDK_StopRealPlay(stream));
    EXPECT_FALSE(QXSIM_PushLiveData(stream, 0, "b", 1, 1));  // a stopped stream sends nothing

    // Taken after the push to the stopped stream, so the live count of 2 also shows that the
    // refused block was not counted.
    QXSIM_SentCounts(&counts);
    EXPECT_EQ(counts.liveBlocks, 2);
    EXPECT_EQ(counts.jobBlocks, 4);
    EXPECT_EQ(counts.messages, 2);
    EXPECT_EQ(counts.pictureEvents, 1);
    QXNETSDK_Cleanup();
    // The counts belong to the library's state and start from 0 again after a reset.
    QXSIM_Reset();
    QXSIM_SentCounts(&counts);
    EXPECT_EQ(counts.liveBlocks + counts.jobBlocks + counts.messages + counts.pictureEvents, 0);
}

TEST_F(StandInPlaybackTest, PlaybackStepsFollowPauseSeekAndSpeed) {
    const int64_t playback = playBack(at(2, 9), at(2, 9, 30));
    ASSERT_GT(playback, 0);
    enum class Op { step, fast, slow, pause, resume, seek };
    struct Case {
        Op op;
        uint32_t offset;  // seek
        uint32_t played;  // afterwards
        bool reports;     // a step that sends data and its position
    };
    // A step is worth 60 seconds, doubled by fast and halved by slow. Two fasts make 240, so 240
    // becomes 480; three slows bring it to 30, so 480 becomes 510. From 1790 a step stops at the
    // end, 1800, and seeking to 5000 stops there too. Seeking keeps the speed: from 100, a step
    // gives 130.
    const Case cases[] = {
        {Op::step, 0, 60, true},       {Op::step, 0, 120, true},      {Op::fast, 0, 120, false},
        {Op::step, 0, 240, true},      {Op::fast, 0, 240, false},     {Op::step, 0, 480, true},
        {Op::slow, 0, 480, false},     {Op::slow, 0, 480, false},     {Op::slow, 0, 480, false},
        {Op::step, 0, 510, true},  // half speed
        {Op::pause, 0, 510, false},    {Op::step, 0, 510, false},     {Op::resume, 0, 510, false},
        {Op::seek, 1790, 1790, false}, {Op::step, 0, 1800, true},  // the end, not beyond
        {Op::step, 0, 1800, false},    {Op::seek, 5000, 1800, false}, {Op::seek, 100, 100, false},
        {Op::step, 0, 130, true},
    };
    size_t reports = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        switch (c.op) {
            case Op::step:
                // A step of a paused or finished playback is accepted but sends neither data nor a
                // position.
                ASSERT_TRUE(QXSIM_StepJob(playback, 1, 1));
                break;
            case Op::fast:
                ASSERT_TRUE(QXNETSDK_FastPlayBack(playback));
                break;
            case Op::slow:
                ASSERT_TRUE(QXNETSDK_SlowPlayBack(playback));
                break;
            case Op::pause:
                ASSERT_TRUE(QXNETSDK_PausePlayBack(playback, 1));
                break;
            case Op::resume:
                ASSERT_TRUE(QXNETSDK_PausePlayBack(playback, 0));
                break;
            case Op::seek:
                ASSERT_TRUE(QXNETSDK_SeekPlayBack(playback, c.offset, 0));
                break;
        }
        QXSIM_JOB_STATE state{};
        ASSERT_TRUE(QXSIM_JobState(playback, &state));
        EXPECT_EQ(state.done, c.played);
        // Adds 1 for a case that reports and 0 otherwise, so the comparison below catches both a
        // missing report and one too many.
        reports += c.reports;
        const auto reported = positions.all();
        // An assertion, because the checks that follow read the last report and need the list to
        // have one.
        ASSERT_EQ(reported.size(), reports);
        if (c.reports) {
            EXPECT_EQ(reported.back().total, 1800u);
            EXPECT_EQ(reported.back().done, c.played);
        }
    }
    // One stream block per step, and a block of another type before it every 4th step.
    std::vector<uint32_t> types;
    for (const Delivery& block : data.all()) {
        types.push_back(block.type);
        EXPECT_EQ(block.bytes.size(), block.type == 0 ? 1000u : 64u);
        EXPECT_EQ(block.handle, playback);
    }
    // Seven steps sent data, which makes seven blocks of type 0; the block of type 1 comes just
    // before the fourth of them.
    EXPECT_EQ(types, (std::vector<uint32_t>{0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_NE(data.all()[0].thread, std::this_thread::get_id());
}

TEST_F(StandInPlaybackTest, PlaybackSpeedStaysWithinItsLimitsAndReportsWhatTheTestSays) {
    const int64_t playback = playBack(at(2, 9), at(2, 10));
    // Four steps up are allowed from normal speed and the fifth is refused. Eight steps down then
    // lead from +4 to -4, and the ninth is refused.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(QXNETSDK_FastPlayBack(playback));
    EXPECT_FALSE(QXNETSDK_FastPlayBack(playback));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(QXNETSDK_SlowPlayBack(playback));
    EXPECT_FALSE(QXNETSDK_SlowPlayBack(playback));
    QXSIM_JOB_STATE state{};
    ASSERT_TRUE(QXSIM_JobState(playback, &state));
    EXPECT_EQ(state.kind, 1);
    // The exponent is still -4, so the refused call did not change the speed.
    EXPECT_EQ(state.speedExponent, -4);
    EXPECT_EQ(state.total, 3600u);

    // The numbers are passed on as given: 9 done out of 7 is delivered although it makes no sense
    // as a position, which lets a test imitate a device that reports such values.
    ASSERT_TRUE(QXSIM_ReportJobPosition(playback, 7, 9, 1));
    ASSERT_TRUE(QXSIM_PushJobData(playback, 4, "abc", 3, 1));
    ASSERT_EQ(positions.all().size(), 1u);
    EXPECT_EQ(positions.all()[0].total, 7u);
    EXPECT_EQ(positions.all()[0].done, 9u);
    ASSERT_EQ(data.all().size(), 1u);
    EXPECT_EQ(data.all()[0].type, 4u);

    QXNETSDK_SMART_PLAYBACK smart{};
    smart.wholeRegion = 1;
    ASSERT_TRUE(QXNETSDK_SmartSearchPlayBack(playback, &smart));
    EXPECT_EQ(QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_SmartSearchPlayBack", 0), nullptr, 0),
              sizeof smart);

    EXPECT_EQ(QXSIM_JobCount(), 1);
    ASSERT_TRUE(QXNETSDK_StopPlayBack(playback));
    EXPECT_EQ(QXSIM_JobCount(), 0);
    // The three calls have the same signature, so one loop can check that a stopped playback's
    // handle is refused by each.
    for (auto call : {&QXNETSDK_FastPlayBack, &QXNETSDK_SlowPlayBack, &QXNETSDK_StopPlayBack}) {
        EXPECT_FALSE(call(playback));
        EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    }
    // The end lies before the start, so no playback is opened and the handle is 0.
    const QXNETSDK_TIME start = at(2, 10), end = at(2, 9);
    EXPECT_EQ(QXNETSDK_PlayBackByTimeEx(login, 1, &start, &end, 0, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
}

TEST_F(StandInPlaybackTest, StopFromInsideTheDataCallbackEndsThePlaybackWithoutDeadlock) {
    const int64_t playback = playBack(at(2, 9), at(2, 10));
    // Runs on the job's own thread. A stop that waited for that thread to end would wait for
    // itself, so returning at all is part of what is tested.
    data.then([&](const Delivery&) { EXPECT_TRUE(QXNETSDK_StopPlayBack(playback)); });
    EXPECT_TRUE(QXSIM_StepJob(playback, 5, 1));  // returns although the job stopped itself
    EXPECT_EQ(QXSIM_JobCount(), 0);
    QXNETSDK_Cleanup();  // joins the job's thread
    // Of the five steps asked for, the first delivered its block and the stop inside its callback
    // cancelled the rest.
    EXPECT_EQ(data.all().size(), 1u);
    EXPECT_TRUE(positions.all().empty());  // stopped before its position report
}

TEST_F(StandInPlaybackTest, CleanupThatDoesNotWaitLeavesARunningCallbackToFinish) {
    const int64_t playback = playBack(at(2, 9), at(2, 10));
    // Two signals in opposite directions: `entered` tells the test that the callback is running,
    // and `release` lets the callback go on.
    std::promise<void> entered;
    std::promise<void> release;
    // A shared future can be copied into the hook, which keeps its own copy to wait on.
    auto released = release.get_future().share();
    data.then([&, released](const Delivery&) {
        // A promise takes one value, so a second block would throw here. The test depends on the
        // cleanup dropping the other two steps before the first callback returns.
        entered.set_value();
        released.wait();
    });
    // Called without waiting. With a wait it would not return, since the callback blocks until the
    // test releases it further down.
    ASSERT_TRUE(QXSIM_StepJob(playback, 3, 0));
    entered.get_future().wait();  // the job's thread is inside the data callback
    // Tells the library not to wait for running callbacks in QXNETSDK_Cleanup; otherwise the next
    // call would block until the release that comes after it.
    QXSIM_SetCleanupWaits(0);
    ASSERT_TRUE(QXNETSDK_Cleanup());  // returns although the callback has not
    EXPECT_EQ(QXSIM_JobCount(), 0);
    // Must come before the reset, which joins the thread that is still waiting in the callback.
    release.set_value();
    QXSIM_Reset();  // joins the job's thread
    EXPECT_EQ(data.all().size(), 1u);
    EXPECT_TRUE(positions.all().empty());
}

// ---- Downloads ------------------------------------------------------------------------------

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    // Opened in binary mode so that the bytes are compared as written. A file that cannot be
    // opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Adds a file path of its own to each test and removes the file afterwards, so a download can be
// compared with what it wrote to disk.
class StandInDownloadTest : public StandInPlaybackTest {
  protected:
    // The library is shut down first, so that no job is still writing when the file is removed.
    // The error code takes the place of an exception for tests that wrote no file.
    void TearDown() override {
        StandInPlaybackTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove(savePath, ignored);
    }
    // Unique across the test processes that run at the same time.
    const std::filesystem::path savePath =
        std::filesystem::temp_directory_path() /
        ("keldan-stand-in-" + std::to_string(std::random_device{}()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".rec");
};

TEST_F(StandInDownloadTest, DownloadOfAFileWritesItsStreamDataAndFinishes) {
    const QXNETSDK_RECORD_FILE file = recordFile("ch02_x.rec", 1, at(2, 9), at(2, 10));
    QXNETSDK_RECORD_FILE sized = file;
    // Not a multiple of the block size on purpose: 4500 bytes make four blocks of 1000 and one of
    // 500.
    sized.fileSize = 4500;
    const std::string path = savePath.string();
    const int64_t download = QXNETSDK_DownloadByRecordFileEx(
        login, &sized, path.c_str(), &onPosition, positions.user(), &onJobData, data.user(), 0);
    ASSERT_GT(download, 0);
    // Two steps more than needed, which must add neither blocks nor reports after the end.
    ASSERT_TRUE(QXSIM_StepJob(download, 7, 1));  // five produce it all

    std::vector<uint32_t> done;
    for (const Delivery& report : positions.all()) {
        EXPECT_EQ(report.total, 4500u);
        done.push_back(report.done);
    }
    // The last report does not say 4500: its done value is the marker for a finished download, so
    // a reader must test for the marker before using the value as a position.
    EXPECT_EQ(done, (std::vector<uint32_t>{1000, 2000, 3000, 4000, QXNETSDK_DOWNLOAD_FINISHED}));
    std::vector<uint8_t> stream;
    std::vector<uint32_t> types;
    for (const Delivery& block : data.all()) {
        types.push_back(block.type);
        // Only blocks of type 0 belong to the recording; the system block before the fourth is
        // left out, and the file on disk must match without it.
        if (block.type == 0) stream.insert(stream.end(), block.bytes.begin(), block.bytes.end());
    }
    EXPECT_EQ(types, (std::vector<uint32_t>{0, 0, 0, 1, 0, 0}));
    ASSERT_EQ(stream.size(), 4500u);
    EXPECT_EQ(std::memcmp(stream.data(), "QXSIMREC", 8), 0);

    QXSIM_JOB_STATE state{};
    ASSERT_TRUE(QXSIM_JobState(download, &state));
    EXPECT_EQ(state.kind, 2);
    EXPECT_EQ(state.finished, 1);
    // The job's state keeps the real number of bytes, 4500, while the report carried the marker.
    // The six blocks are five of the stream and one system block.
    EXPECT_EQ(state.done, 4500u);
    EXPECT_EQ(state.blocksSent, 6);
    EXPECT_EQ(std::string(state.savePath), path);
    EXPECT_EQ(QXSIM_JobCount(), 1);  // open until stopped
    // The download is stopped before its file is read, so the comparison sees the finished file.
    ASSERT_TRUE(QXNETSDK_StopDownload(download));
    EXPECT_EQ(readFile(savePath), stream);
    EXPECT_EQ(callsOf("QXNETSDK_DownloadByRecordFileEx")[0].recordSize, sizeof file);

    // Large recordings produce a few hundred KB only.
    sized.fileSize = 300u << 20;
    // Neither a path nor callbacks are given, and the download still opens.
    const int64_t large =
        QXNETSDK_DownloadByRecordFileEx(login, &sized, nullptr, nullptr, 0, nullptr, 0, 0);
    ASSERT_TRUE(QXSIM_JobState(large, &state));
    // The total is held at 524288 bytes for a recording of 300 MiB.
    EXPECT_EQ(state.total, 512u * 1024);
    EXPECT_STREQ(state.savePath, "");
}

void onSpanPosition(int64_t job, uint32_t total, uint32_t done, const QXNETSDK_RECORD_FILE* file,
                    uint32_t index, uint64_t user) {
    Delivery delivery;
    delivery.handle = job;
    delivery.total = total;
    delivery.done = done;
    // The type field holds the file's index within the span here, so the common Delivery can carry
    // it.
    delivery.type = index;
    // The file may be absent from a report, in which case the bytes stay empty.
    if (file) delivery.bytes.assign(file->fileName, file->fileName + std::strlen(file->fileName));
    Recorder::of(user).add(delivery);
}

TEST_F(StandInDownloadTest, DownloadsByTimeReportTheirFileAndMp4StartsWithAnFtypBox) {
    const QXNETSDK_RECORD_FILE files[] = {
        recordFile("first", 1, at(2, 9), at(2, 9, 59, 59)),
        recordFile("second", 2, at(2, 10), at(2, 10, 59, 59)),
    };
    // Two adjoining recordings on channel 1, so the span below crosses from one into the other at
    // 10:00.
    ASSERT_TRUE(QXSIM_SetRecordings(device, 1, files, 2));
    const QXNETSDK_TIME start = at(2, 9, 30), end = at(2, 10, 0, 8);  // 1808 s: 462848 bytes
    const int64_t download =
        QXNETSDK_DownloadByTimeEx(login, 1, 0, &start, &end, nullptr, &onSpanPosition,
                                  positions.user(), &onJobData, data.user(), 0);
    ASSERT_GT(download, 0);
    QXSIM_JOB_STATE state{};
    ASSERT_TRUE(QXSIM_JobState(download, &state));
    // A download by time is sized at 256 bytes for a second of the span.
    ASSERT_EQ(state.total, 1808u * 256);
    ASSERT_TRUE(QXSIM_StepJob(download, 1, 1));
    // At 256 bytes a second this position lies 1807 seconds after 09:30, at 10:00:07, so the
    // report must name the second file although the data has just begun.
    ASSERT_TRUE(QXSIM_ReportJobPosition(download, state.total, state.total - 1, 1));
    // More steps than the 463 blocks of 1000 bytes that the total needs, so the download surely
    // finishes.
    ASSERT_TRUE(QXSIM_StepJob(download, 1000, 1));
    const auto reports = positions.all();
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports[0].done, 1000u);
    EXPECT_EQ(std::string(reports[0].bytes.begin(), reports[0].bytes.end()), "first");
    EXPECT_EQ(reports[0].type, 0u);
    EXPECT_EQ(reports[1].done, state.total - 1);  // as the test gave it
    EXPECT_EQ(std::string(reports[1].bytes.begin(), reports[1].bytes.end()), "second");
    EXPECT_EQ(reports.back().done, QXNETSDK_DOWNLOAD_FINISHED);
    EXPECT_EQ(reports.back().type, 1u);

    // A recorder of its own, so that the blocks of the first download do not mix with the one
    // checked here.
    Recorder mp4;
    QXNETSDK_DATA_TYPE_DOWNLOAD request{};
    request.size = sizeof request;
    request.channel = 1;
    request.start = start;
    request.end = end;
    request.positionCallback = &onPosition;
    request.positionUser = positions.user();
    request.dataCallback = &onJobData;
    request.dataUser = mp4.user();
    request.dataType = QXNETSDK_DATA_TYPE_MP4;
    QXNETSDK_SIZE_ONLY reply{sizeof reply};
    const int64_t asMp4 = QXNETSDK_DownloadByDataType(login, &request, &reply, 1000);
    ASSERT_GT(asMp4, 0);
    ASSERT_TRUE(QXSIM_StepJob(asMp4, 1, 1));
    const auto blocks = mp4.all();
    ASSERT_EQ(blocks.size(), 1u);
    // An MP4 box begins with its length, the highest byte first, and its four-letter type: 24
    // bytes of "ftyp", followed by the brand "isom".
    const std::vector<uint8_t> ftyp = {0, 0, 0, 24, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm'};
    const std::vector<uint8_t>& first = blocks[0].bytes;
    EXPECT_TRUE(std::equal(ftyp.begin(), ftyp.end(), first.begin()));
    // The next box starts at byte 24 and has its length there, so its type "mdat" stands at 28.
    EXPECT_EQ(std::memcmp(first.data() + 28, "mdat", 4), 0);

    QXNETSDK_REMOTE_FILE remote{sizeof remote, 0, "/mnt/a.rec", 0};
    EXPECT_TRUE(QXNETSDK_DownloadRemoteFile(login, &remote, &reply, 1000));
    EXPECT_STREQ(callsOf("QXNETSDK_DownloadRemoteFile")[0].texts[0], "/mnt/a.rec");
    // An empty path is refused, after the same request has gone through with a path.
    remote.file = "";
    EXPECT_FALSE(QXNETSDK_DownloadRemoteFile(login, &remote, &reply, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
}

// ---- Talk -----------------------------------------------------------------------------------

TEST_F(StandInMediaTest, TalkCapabilityReplyHoldsTheDeviceFormats) {
    // Sixteen bytes more than the call is told about, filled with a pattern, so a write past the
    // stated size shows up.
    std::vector<uint8_t> reply(QXNETSDK_TALK_FORMATS_SIZE + 16, 0xEE);
    uint32_t returned = 0;
    ASSERT_TRUE(QXNETSDK_QueryDevState(login, QXNETSDK_STATE_TALK_FORMATS, reply.data(),
                                       QXNETSDK_TALK_FORMATS_SIZE, &returned, 1000));
    EXPECT_EQ(returned, QXNETSDK_TALK_FORMATS_SIZE);
    // The reply opens with the number of formats in four bytes, and the formats follow from offset
    // 4.
    EXPECT_EQ(u32At(reply, 0), 3u);
    QXNETSDK_TALK_FORMAT formats[3];
    std::memcpy(formats, reply.data() + 4, sizeof formats);
    const int32_t types[] = {4, 0, 2};
    const uint32_t rates[] = {8000, 8000, 16000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(formats[i].type, types[i]);
        EXPECT_EQ(formats[i].bitsPerSample, 16);
        EXPECT_EQ(formats[i].sampleRate, rates[i]);
        EXPECT_EQ(formats[i].packetPeriod, 20);
        EXPECT_EQ(std::memcmp(formats[i].details, "QXTF", 4), 0);
    }
    // What lies behind the third format must be zeros up to the end of the reply, with none of the
    // pattern left.
    const auto rest = reply.begin() + 4 + sizeof formats;
    EXPECT_EQ(std::count(rest, reply.begin() + QXNETSDK_TALK_FORMATS_SIZE, 0),
              QXNETSDK_TALK_FORMATS_SIZE - 4 - static_cast<int>(sizeof formats));
    EXPECT_EQ(reply[QXNETSDK_TALK_FORMATS_SIZE], 0xEE);

    // A device that reports a count and a length of its own, read into a short buffer.
    QXNETSDK_TALK_FORMAT one{};
    one.type = 5;
    // One format is given, but the device claims nine of them and a length of 100. A reader of the
    // reply therefore has to check both numbers against its own buffer.
    ASSERT_TRUE(QXSIM_SetTalkFormats(device, &one, 1, 9, 100));
    std::fill(reply.begin(), reply.end(), 0xEE);
    ASSERT_TRUE(QXNETSDK_QueryDevState(login, QXNETSDK_STATE_TALK_FORMATS, reply.data(), 60,
                                       &returned, 1000));
    // The length returned is the device's claim, 100, although the buffer took 60 bytes.
    EXPECT_EQ(returned, 100u);
    EXPECT_EQ(u32At(reply, 0), 9u);
    EXPECT_EQ(u32At(reply, 4), 5u);
    EXPECT_EQ(reply[59], 0);
    EXPECT_EQ(reply[60], 0xEE);  // nothing past the buffer

    struct Refusal {
        uint32_t type;
        uint32_t size;
        uint32_t error;
    };
    // Three bytes cannot hold even the four-byte count, so the buffer is too small; another state
    // is refused as unsupported although its buffer is large.
    for (const Refusal& r : {Refusal{QXNETSDK_STATE_TALK_FORMATS, 3, QXNETSDK_ERROR_BUFFER_SMALL},
                             Refusal{1, 4932, QXNETSDK_ERROR_NOT_SUPPORTED}}) {
        EXPECT_FALSE(QXNETSDK_QueryDevState(login, r.type, reply.data(), r.size, &returned, 0));
        EXPECT_EQ(QXNETSDK_GetLastError(), r.error);
    }
}

TEST_F(StandInMediaTest, DeviceModesTakeATalkFormatAndAStream) {
    struct Case {
        uint32_t mode;
        int32_t value;   // format type, or stream selector
        uint32_t error;  // 0: accepted
    };
    // The device offers the talk formats 4, 0 and 2, so 6 and -1 are unsupported. For the stream,
    // 3 is accepted, while 0 and 4 are refused as parameters.
    const Case cases[] = {
        {QXNETSDK_MODE_TALK_FORMAT, 2, 0},
        {QXNETSDK_MODE_TALK_FORMAT, 6, QXNETSDK_ERROR_NOT_SUPPORTED},
        {QXNETSDK_MODE_TALK_FORMAT, -1, QXNETSDK_ERROR_NOT_SUPPORTED},
        {QXNETSDK_MODE_STREAM, 3, 0},
        {QXNETSDK_MODE_STREAM, 0, QXNETSDK_ERROR_PARAMETER},
        {QXNETSDK_MODE_STREAM, 4, QXNETSDK_ERROR_PARAMETER},
        {5, 1, QXNETSDK_ERROR_NOT_SUPPORTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value);
        QXNETSDK_TALK_FORMAT format{c.value, 16, 16000, 40, {}};
        uint32_t selector = static_cast<uint32_t>(c.value);
        // What the pointer must lead to depends on the mode: the selector for the stream mode, and
        // a talk format otherwise.
        void* parameter = c.mode == QXNETSDK_MODE_STREAM ? static_cast<void*>(&selector)
                                                         : static_cast<void*>(&format);
        EXPECT_EQ(QXNETSDK_SetDeviceMode(login, c.mode, parameter), c.error == 0);
        if (c.error) {
            EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
        }
    }
    const auto calls = callsOf("QXNETSDK_SetDeviceMode");
    // The journal follows the cases in order: entry 0 is the first talk format and entry 3 the
    // first stream selector. The kept size shows which type the pointer was read as.
    EXPECT_EQ(calls[0].recordSize, sizeof(QXNETSDK_TALK_FORMAT));
    EXPECT_EQ(calls[3].recordSize, sizeof(uint32_t));
    EXPECT_FALSE(QXNETSDK_SetDeviceMode(login, QXNETSDK_MODE_STREAM, nullptr));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);

    const int64_t talk = QXNETSDK_StartTalkEx(login, nullptr, 0);
    QXSIM_TALK_STATE state{};
    ASSERT_TRUE(QXSIM_TalkState(talk, &state));
    // The talk is opened without naming a format and takes the one set in the first case; the
    // refused 6 and -1 after it did not replace it.
    EXPECT_EQ(state.format.type, 2);  // the last format accepted
    EXPECT_EQ(state.format.sampleRate, 16000u);
}

// Keeps the flag as the delivery's type: 0 for audio captured on this side and 1 for audio from
// the device.
void onTalk(int64_t talk, const uint8_t* data, uint32_t length, uint8_t flag, uint64_t user) {
    Recorder::of(user).add(dataDelivery(talk, flag, data, length));
}

// Turns the bytes of a delivery into a string, so that audio made of short texts can be compared
// directly.
std::string textOf(const Delivery& delivery) {
    return std::string(delivery.bytes.begin(), delivery.bytes.end());
}

TEST_F(StandInMediaTest, TalkEchoesWhatItSendsAndCapturesOnlyWhileRecording) {
    Recorder audio;
    const int64_t talk = QXNETSDK_StartTalkEx(login, &onTalk, audio.user());
    ASSERT_GT(talk, 0);
    ASSERT_TRUE(QXNETSDK_SetAudioClientVolume(talk, 80));
    // As an adapter does: captured audio goes to the device from the capture callback.
    audio.then([&](const Delivery& delivery) {
        // Only captured audio is sent on. The device echoes what it gets with flag 1, so sending
        // that back too would go round without end.
        if (delivery.type == 0) {
            EXPECT_TRUE(QXNETSDK_TalkSendData(talk, delivery.bytes.data(),
                                              static_cast<uint32_t>(delivery.bytes.size())));
        }
    });
    // An open talk does not capture by itself; QXNETSDK_RecordStart switches it on, and after
    // QXNETSDK_RecordStop the same call fails again.
    EXPECT_FALSE(QXSIM_TalkCapture(talk, "ab", 2, 1));  // not capturing yet
    ASSERT_TRUE(QXNETSDK_RecordStart());
    ASSERT_TRUE(QXSIM_TalkCapture(talk, "hello", 5, 1));
    // Queued after the echo on the talk thread, so the echo is in once this returns.
    ASSERT_TRUE(QXSIM_TalkFromDevice(talk, "dev", 3, 1, 1));
    const auto deliveries = audio.all();
    ASSERT_EQ(deliveries.size(), 3u);
    EXPECT_EQ(deliveries[0].type, 0u);
    EXPECT_EQ(textOf(deliveries[0]), "hello");
    EXPECT_EQ(deliveries[1].type, 1u);
    EXPECT_EQ(textOf(deliveries[1]), "hello");  // the echo
    EXPECT_EQ(textOf(deliveries[2]), "dev");
    for (const Delivery& delivery : deliveries) {
        EXPECT_EQ(delivery.handle, talk);
        // Captured audio, the echo and the device's own audio arrive on one thread, so the
        // callbacks of a talk do not overlap.
        EXPECT_EQ(delivery.thread, deliveries[0].thread);
    }
    EXPECT_NE(deliveries[0].thread, std::this_thread::get_id());

    ASSERT_TRUE(QXNETSDK_AudioDec(reinterpret_cast<const uint8_t*>("abcd"), 4));
    QXSIM_TALK_STATE state{};
    ASSERT_TRUE(QXSIM_TalkState(talk, &state));
    EXPECT_EQ(state.open, 1);
    EXPECT_EQ(state.capturing, 1);
    EXPECT_EQ(state.volume, 80);
    // The five bytes of "hello" that the hook sent; the "dev" that came from the device is not
    // counted here.
    EXPECT_EQ(state.bytesToDevice, 5);
    EXPECT_EQ(state.bytesDecoded, 4);
    // A handle of 0 asks for the sum over the talks instead of a single one.
    ASSERT_TRUE(QXSIM_TalkState(0, &state));  // over all talks
    EXPECT_EQ(state.bytesDecoded, 4);

    ASSERT_TRUE(QXNETSDK_RecordStop());
    EXPECT_FALSE(QXSIM_TalkCapture(talk, "ab", 2, 1));
    ASSERT_TRUE(QXSIM_TalkState(talk, &state));
    EXPECT_EQ(state.capturing, 0);

    // Stopped from its own callback: the call returns and nothing more arrives.
    audio.then([&](const Delivery&) { EXPECT_TRUE(QXNETSDK_StopTalkEx(talk)); });
    // The callback closes the talk while this call waits for it, and the call must still return
    // and report success.
    ASSERT_TRUE(QXSIM_TalkFromDevice(talk, "bye", 3, 1, 1));
    EXPECT_FALSE(QXSIM_TalkState(talk, &state));
    EXPECT_FALSE(QXSIM_TalkFromDevice(talk, "late", 4, 1, 1));
    // The talk's handle is refused for sending as well, with an invalid-handle error.
    EXPECT_FALSE(QXNETSDK_TalkSendData(talk, reinterpret_cast<const uint8_t*>("x"), 1));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    QXNETSDK_Cleanup();
    // Counted after the cleanup: the three deliveries from before and "bye"; "late" did not
    // arrive.
    EXPECT_EQ(audio.all().size(), 4u);
}

}  // namespace
}  // namespace keldan::test
