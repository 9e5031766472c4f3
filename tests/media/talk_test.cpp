// Two-way talk: the choice of format, the capability reply's checks, talk start and stop, and
// audio going both ways.
#include <cstring>

#include "media/talk.h"
#include "media_fixture.h"

namespace keldan::test {
namespace {

// Each type gets its own byte pattern in details: type 2 counts up from 32, type 4 from 64.
// Comparing details therefore shows which entry was copied, not just that some entry was. The
// period is non-zero so that a later check for 0 means something.
QXNETSDK_TALK_FORMAT format(int32_t type, uint32_t rate = 8000) {
    QXNETSDK_TALK_FORMAT entry{};
    entry.type = type;
    entry.bitsPerSample = 16;
    entry.sampleRate = rate;
    entry.packetPeriod = 40;
    for (size_t i = 0; i < sizeof entry.details; ++i)
        entry.details[i] = static_cast<uint8_t>(type * 16 + i);
    return entry;
}

class TalkTest : public MediaTest {
  protected:
    // States a count equal to the records supplied and a reply of the expected size, so the reply
    // is well formed; the tests of bad replies call the simulator directly. A failed ASSERT here
    // leaves this helper but not the calling test.
    void setFormats(std::initializer_list<int32_t> types) {
        std::vector<QXNETSDK_TALK_FORMAT> formats;
        for (int32_t type : types)
            formats.push_back(format(type));
        ASSERT_TRUE(
            QXSIM_SetTalkFormats(device, formats.data(), static_cast<uint32_t>(formats.size()),
                                 static_cast<int32_t>(formats.size()), QXNETSDK_TALK_FORMATS_SIZE));
    }
};

struct ChoiceCase {
    int32_t wanted;
    int64_t result;
};

// With the list 4, 0, 2, 9, wanting 2 finds it, while wanting 3 finds nothing and falls back to
// the first entry, 4. Wanting -1 picks 9, because a type outside the known ones is compared as -1,
// yet the result and the record still carry the device's own 9.
TEST_F(TalkTest, WantedTypeOrTheFirstFormat) {
    setFormats({4, 0, 2, 9});
    for (const ChoiceCase& choice :
         {ChoiceCase{2, 2}, ChoiceCase{3, 4}, ChoiceCase{0, 0}, ChoiceCase{-1, 9}}) {
        SDK_TALK_FORMAT chosen{};
        EXPECT_EQ(SDK_ApplyTalk(login, choice.wanted, &chosen), choice.result) << choice.wanted;
        EXPECT_EQ(chosen.type, choice.result);
        EXPECT_EQ(chosen.bitsPerSample, 16);
        EXPECT_EQ(chosen.sampleRate, 8000);
        // The 64 bytes after the record's first 16: its 60 and 4 of what follows.
        const QXNETSDK_TALK_FORMAT expected = format(static_cast<int32_t>(choice.result));
        EXPECT_EQ(std::memcmp(chosen.details, expected.details, 60), 0);
    }
    EXPECT_EQ(lastCall("QXNETSDK_QueryDevState").args[1], QXNETSDK_STATE_TALK_FORMATS);
}

// The record is filled with 0x5A beforehand, so a write by any of the three failing calls to its
// 64-bit type would show in the check near the end.
TEST_F(TalkTest, BadCapabilityRepliesLeaveTheHostRecordAlone) {
    const QXNETSDK_TALK_FORMAT one = format(4);
    SDK_TALK_FORMAT chosen;
    std::memset(&chosen, 0x5A, sizeof chosen);
    // One good record, but a reply size of 4000 instead of the expected one.
    ASSERT_TRUE(QXSIM_SetTalkFormats(device, &one, 1, 1, 4000));
    EXPECT_EQ(SDK_ApplyTalk(login, 4, &chosen), SDK_E_TALK_CAPS_INVALID);
    // The size is right this time, but the stated count is 0, which is refused as well rather than
    // taken as an empty list.
    ASSERT_TRUE(QXSIM_SetTalkFormats(device, &one, 1, 0, QXNETSDK_TALK_FORMATS_SIZE));
    EXPECT_EQ(SDK_ApplyTalk(login, 4, &chosen), SDK_E_TALK_CAPS_INVALID);
    // A query that fails outright has its own error code, apart from the one for a reply that
    // arrived but is malformed.
    QXSIM_FailCall("QXNETSDK_QueryDevState", 1, QXNETSDK_ERROR_NOT_SUPPORTED);
    EXPECT_EQ(SDK_ApplyTalk(login, 4, &chosen), SDK_E_TALK_CAPS);
    EXPECT_EQ(chosen.type, 0x5A5A5A5A5A5A5A5A);
    EXPECT_EQ(SDK_ApplyTalk(login, 4, nullptr), SDK_FAILED);
}

// The reply holds 64 records but claims 1000. Type 5 sits in the last slot, index 63, so the scan
// has to reach the end of the real records; type 3 is absent, so the scan must stop there and fall
// back to the first entry, type 1.
TEST_F(TalkTest, CountLargerThanTheReplyScansOnlyWhatFits) {
    std::vector<QXNETSDK_TALK_FORMAT> formats(64, format(1));
    formats[63] = format(5);
    ASSERT_TRUE(QXSIM_SetTalkFormats(device, formats.data(), 64, 1000, QXNETSDK_TALK_FORMATS_SIZE));
    SDK_TALK_FORMAT chosen{};
    EXPECT_EQ(SDK_ApplyTalk(login, 5, &chosen), 5);
    EXPECT_EQ(SDK_ApplyTalk(login, 3, &chosen), 1);
}

// No formats are set here, so the simulated device's own list is used; the test relies on it
// offering type 2 at 16000 Hz.
TEST_F(TalkTest, TalkSendsTheFormatAndShuttlesAudio) {
    SDK_TALK_FORMAT chosen{};
    ASSERT_EQ(SDK_ApplyTalk(login, 2, &chosen), 2);
    const int64_t talk = SDK_StartTalk(0, login, 0, &chosen, 9);
    ASSERT_GT(talk, 0);

    // The format must reach the device as it was chosen, so the record passed to the SDK is
    // compared field by field with the one SDK_ApplyTalk filled.
    const auto sent = lastRecord<QXNETSDK_TALK_FORMAT>("QXNETSDK_SetDeviceMode");
    EXPECT_EQ(lastCall("QXNETSDK_SetDeviceMode").args[1], QXNETSDK_MODE_TALK_FORMAT);
    EXPECT_EQ(sent.type, 2);
    EXPECT_EQ(sent.packetPeriod, 0);  // whatever the device reported
    EXPECT_EQ(sent.sampleRate, 16000u);
    EXPECT_EQ(std::memcmp(sent.details, chosen.details, sizeof sent.details), 0);
    QXSIM_TALK_STATE state;
    ASSERT_TRUE(QXSIM_TalkState(talk, &state));
    EXPECT_EQ(state.volume, 100);
    EXPECT_EQ(state.capturing, 1);

    const uint8_t voice[160] = {7};
    ASSERT_TRUE(QXSIM_TalkCapture(talk, voice, sizeof voice, 1));  // microphone to device
    ASSERT_TRUE(QXSIM_TalkFromDevice(talk, voice, 100, 1, 1));     // device to speaker
    ASSERT_TRUE(QXSIM_TalkFromDevice(talk, voice, 50, 7, 1));      // neither: ignored
    ASSERT_TRUE(QXSIM_TalkState(talk, &state));
    // Exactly the 160 captured bytes count as sent; audio coming from the device must not be
    // echoed back to it.
    EXPECT_EQ(state.bytesToDevice, 160);
    EXPECT_GE(state.bytesDecoded, 100);

    EXPECT_EQ(SDK_StopTalk(talk), SDK_OK);
    // Capture has to end before the talk it feeds is closed, so the journal position of the first
    // call must be the lower one.
    EXPECT_LT(QXSIM_JournalFind("QXNETSDK_RecordStop", 0),
              QXSIM_JournalFind("QXNETSDK_StopTalkEx", 0));
}

// Starting a talk goes through format, talk, then capture, and a refusal at one step must keep the
// later ones from running. Each injected failure is used up by one call, which is why the second
// attempt gets past the format step.
TEST_F(TalkTest, RefusedFormatAndRefusedTalk) {
    SDK_TALK_FORMAT chosen{};
    ASSERT_GE(SDK_ApplyTalk(login, 0, &chosen), 0);
    QXSIM_FailCall("QXNETSDK_SetDeviceMode", 1, QXNETSDK_ERROR_NOT_SUPPORTED);
    EXPECT_EQ(SDK_StartTalk(0, login, 0, &chosen, 0), SDK_E_TALK_FORMAT);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_StartTalkEx"), 0);
    QXSIM_FailCall("QXNETSDK_StartTalkEx", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_StartTalk(0, login, 0, &chosen, 0), SDK_E_START_TALK);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_RecordStart"), 0);
    EXPECT_EQ(SDK_StartTalk(0, login, 0, nullptr, 0), SDK_FAILED);
}

// Capture is stopped before the handle is found to be unknown, so the journal shows one RecordStop
// even though the call returns an error.
TEST_F(TalkTest, StopOfAnUnknownTalkFailsAfterStoppingCapture) {
    EXPECT_EQ(SDK_StopTalk(424242), SDK_E_STOP_TALK);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_RecordStop"), 1);
}

// Checks both edges of the known range: 0 and 5 stay as they are, 6 and -3 become -1. The function
// needs no device, hence no fixture.
TEST(TalkTypeTest, TypesOutsideTheKnownOnesCountAsMinusOne) {
    EXPECT_EQ(media::normalisedTalkType(0), 0);
    EXPECT_EQ(media::normalisedTalkType(5), 5);
    EXPECT_EQ(media::normalisedTalkType(6), -1);
    EXPECT_EQ(media::normalisedTalkType(-3), -1);
}

}  // namespace
}  // namespace keldan::test
