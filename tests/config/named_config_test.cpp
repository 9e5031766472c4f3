// Named configurations against the stand-in: reading, the read-modify-write helper and the
// failures that keep it from writing.
#include <string>

#include "config/named_config.h"
#include "config_fixture.h"

namespace keldan::test {
namespace {

using config::EncodeRecord;
using config::kAlarmOutConfig;
using config::kEncodeConfig;
using config::NamedConfigAccess;
using config::NamedConfigText;

// Adds nothing to ConfigTest; it gives these tests a suite name of their own and the shared login,
// camera and store helpers.
class NamedConfigTest : public ConfigTest {};

TEST_F(NamedConfigTest, ReadsAndParsesTheChannelsText) {
    // The target's three values are login, channel and wait in milliseconds; the second argument
    // names the configuration and fixes the record type. The journal checks below show where each
    // one ends up.
    NamedConfigAccess access({login, 2, 1500}, kEncodeConfig);
    ASSERT_TRUE(access.get());
    EXPECT_EQ(access.record().mainCount, 1);
    EXPECT_EQ(access.record().mainStreams[0].width, 1920);
    EXPECT_EQ(access.record().mainStreams[0].frameRate, 25.0f);
    const auto calls = callsOf("QXNETSDK_GetNewDevConfig");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].texts[0], "Encode");
    EXPECT_EQ(calls[0].args[1], 2);       // channel
    EXPECT_EQ(calls[0].args[2], 524288);  // buffer size
    EXPECT_EQ(calls[0].args[3], 1500);    // wait
    EXPECT_EQ(callsOf("QXNETSDK_ParseData")[0].args[0], 2304);
}

TEST_F(NamedConfigTest, ChannelIsTruncatedTo32Bits) {
    // 2^32 + 3 keeps 3 in its low 32 bits, so the call reads channel 3 instead of failing on a
    // huge number.
    NamedConfigAccess access({login, (int64_t{1} << 32) + 3, 100}, kEncodeConfig);
    EXPECT_TRUE(access.get());
    EXPECT_EQ(callsOf("QXNETSDK_GetNewDevConfig")[0].args[1], 3);
}

// A library function to fail, and whether the text had already been fetched at that point.
struct ReadFailureCase {
    const char* function;
    bool textRead;
};

TEST_F(NamedConfigTest, AFailedReadOrParseLeavesTheRecordUnusedAndWritesNothing) {
    constexpr ReadFailureCase kCases[] = {{"QXNETSDK_GetNewDevConfig", false},
                                          {"QXNETSDK_ParseData", true}};
    for (const ReadFailureCase& c : kCases) {
        const std::string before = storedText("Encode", 0);
        QXSIM_FailCall(c.function, 1, QXNETSDK_ERROR_TIMEOUT);
        NamedConfigAccess access({login, 0, 100}, kEncodeConfig);
        EXPECT_FALSE(access.get()) << c.function;
        EXPECT_EQ(access.textFetched(), c.textRead) << c.function;
        // Armed again because one count covers one call, and the get() above has used it up. The
        // update below must meet the same failure.
        QXSIM_FailCall(c.function, 1, QXNETSDK_ERROR_TIMEOUT);
        bool changed = false;
        EXPECT_FALSE(config::updateNamedConfig({login, 0, 100}, kEncodeConfig,
                                               [&](EncodeRecord&) { changed = true; }));
        // The change must not run on a record that was not read, since it would be working on
        // contents the device did not give.
        EXPECT_FALSE(changed) << c.function;
        EXPECT_EQ(callsOf("QXNETSDK_SetNewDevConfig").size(), 0u) << c.function;
        EXPECT_EQ(storedText("Encode", 0), before) << c.function;
    }
    // Both parse calls belong to the second case, one from get() and one from the update. In the
    // first case the fetch fails and parsing is not reached.
    EXPECT_EQ(callsOf("QXNETSDK_ParseData").size(), 2u);  // never after a failed read
}

TEST_F(NamedConfigTest, ABufferWithoutNulIsAFailedRead) {
    // The text is 16 + 1100 + 1 = 1117 bytes long, more than the 1024-byte buffer used below.
    const std::string text = "[AlarmOut]\nName=" + std::string(1100, 'n') + "\n";
    store(namedKey("AlarmOut", 1), text.data(), static_cast<uint32_t>(text.size()));
    NamedConfigText refused({login, 1, 100}, "AlarmOut", 1024);
    EXPECT_FALSE(refused.get());  // the device refuses the small buffer
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_BUFFER_SMALL);

    ASSERT_TRUE(QXSIM_SetUnterminatedTexts(camera, 1));
    NamedConfigText unterminated({login, 1, 100}, "AlarmOut", 1024);
    EXPECT_FALSE(unterminated.get());  // the device filled all 1024 bytes and reported success
    const auto calls = callsOf("QXNETSDK_GetNewDevConfig");
    ASSERT_EQ(calls.size(), 2u);
    // The library itself reported success, so the refusal above comes from the check for a NUL.
    // Parsing such a buffer could run past its end, hence no parse and no write below.
    EXPECT_EQ(calls[1].result, 1);
    EXPECT_FALSE(config::updateNamedConfig({login, 1, 100}, kAlarmOutConfig, [](auto&) {}));
    EXPECT_EQ(callsOf("QXNETSDK_ParseData").size(), 0u);
    EXPECT_EQ(callsOf("QXNETSDK_SetNewDevConfig").size(), 0u);
}

TEST_F(NamedConfigTest, UpdateChangesOnlyWhatTheChangeSetsAndLaterReadsSeeIt) {
    EncodeRecord before{};
    ASSERT_TRUE(QXSIM_GetNamedRecord(camera, "Encode", 1, &before, sizeof before));
    // A change that returns nothing counts as consent, and the write goes ahead.
    ASSERT_TRUE(config::updateNamedConfig({login, 1, 700}, kEncodeConfig, [](EncodeRecord& r) {
        r.extraStreams[1].codecOption = 9;
    }));
    const auto set = callsOf("QXNETSDK_SetNewDevConfig");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_STREQ(set[0].texts[0], "Encode");
    EXPECT_EQ(set[0].args[1], 1);
    // By default the length passed is that of the text, not of the 524288-byte buffer.
    EXPECT_EQ(set[0].args[2], static_cast<int64_t>(storedText("Encode", 1).size()));
    EXPECT_EQ(set[0].args[3], 700);

    EncodeRecord after{};
    ASSERT_TRUE(QXSIM_GetNamedRecord(camera, "Encode", 1, &after, sizeof after));
    EXPECT_EQ(after.extraStreams[1].codecOption, 9);
    // Puts the old value back into the copy, so that comparing the whole records shows a
    // difference in any other byte.
    after.extraStreams[1].codecOption = before.extraStreams[1].codecOption;
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);  // every other byte kept

    NamedConfigAccess reread({login, 1, 100}, kEncodeConfig);
    ASSERT_TRUE(reread.get());
    EXPECT_EQ(reread.record().extraStreams[1].codecOption, 9);
    NamedConfigAccess otherChannel({login, 0, 100}, kEncodeConfig);
    ASSERT_TRUE(otherChannel.get());
    // Channel 0 still has its own value, so the write went to channel 1 alone.
    EXPECT_EQ(otherChannel.record().extraStreams[1].codecOption, 0);
}

TEST_F(NamedConfigTest, NothingIsWrittenWhenPackingFailsOrTheChangeDeclines) {
    // The single failure is spent on the first update, so the second one is stopped by its change
    // returning false and not by packing.
    QXSIM_FailCall("QXNETSDK_PacketData", 1, QXNETSDK_ERROR_BUFFER_SMALL);
    EXPECT_FALSE(config::updateNamedConfig({login, 0, 100}, kEncodeConfig,
                                           [](EncodeRecord& r) { r.mainCount = 3; }));
    EXPECT_FALSE(config::updateNamedConfig({login, 0, 100}, kEncodeConfig, [](EncodeRecord& r) {
        r.mainCount = 3;
        return false;
    }));
    EXPECT_EQ(callsOf("QXNETSDK_SetNewDevConfig").size(), 0u);
    EncodeRecord stored{};
    ASSERT_TRUE(QXSIM_GetNamedRecord(camera, "Encode", 0, &stored, sizeof stored));
    // Both changes set 3; finding 1 in the store confirms that neither got out.
    EXPECT_EQ(stored.mainCount, 1);
}

TEST_F(NamedConfigTest, WriteOptionsChooseTheLengthAndTheOutValues) {
    const std::string text = "[AlarmOut]\nName=Door\n";
    store(namedKey("AlarmOut", 0), text.data(), static_cast<uint32_t>(text.size()));
    ASSERT_TRUE(config::updateNamedConfig(
        {login, 0, 5000}, kAlarmOutConfig,
        [](config::RawRecord<220>& r) { std::memcpy(r.bytes + 4, "Gate", 5); },
        {config::TextLength::kWholeBuffer, true}));
    ASSERT_TRUE(config::updateNamedConfig({login, 0, 5000}, kEncodeConfig, [](EncodeRecord&) {},
                                          {config::TextLength::kUpToNul, false}));
    const auto set = callsOf("QXNETSDK_SetNewDevConfig");
    ASSERT_EQ(set.size(), 2u);
    // kWholeBuffer passes the buffer's size of 1024 although the text is far shorter. The flag
    // beside it decides for both out values together, as the two pairs of checks below show.
    EXPECT_EQ(set[0].args[2], 1024);  // the whole buffer
    EXPECT_EQ(set[0].args[4], 1);     // error out value passed
    EXPECT_EQ(set[0].args[5], 1);     // restart out value passed
    EXPECT_EQ(set[1].args[4], 0);
    EXPECT_EQ(set[1].args[5], 0);
    EXPECT_NE(storedText("AlarmOut", 0).find("Name=Gate"), std::string::npos);
}

TEST_F(NamedConfigTest, ReadNamedConfigHandsTheRecordOver) {
    auto record = config::getNamedConfig({login, 3, 100}, kEncodeConfig);
    // The result is tested like an optional: it holds the record after a good read and is empty
    // after a failed one, so test it before using the arrow.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->extraCount, 2);
    EXPECT_FALSE(config::getNamedConfig({login, 9, 100}, kEncodeConfig));    // no such channel
    EXPECT_FALSE(config::getNamedConfig({login, 9, 100}, kAlarmOutConfig));  // no such output
}

}  // namespace
}  // namespace keldan::test
