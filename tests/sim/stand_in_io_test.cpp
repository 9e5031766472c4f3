// The stand-in device library's snapshots, alarm outputs and strobe light, called directly as the
// adapter calls them: pictures answered on the library's thread, the live frame saved to a
// file, per-device output states and strobe commands, and what each call refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "collector.h"
#include "jpeg_reader.h"
#include "qxsim.h"
#include "stand_in_fixture.h"

namespace keldan::test {
namespace {

struct SnapDelivery {
    int64_t login = 0;
    bool pictureNull = true;
    std::vector<uint8_t> picture;
    uint32_t encoding = 0;
    uint32_t serial = 0;
    std::thread::id thread;
};

// The user value of the snapshot callback is the address of its collector.
struct SnapCollector : Collector<SnapDelivery> {
    // onSnap casts this number back to SnapCollector*, so it has to be the address of a
    // SnapCollector and of nothing else.
    uint64_t user() { return reinterpret_cast<uint64_t>(this); }
};

// Copies the picture bytes into the delivery, so nothing points into the library's buffer once the
// callback returns. A null picture is noted in its own flag, because an empty vector alone could
// not tell a null pointer from a picture of zero bytes.
void onSnap(int64_t login, const uint8_t* picture, uint32_t size, uint32_t encoding,
            uint32_t serial, uint64_t user) {
    SnapDelivery delivery;
    delivery.login = login;
    delivery.pictureNull = picture == nullptr;
    if (picture) delivery.picture.assign(picture, picture + size);
    delivery.encoding = encoding;
    delivery.serial = serial;
    reinterpret_cast<SnapCollector*>(user)->add(std::move(delivery));
}

// Takes the smaller shade from the larger one, so the order of the arguments does not matter: 40
// and 200 give 160 either way.
int distance(uint8_t a, uint8_t b) {
    return a > b ? a - b : b - a;
}

// The shade of a picture's background (see the stand-in's test image).
uint8_t backgroundOf(const DecodedJpeg& image) {
    // A quarter across and a fifth down misses both the frame along the edges and the band across
    // the middle. In a 320x240 picture this is pixel (80, 48).
    return image.at(image.width / 4, image.height / 5);
}

// Only the channel and the serial matter to these tests. The other fields get fixed values, and
// the empty braces zero the last one, so a whole record can be compared byte by byte with the one
// the journal kept.
SnapRequestRecord snapRequest(uint32_t channel, uint32_t serial) {
    return SnapRequestRecord{channel, 1, 2, 3, 0, serial, {}};
}

class StandInIoTest : public StandInTest {
  protected:
    void SetUp() override {
        startLibrary("10.9.0.1");
        // Registered once the library is initialised and before the login, so the callback is
        // already in place when a test makes its first request.
        ASSERT_TRUE(QXNETSDK_SetSnapRevCallBack(&onSnap, snaps.user()));
        loginCamera();
    }
    // Raises a picture of its own and waits for it: every picture posted earlier has arrived
    // once it is there, as the library's thread runs them in order.
    void settle() {
        const size_t before = snaps.all().size();
        // Serial 0xFFFF marks this picture as settle()'s own. answers() filters by it, so a test
        // must not use that serial for a request whose answer it wants to see.
        ASSERT_TRUE(QXSIM_RaiseSnapshot(login, 0xFFFF, 0, nullptr, 0, 1));
        ASSERT_TRUE(snaps.waitFor(before + 1));
    }
    // The pictures that answered requests, without those settle() raised.
    std::vector<SnapDelivery> answers() {
        // The filter works on a copy. The collector keeps the marker pictures, so the total that
        // settle() counts from never shrinks.
        std::vector<SnapDelivery> all = snaps.all();
        std::erase_if(all, [](const SnapDelivery& delivery) { return delivery.serial == 0xFFFF; });
        return all;
    }

    // The library holds this object's address through the callback's user value, so it must stay
    // in place until TearDown has cleaned up the library.
    SnapCollector snaps;
};

// ---- Snapshots -----------------------------------------------------------------------------

TEST_F(StandInIoTest, AcceptedSnapshotRequestIsAnsweredWithAJpegOnTheLibraryThread) {
    // The serial has its top bit set, so it would not come back equal if it passed through a
    // signed or narrower type on the way.
    const SnapRequestRecord request = snapRequest(2, 0xABCDEF01);
    ASSERT_TRUE(QXNETSDK_SnapPicture(login, &request));
    ASSERT_TRUE(snaps.waitFor(1));
    const SnapDelivery answer = snaps.all()[0];
    EXPECT_EQ(answer.login, login);
    EXPECT_EQ(answer.serial, 0xABCDEF01u);
    EXPECT_EQ(answer.encoding, QXNETSDK_SNAP_JPEG);
    EXPECT_NE(answer.thread, std::this_thread::get_id());
    const auto image = decodeJpeg(answer.picture);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 320u);
    EXPECT_EQ(image->height, 240u);
    EXPECT_EQ(QXSIM_SnapshotsSent(device), 1);

    const QXSIM_CALL call = callsOf("QXNETSDK_SnapPicture").back();
    EXPECT_EQ(call.args[0], login);
    EXPECT_EQ(call.result, 1);
    // The journal search takes a zero-based occurrence, so 0 finds the first such call. The size
    // is asserted before the bytes are compared, so that a partly filled record stops the test
    // here.
    SnapRequestRecord kept;
    ASSERT_EQ(QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_SnapPicture", 0), &kept, sizeof kept),
              sizeof kept);
    EXPECT_EQ(std::memcmp(&kept, &request, sizeof kept), 0);

    // Another channel, another picture.
    const SnapRequestRecord other = snapRequest(0, 5);
    ASSERT_TRUE(QXNETSDK_SnapPicture(login, &other));
    ASSERT_TRUE(snaps.waitFor(2));
    const auto second = decodeJpeg(snaps.all()[1].picture);
    ASSERT_TRUE(second.has_value());
    // Both pictures are compared after decoding, by background shade. A gap of at least 20 is well
    // beyond the deviation of 6 that the JPEG writer's own test allows for coding loss.
    EXPECT_GE(distance(backgroundOf(*image), backgroundOf(*second)), 20);
}

TEST_F(StandInIoTest, SnapshotRequestsAreRefusedForUnknownLoginsChannelsAndNullRecords) {
    struct RefusalCase {
        const char* name;
        int64_t login;
        bool withRecord;
        uint32_t channel;
        uint32_t error;
    };
    // Each case has one thing wrong. Channels count from 0, so camera.channels is the first number
    // past the end, and 0xFFFFFFFF is what -1 becomes in the unsigned field.
    const RefusalCase cases[] = {
        {"unknown login", login + 1000, true, 0, QXNETSDK_ERROR_INVALID_HANDLE},
        {"null record", login, false, 0, QXNETSDK_ERROR_PARAMETER},
        {"channel past the last", login, true, camera.channels, QXNETSDK_ERROR_NOT_FOUND},
        {"negative channel", login, true, 0xFFFFFFFF, QXNETSDK_ERROR_NOT_FOUND},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SnapRequestRecord request = snapRequest(c.channel, 1);
        EXPECT_FALSE(QXNETSDK_SnapPicture(c.login, c.withRecord ? &request : nullptr));
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
    }
    // Makes the next call fail with the given error. The request that follows is valid, so the
    // timeout can come only from the injection.
    QXSIM_FailCall("QXNETSDK_SnapPicture", 1, QXNETSDK_ERROR_TIMEOUT);
    const SnapRequestRecord request = snapRequest(0, 1);
    EXPECT_FALSE(QXNETSDK_SnapPicture(login, &request));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_TIMEOUT);
    // Without this wait the empty check could pass merely because a wrongly sent picture had not
    // arrived yet.
    settle();
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(QXSIM_SnapshotsSent(device), 0);
}

// Ignoring is silent: the request still returns true, so a caller notices only that the picture is
// missing. Once the setting is switched off, the same request gets exactly one answer, which also
// shows that the ignored one is not answered late.
TEST_F(StandInIoTest, DeviceThatIgnoresSnapshotsAcceptsButNeverAnswers) {
    ASSERT_TRUE(QXSIM_SetSnapshotsIgnored(device, 1));
    const SnapRequestRecord request = snapRequest(1, 7);
    ASSERT_TRUE(QXNETSDK_SnapPicture(login, &request));
    settle();
    EXPECT_TRUE(answers().empty());
    ASSERT_TRUE(QXSIM_SetSnapshotsIgnored(device, 0));
    ASSERT_TRUE(QXNETSDK_SnapPicture(login, &request));
    settle();
    EXPECT_EQ(answers().size(), 1u);
    EXPECT_FALSE(QXSIM_SetSnapshotsIgnored(device + 1000, 1));
}

TEST_F(StandInIoTest, RaisedSnapshotCarriesWhatItIsGiven) {
    // These bytes have JPEG start and end markers but no image between them. They must arrive
    // unchanged, so a raised picture is passed on without being decoded or checked.
    const uint8_t picture[] = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    ASSERT_TRUE(QXSIM_RaiseSnapshot(login + 5, 99, 4, picture, sizeof picture, 1));
    ASSERT_TRUE(QXSIM_RaiseSnapshot(login, 100, 0, nullptr, 0, 1));
    const auto all = snaps.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].login, login + 5);  // whatever login the test names
    EXPECT_EQ(all[0].serial, 99u);
    EXPECT_EQ(all[0].encoding, 4u);
    EXPECT_EQ(all[0].picture, std::vector<uint8_t>(std::begin(picture), std::end(picture)));
    EXPECT_TRUE(all[1].pictureNull);

    // Raising a picture is refused when nobody is registered to receive it.
    ASSERT_TRUE(QXNETSDK_SetSnapRevCallBack(nullptr, 0));
    EXPECT_FALSE(QXSIM_RaiseSnapshot(login, 1, 0, picture, sizeof picture, 1));
    // Registered again before the cleanup, so that the last refusal is due to the cleanup and not
    // to a missing callback.
    ASSERT_TRUE(QXNETSDK_SetSnapRevCallBack(&onSnap, snaps.user()));
    ASSERT_TRUE(QXNETSDK_Cleanup());
    EXPECT_FALSE(QXSIM_RaiseSnapshot(login, 1, 0, picture, sizeof picture, 1));
}

TEST_F(StandInIoTest, CapturePictureExWritesTheLiveFrameAsAJpegFile) {
    const auto folder = std::filesystem::temp_directory_path() / "keldan-stand-in-capture";
    // The folder name is fixed, so whatever an earlier run left behind is removed before the test
    // relies on files being absent.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "frame.jpg").string();
    const int64_t live = QXNETSDK_RealPlayEx(login, 1, nullptr, 0);
    ASSERT_GT(live, 0);

    ASSERT_TRUE(QXNETSDK_CapturePictureEx(live, path.c_str(), QXNETSDK_CAPTURE_JPEG));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    // The stream would otherwise stay open until the end of the test, and on Windows an open file
    // can block the removal below.
    file.close();
    EXPECT_TRUE(decodeJpeg(bytes).has_value());
    const QXSIM_CALL call = callsOf("QXNETSDK_CapturePictureEx").back();
    EXPECT_EQ(call.args[0], live);
    EXPECT_EQ(call.args[1], 0);
    EXPECT_EQ(std::string(call.texts[0]), path);
    // The good picture is deleted so that the loop below can show that no refused call creates a
    // file at this path.
    std::filesystem::remove(path);

    struct RefusalCase {
        const char* name;
        int64_t live;
        const char* fileName;
        uint32_t format;
        uint32_t error;
    };
    // The "missing" folder is never created, so the path is well formed but cannot be opened for
    // writing.
    const std::string missingFolder = (folder / "missing" / "frame.jpg").string();
    const RefusalCase cases[] = {
        {"unknown handle", live + 1000, path.c_str(), 0, QXNETSDK_ERROR_INVALID_HANDLE},
        {"a login is no live handle", login, path.c_str(), 0, QXNETSDK_ERROR_INVALID_HANDLE},
        {"null file name", live, nullptr, 0, QXNETSDK_ERROR_PARAMETER},
        {"other format", live, path.c_str(), 1, QXNETSDK_ERROR_NOT_SUPPORTED},
        {"folder that does not exist", live, missingFolder.c_str(), 0, QXNETSDK_ERROR_FILE},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(QXNETSDK_CapturePictureEx(c.live, c.fileName, c.format));
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The same handle worked above, so the refusal after this shows that stopping the live view
    // ends the handle's use for captures.
    ASSERT_TRUE(QXNETSDK_StopRealPlay(live));
    EXPECT_FALSE(QXNETSDK_CapturePictureEx(live, path.c_str(), 0));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    std::filesystem::remove_all(folder);
}

// ---- Alarm outputs -------------------------------------------------------------------------

TEST_F(StandInIoTest, AlarmOutputsAreSwitchedAndReadPerDevice) {
    // A second camera, whose outputs are never switched, shows that a command sent over one login
    // leaves other devices alone.
    const QXSIM_DEVICE otherCamera = simDevice("10.9.0.2");
    const int64_t otherDevice = QXSIM_AddDevice(&otherCamera);
    const int64_t other = loginTo(otherCamera);
    ASSERT_GT(other, 0);

    int32_t count = 0;
    // A null buffer of size 0 is a valid query that asks for the number of outputs alone.
    ASSERT_TRUE(
        QXNETSDK_QueryIOControlState(login, QXNETSDK_IO_ALARM_OUTPUT, nullptr, 0, &count, 1000));
    EXPECT_EQ(count, 4);  // the default
    // Only outputs 1 and 3 are named. Outputs 0 and 2 must keep their state, so the query below
    // expects 0, 1, 0, 1.
    const IOControlEntry switches[] = {{1, 1}, {3, 1}};
    ASSERT_TRUE(QXNETSDK_IOControl(login, QXNETSDK_IO_ALARM_OUTPUT, switches, sizeof switches));
    EXPECT_EQ(QXSIM_AlarmOutputState(device, 1), 1);
    EXPECT_EQ(QXSIM_AlarmOutputState(device, 3), 1);
    EXPECT_EQ(QXSIM_AlarmOutputState(otherDevice, 1), 0);

    // The buffer has room for eight entries but the device has four outputs. Zeroing it makes a
    // surplus write visible, as a fifth entry would carry index 4.
    IOControlEntry entries[8] = {};
    count = 0;
    ASSERT_TRUE(QXNETSDK_QueryIOControlState(login, QXNETSDK_IO_ALARM_OUTPUT, entries,
                                             sizeof entries, &count, 1000));
    EXPECT_EQ(count, 4);
    for (uint16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].index, i);
        EXPECT_EQ(entries[i].state, i == 1 || i == 3 ? 1 : 0);
    }
    EXPECT_EQ(entries[4].index, 0);  // past the count: not written

    // Occurrence 1 is the second query; the first one asked only for the count and had no entries
    // to keep.
    const int32_t query = QXSIM_JournalFind("QXNETSDK_QueryIOControlState", 1);
    IOControlEntry kept[4] = {};
    EXPECT_EQ(QXSIM_JournalRecord(query, kept, sizeof kept), sizeof kept);  // the reply
    EXPECT_EQ(kept[3].state, 1);
    const int32_t control = QXSIM_JournalFind("QXNETSDK_IOControl", 0);
    IOControlEntry sent[2] = {};
    EXPECT_EQ(QXSIM_JournalRecord(control, sent, sizeof sent), sizeof sent);
    EXPECT_EQ(sent[1].index, 3);
}

TEST_F(StandInIoTest, QueryReportsTheWholeCountAndAsManyStatesAsTheBufferHolds) {
    ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 40));
    // Outputs are numbered from 0, so 39 is the last of 40.
    const IOControlEntry last{39, 1};
    ASSERT_TRUE(QXNETSDK_IOControl(login, QXNETSDK_IO_ALARM_OUTPUT, &last, sizeof last));
    IOControlEntry entries[40];
    // No output here has index 0xEEEE, so an entry that still holds it was not written. The array
    // has all 40 entries although the call is told of 32, which keeps a write past the stated size
    // inside the test's own memory, where entry 32 would reveal it.
    std::fill(std::begin(entries), std::end(entries), IOControlEntry{0xEEEE, 0xEEEE});
    int32_t count = 0;
    ASSERT_TRUE(QXNETSDK_QueryIOControlState(login, QXNETSDK_IO_ALARM_OUTPUT, entries,
                                             32 * sizeof(IOControlEntry), &count, 1000));
    EXPECT_EQ(count, 40);
    EXPECT_EQ(entries[31].index, 31);
    EXPECT_EQ(entries[32].index, 0xEEEE);
    EXPECT_EQ(QXSIM_AlarmOutputState(device, 39), 1);
}

TEST_F(StandInIoTest, SetAlarmOutputCountKeepsTheStatesOfOutputsThatStay) {
    ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 40));
    const IOControlEntry switches[] = {{2, 1}, {39, 1}};
    ASSERT_TRUE(QXNETSDK_IOControl(login, QXNETSDK_IO_ALARM_OUTPUT, switches, sizeof switches));
    // Shrinking to three outputs keeps output 2 switched on and drops output 39, which then reads
    // -1 for "no such output".
    ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 3));
    EXPECT_EQ(QXSIM_AlarmOutputState(device, 2), 1);
    EXPECT_EQ(QXSIM_AlarmOutputState(device, 39), -1);
    // An output that comes back after being dropped starts at 0; its earlier state of 1 is not
    // remembered.
    ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 40));
    EXPECT_EQ(QXSIM_AlarmOutputState(device, 39), 0);
    // Tests the values just outside the range. The maximum itself is accepted below.
    for (const int32_t count : {-1, QXSIM_MAX_ALARM_OUTPUTS + 1})
        EXPECT_FALSE(QXSIM_SetAlarmOutputCount(device, count)) << count;
    EXPECT_TRUE(QXSIM_SetAlarmOutputCount(device, QXSIM_MAX_ALARM_OUTPUTS));
    EXPECT_FALSE(QXSIM_SetAlarmOutputCount(device + 1000, 4));
    EXPECT_EQ(QXSIM_AlarmOutputState(device + 1000, 0), -1);
}

TEST_F(StandInIoTest, IoCallsRefuseBadRequestsAndChangeNothing) {
    const IOControlEntry good{0, 1};
    // The first entry is valid and would switch output 1 on. The check after the loop expects
    // output 1 to be off still, so a request with one bad entry must be refused as a whole before
    // anything is switched.
    const IOControlEntry partlyBad[] = {{1, 1}, {4, 1}};  // the second output does not exist
    int32_t count = 0;
    IOControlEntry entries[4] = {};
    struct RefusalCase {
        const char* name;
        // The cases call two functions with different arguments, so each is wrapped in a lambda.
        // The lambdas capture by reference and run inside the loop, so the locals above must
        // outlive it.
        std::function<QXBOOL()> call;
        uint32_t error;
    };
    const RefusalCase cases[] = {
        {"control: unknown login",
         [&] { return QXNETSDK_IOControl(login + 1000, 2, &good, sizeof good); },
         QXNETSDK_ERROR_INVALID_HANDLE},
        {"control: other IO type", [&] { return QXNETSDK_IOControl(login, 1, &good, sizeof good); },
         QXNETSDK_ERROR_NOT_SUPPORTED},
        {"control: null buffer", [&] { return QXNETSDK_IOControl(login, 2, nullptr, 4); },
         QXNETSDK_ERROR_PARAMETER},
        {"control: empty", [&] { return QXNETSDK_IOControl(login, 2, &good, 0); },
         QXNETSDK_ERROR_PARAMETER},
        {"control: part of an entry", [&] { return QXNETSDK_IOControl(login, 2, partlyBad, 6); },
         QXNETSDK_ERROR_PARAMETER},
        {"control: an output the device lacks",
         [&] { return QXNETSDK_IOControl(login, 2, partlyBad, sizeof partlyBad); },
         QXNETSDK_ERROR_NOT_FOUND},
        {"query: unknown login",
         [&] { return QXNETSDK_QueryIOControlState(login + 1000, 2, nullptr, 0, &count, 1000); },
         QXNETSDK_ERROR_INVALID_HANDLE},
        {"query: other IO type",
         [&] { return QXNETSDK_QueryIOControlState(login, 3, nullptr, 0, &count, 1000); },
         QXNETSDK_ERROR_NOT_SUPPORTED},
        {"query: no count",
         [&] {
             return QXNETSDK_QueryIOControlState(login, 2, entries, sizeof entries, nullptr, 1000);
         },
         QXNETSDK_ERROR_PARAMETER},
        {"query: a size without a buffer",
         [&] { return QXNETSDK_QueryIOControlState(login, 2, nullptr, 16, &count, 1000); },
         QXNETSDK_ERROR_PARAMETER},
        {"control: injected failure",
         [&] {
             // The failure is armed inside the lambda, right before the call it is meant for.
             // Armed while the table is built, it would hit an earlier case instead.
             QXSIM_FailCall("QXNETSDK_IOControl", 1, QXNETSDK_ERROR_SEND);
             return QXNETSDK_IOControl(login, 2, &good, sizeof good);
         },
         QXNETSDK_ERROR_SEND},
        {"query: injected failure",
         [&] {
             QXSIM_FailCall("QXNETSDK_QueryIOControlState", 1, QXNETSDK_ERROR_SEND);
             return QXNETSDK_QueryIOControlState(login, 2, entries, sizeof entries, &count, 1000);
         },
         QXNETSDK_ERROR_SEND},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No real count is negative, so finding -5 again shows that a refused query leaves the
        // caller's count untouched.
        count = -5;
        EXPECT_FALSE(c.call());
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
        EXPECT_EQ(count, -5);
    }
    // Several refused requests asked for outputs 0 or 1 to be switched on, so a state of 1 here
    // means that one of them took effect.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(QXSIM_AlarmOutputState(device, i), 0) << i;
    EXPECT_EQ(entries[0].state, 0);
}

// ---- Strobe light --------------------------------------------------------------------------

StrobeOpenRecord strobeOpen(uint32_t value, const std::string& text) {
    StrobeOpenRecord record{};
    record.size = sizeof record;
    record.value = value;
    // Copies no more than the field holds. A text as long as the field fills it without a closing
    // NUL; a shorter one is followed by the zeros set above.
    std::memcpy(record.text, text.data(), std::min(text.size(), sizeof record.text));
    return record;
}

TEST_F(StandInIoTest, StrobeOpensAndClosesWithItsRecords) {
    QXSIM_STROBE_STATE state;
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    EXPECT_EQ(state.open, 0);

    StrobeOpenRecord open = strobeOpen(9, "LANE-2");
    ASSERT_TRUE(QXNETSDK_ControlDevice(login, QXNETSDK_CONTROL_STROBE_OPEN, &open, 5000));
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    EXPECT_EQ(state.open, 1);
    EXPECT_EQ(state.openValue, 9u);
    EXPECT_STREQ(state.text, "LANE-2");
    EXPECT_EQ(state.opens, 1);
    const QXSIM_CALL call = callsOf("QXNETSDK_ControlDevice").back();
    // The journal keeps the login, the command and the wait time in this order. The record is kept
    // separately, so its size is checked on its own.
    const int64_t args[] = {login, QXNETSDK_CONTROL_STROBE_OPEN, 5000};
    EXPECT_TRUE(std::equal(std::begin(args), std::end(args), call.args));
    EXPECT_EQ(call.recordSize, sizeof(StrobeOpenRecord));

    // The close command takes its own, different record, which also starts with its size.
    StrobeCloseRecord close{sizeof(StrobeCloseRecord), 4};
    ASSERT_TRUE(QXNETSDK_ControlDevice(login, QXNETSDK_CONTROL_STROBE_CLOSE, &close, 5000));
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    EXPECT_EQ(state.open, 0);
    EXPECT_EQ(state.closeValue, 4u);
    EXPECT_EQ(state.closes, 1);
    EXPECT_EQ(callsOf("QXNETSDK_ControlDevice").back().recordSize, sizeof(StrobeCloseRecord));

    // A text that fills the device's field without a NUL: it keeps 55 characters.
    StrobeOpenRecord full = strobeOpen(1, std::string(56, 'z'));
    ASSERT_TRUE(QXNETSDK_ControlDevice(login, QXNETSDK_CONTROL_STROBE_OPEN, &full, 5000));
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    EXPECT_EQ(std::string(state.text), std::string(55, 'z'));
    EXPECT_FALSE(QXSIM_StrobeState(device + 1000, &state));
    EXPECT_FALSE(QXSIM_StrobeState(device, nullptr));
}

TEST_F(StandInIoTest, DeviceCommandsRefuseUnknownCommandsAndBadRecords) {
    StrobeOpenRecord open = strobeOpen(9, "LANE-2");
    // A copy of the valid record with only the size changed, so nothing else can explain the
    // refusal.
    StrobeOpenRecord wrongSize = open;
    wrongSize.size = 64;
    // Claims the size of the open record. The close command must reject it, so the size is checked
    // against the record that belongs to the command.
    StrobeCloseRecord badClose{sizeof(StrobeOpenRecord), 4};
    struct RefusalCase {
        const char* name;
        int64_t login;
        uint32_t command;
        void* parameter;
        uint32_t error;
    };
    const RefusalCase cases[] = {
        {"unknown login", login + 1000, QXNETSDK_CONTROL_STROBE_OPEN, &open,
         QXNETSDK_ERROR_INVALID_HANDLE},
        {"unknown command", login, 1, &open, QXNETSDK_ERROR_NOT_SUPPORTED},
        {"no parameter", login, QXNETSDK_CONTROL_STROBE_CLOSE, nullptr, QXNETSDK_ERROR_PARAMETER},
        {"close record of the wrong size", login, QXNETSDK_CONTROL_STROBE_CLOSE, &badClose,
         QXNETSDK_ERROR_PARAMETER},
        {"record of the wrong size", login, QXNETSDK_CONTROL_STROBE_OPEN, &wrongSize,
         QXNETSDK_ERROR_PARAMETER},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(QXNETSDK_ControlDevice(c.login, c.command, c.parameter, 5000));
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
    }
    // The record itself is valid here, so this call would open the strobe if the injected timeout
    // did not stop it.
    QXSIM_FailCall("QXNETSDK_ControlDevice", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_FALSE(QXNETSDK_ControlDevice(login, QXNETSDK_CONTROL_STROBE_OPEN, &open, 5000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(callsOf("QXNETSDK_ControlDevice").back().recordSize, sizeof open);  // kept anyway
    QXSIM_STROBE_STATE state;
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    // Both are counts, so a sum of 0 means that neither an open nor a close was carried out.
    EXPECT_EQ(state.opens + state.closes, 0);
}

}  // namespace
}  // namespace keldan::test
