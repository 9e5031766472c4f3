// SDK_GetCameraStreamConfig and SDK_SetCameraStreamConfig against the stand-in's camera: what
// is read from "Encode", the capability query and the stream commands, what is written back,
// and that nothing the host did not change moves on the device.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "command_journal.h"
#include "stream_fixture.h"

namespace keldan::test {
namespace {

// Handed to every read and write, so the tests can look for this exact number among the arguments
// of the journalled device calls.
constexpr uint64_t kWait = 2000;

class StreamConfigTest : public StreamSettingsTest {
  protected:
    std::unique_ptr<SDK_STREAM_CONFIG> read(int64_t channel = 0) const {
        auto config = std::make_unique<SDK_STREAM_CONFIG>();
        std::memset(config.get(), 0x5C, sizeof *config);  // every byte must be written
        // A plain EXPECT, because ASSERT_* needs a function that returns void. After a failure the
        // caller still gets a record, so its own checks run too.
        EXPECT_EQ(
            SDK_GetCameraStreamConfig(static_cast<uint64_t>(login), channel, config.get(), kWait),
            SDK_OK);
        return config;
    }
    // Hands the result back unchecked, since some tests expect a refusal. Unlike read, it reaches
    // channel 0 only.
    int64_t write(const SDK_STREAM_CONFIG& config) const {
        return SDK_SetCameraStreamConfig(static_cast<uint64_t>(login), 0, &config, kWait);
    }
    // The 1100 records the last write sent, oldest first.
    static std::vector<JournalledRecord> sentEncodings() {
        // Rounds of a loop that count these records clear the journal before each write, so that
        // the count belongs to that write alone.
        return commandCalls("QXNETSDK_SetConfig", 1100);
    }
};

// Built-in arrays have no comparison by value, while std::array compares slot by slot. N follows
// the field, so a field that did not have ten slots would fail to compile against the ten-slot
// lists expected below.
template <size_t N>
std::array<int32_t, N> listOf(const int32_t (&slots)[N]) {
    std::array<int32_t, N> list;
    std::copy(std::begin(slots), std::end(slots), list.begin());
    return list;
}

// Fixes the block layout the other tests rely on: main streams start at streams[0] and extra
// streams at streams[3]. The device numbers the same streams from 1, so block 0 is stream 1, block
// 3 is stream 4 and block 4 is stream 5.
TEST_F(StreamConfigTest, ReadsThePlausibleCamera) {
    const auto config = read();
    EXPECT_EQ(config->mainCount, 1);
    EXPECT_EQ(config->extraCount, 2);

    const SDK_STREAM_BLOCK& main = config->streams[0];
    EXPECT_EQ(main.videoEnabled, 1);
    EXPECT_EQ(main.codec, 4);
    EXPECT_EQ(main.resolution, 28);  // 1920 x 1080
    EXPECT_EQ(main.frameRate, 25);
    EXPECT_EQ(main.bitRateControl, 1);
    EXPECT_EQ(main.modeOneValue, 4096);
    EXPECT_EQ(main.valueA, 4096);
    EXPECT_EQ(main.valueB, 50);
    EXPECT_EQ(main.valueC, 0);
    // Unused slots hold -1 and not 0, because 0 is itself a codec number that a mask can yield.
    EXPECT_EQ(listOf(main.codecs),
              (std::array<int32_t, 10>{2, 4, 103, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(main.resolutions[0], 51);
    EXPECT_EQ(main.resolutions[1], 28);
    EXPECT_EQ(main.resolutions[2], 27);
    EXPECT_EQ(main.resolutions[3], -1);
    EXPECT_EQ(main.resolutions[49], -1);
    EXPECT_EQ(main.limit1, 8192);
    EXPECT_EQ(main.limit2, 256);
    EXPECT_EQ(main.highestFrameRate, 25);
    EXPECT_EQ(main.value1102, 1);
    EXPECT_EQ(main.codecOption, 0);
    EXPECT_EQ(main.textEnabled, 1);
    EXPECT_STREQ(main.text, "Camera 1");

    const SDK_STREAM_BLOCK& first = config->streams[3];
    EXPECT_EQ(first.resolution, 1);  // 704 x 576
    EXPECT_EQ(first.codec, 2);
    EXPECT_EQ(listOf(first.codecs),
              (std::array<int32_t, 10>{2, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    const SDK_STREAM_BLOCK& second = config->streams[4];
    EXPECT_EQ(second.videoEnabled, 0);
    EXPECT_EQ(second.resolution, 27);        // 1280 x 720
    EXPECT_EQ(second.frameRate, 12);         // 12.5 truncated
    EXPECT_EQ(second.highestFrameRate, 25);  // not stated by the device
    EXPECT_EQ(second.textEnabled, 0);        // only block 0 has the text

    // Every call waits the host's time; the text is read from command 20 of the channel.
    for (const char* function : {"QXNETSDK_GetNewDevConfig", "QXNETSDK_GetConfig"}) {
        // The wait does not stand at the same index in every signature, so the argument count
        // selects it.
        for (const QXSIM_CALL& call : callsOf(function))
            EXPECT_EQ(call.args[call.argCount == 6 ? 4 : 3], static_cast<int64_t>(kWait))
                << function;
    }
    const auto text = callsOf("QXNETSDK_GetDevConfig");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].args[1], 20);
    EXPECT_EQ(text[0].args[3], 4752);
    EXPECT_EQ(commandCalls("QXNETSDK_GetConfig", 1103).size(), 3u);  // streams 1, 4 and 5
    EXPECT_EQ(commandCalls("QXNETSDK_GetConfig", 1102).size(), 1u);  // main streams only
}

struct ResolutionCase {
    int32_t width;
    int32_t height;
    int32_t code;
};

// Both dimensions must match exactly: 1920 x 1088 is not taken for 1920 x 1080 and reads as -1, as
// do zero and negative sizes.
constexpr ResolutionCase kResolutions[] = {
    {1920, 1080, 28}, {1920, 1088, -1}, {704, 576, 1}, {3840, 2160, 61}, {160, 90, 44},
    {2432, 2050, 33}, {320, 176, 49},   {0, 0, -1},    {-1, -1, -1},     {1280, 720, 27},
};

TEST_F(StreamConfigTest, PictureSizesReadAsResolutionCodes) {
    for (const ResolutionCase& c : kResolutions) {
        // Only the two dimensions change. changeEncode reads the stored record, edits it and
        // stores it again, so each row builds on the one before.
        changeEncode([&](QXNETSDK_ENCODE& e) {
            e.extraStreams[0].width = c.width;
            e.extraStreams[0].height = c.height;
        });
        EXPECT_EQ(read()->streams[3].resolution, c.code) << c.width << "x" << c.height;
    }
}

struct CodeCase {
    int32_t code;
    int32_t width;
    int32_t height;
};

// The first five codes have a picture size. The others, among them 0, 62 and -7, have none and are
// sent as -1 x -1, so an unknown code never turns into some valid size.
constexpr CodeCase kCodes[] = {
    {28, 1920, 1080}, {1, 704, 576}, {61, 3840, 2160}, {15, 640, 480}, {44, 160, 90},
    {38, -1, -1},     {3, -1, -1},   {6, -1, -1},      {9, -1, -1},    {12, -1, -1},
    {0, -1, -1},      {62, -1, -1},  {-7, -1, -1},
};

TEST_F(StreamConfigTest, ResolutionCodesAreWrittenAsPictureSizes) {
    auto config = read();
    for (const CodeCase& c : kCodes) {
        // Without this the records of earlier rows would still be in the journal and the count of
        // three below would fail from the second row on.
        QXSIM_JournalClear();
        config->streams[3].resolution = c.code;
        ASSERT_EQ(write(*config), SDK_OK);
        const auto sent = sentEncodings();
        ASSERT_EQ(sent.size(), 3u);
        // Offsets are in bytes. The tests find the record's size at 0, the stream number at 4, the
        // enabled flag at 8, the codec at 12, width and height at 16 and 20, the bit rate control
        // at 24 and the mode one value at 40.
        EXPECT_EQ(sent[1].at<int32_t>(4), 4);  // extra stream 0
        EXPECT_EQ(sent[1].at<int32_t>(16), c.width) << c.code;
        EXPECT_EQ(sent[1].at<int32_t>(20), c.height) << c.code;
    }
}

struct CodecMaskCase {
    uint32_t mask;
    std::array<uint8_t, 4> extended;
    std::array<int32_t, 10> list;
};

// Bit n of the mask gives codec n, in rising order. Then each extended byte e gives 100 + e,
// except that 0 and 2 give no entry: {1, 0, 2, 3} adds 101 and 103, and {2, 2, 255, 1} adds 355
// and 101. The extended bytes keep their order and are not sorted.
const CodecMaskCase kCodecMasks[] = {
    {(1u << 1) | (1u << 4), {1, 0, 2, 3}, {1, 4, 101, 103, -1, -1, -1, -1, -1, -1}},
    {0, {0, 0, 0, 0}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {0xFFFu, {5, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // the lowest ten; the rest dropped
    {1u << 31, {2, 2, 255, 1}, {31, 355, 101, -1, -1, -1, -1, -1, -1, -1}},
    {(1u << 7) | 1u, {0, 7, 0, 0}, {0, 7, 107, -1, -1, -1, -1, -1, -1, -1}},
};

TEST_F(StreamConfigTest, CodecMasksReadAsCodecLists) {
    for (const CodecMaskCase& c : kCodecMasks) {
        changeCaps([&](QXNETSDK_ENCODE_CAPS& caps) {
            // The second extra format of the capability reply belongs to block 4 of the host's
            // record, just as extraStreams[1] does in "Encode".
            caps.formats[QXNETSDK_CAPS_FIRST_EXTRA + 1].videoCodecMask = c.mask;
            std::copy(c.extended.begin(), c.extended.end(),
                      caps.formats[QXNETSDK_CAPS_FIRST_EXTRA + 1].extendedCodecs);
        });
        EXPECT_EQ(listOf(read()->streams[4].codecs), c.list) << std::hex << c.mask;
    }
}

struct HighestRateCase {
    int32_t stated;
    float current;
    int32_t highest;
};

// A stated 0 counts as 25, and the result is the greater of the stated and the current rate. So 0
// with 12 gives 25, 0 with 30 gives 30, and 20 with 30 gives 30. A negative figure does not get
// the default: -5 with a current rate of 0 gives 0.
constexpr HighestRateCase kHighestRates[] = {
    {0, 30.0f, 30}, {0, 12.0f, 25}, {0, 25.0f, 25}, {20, 30.0f, 30}, {60, 25.0f, 60}, {-5, 0.0f, 0},
};

TEST_F(StreamConfigTest, HighestFrameRateIsNeverBelowTheCurrentOne) {
    for (const HighestRateCase& c : kHighestRates) {
        // The result joins two sources, the current rate from "Encode" and the stated one from the
        // capabilities, so each row sets both.
        changeEncode([&](QXNETSDK_ENCODE& e) { e.mainStreams[0].frameRate = c.current; });
        changeCaps([&](QXNETSDK_ENCODE_CAPS& caps) {
            caps.formats[QXNETSDK_CAPS_FIRST_MAIN].highestFrameRate = c.stated;
        });
        EXPECT_EQ(read()->streams[0].highestFrameRate, c.highest) << c.stated << " " << c.current;
    }
}

struct FrameRateCase {
    float rate;
    int32_t frames;
};

// Fractions are cut towards zero, so -3.7 becomes -3 and not -4. The last three rows matter
// because converting NaN or an out-of-range float to an integer is undefined in C++; they must
// come out as 0 and as the limits of int32_t.
const FrameRateCase kFrameRates[] = {
    {25.0f, 25},
    {12.5f, 12},
    {0.9f, 0},
    {-3.7f, -3},
    {std::numeric_limits<float>::quiet_NaN(), 0},
    {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
    {-1e20f, std::numeric_limits<int32_t>::min()},
};

TEST_F(StreamConfigTest, FrameRatesReadAsWholeFramesAndStayInRange) {
    for (const FrameRateCase& c : kFrameRates) {
        changeEncode([&](QXNETSDK_ENCODE& e) { e.extraStreams[0].frameRate = c.rate; });
        EXPECT_EQ(read()->streams[3].frameRate, c.frames) << c.rate;
    }
}

TEST_F(StreamConfigTest, ModeOneValueIsReadOnlyInModeOne) {
    // The device goes on holding 777 here; the read has to leave it out because the mode is 2, and
    // the host sees 0.
    changeEncode([](QXNETSDK_ENCODE& e) {
        e.mainStreams[0].bitRateControl = 2;
        e.mainStreams[0].modeOneValue = 777;
    });
    const auto config = read();
    EXPECT_EQ(config->streams[0].bitRateControl, 2);
    EXPECT_EQ(config->streams[0].modeOneValue, 0);
}

struct CountCase {
    int32_t encodeMain, encodeExtra;
    int32_t capsMain, capsExtra;
    bool capsAnswer;
    int32_t main, extra;
};

// When the query answers, its counts win even over usable ones from "Encode": -3 and -1 give 0 and
// 0 although "Encode" says 1 and 2. Without an answer "Encode" decides. Either source is held
// between 0 and 3, so 5 and -2 give 3 and 0.
constexpr CountCase kCounts[] = {
    {1, 2, 1, 2, true, 1, 2},   {7, 9, 7, 9, true, 3, 3},  {1, 2, -3, -1, true, 0, 0},
    {5, -2, 0, 0, false, 3, 0}, {2, 1, 0, 0, false, 2, 1}, {0, 0, 3, 3, true, 3, 3},
};

TEST_F(StreamConfigTest, CountsComeFromTheQueryAndStayWithinThreeStreams) {
    for (const CountCase& c : kCounts) {
        changeEncode([&](QXNETSDK_ENCODE& e) {
            e.mainCount = c.encodeMain;
            e.extraCount = c.encodeExtra;
        });
        changeCaps([&](QXNETSDK_ENCODE_CAPS& caps) {
            caps.mainCount = c.capsMain;
            caps.extraCount = c.capsExtra;
        });
        if (!c.capsAnswer) QXSIM_FailCall("QXNETSDK_GetDevCaps", 1, QXNETSDK_ERROR_TIMEOUT);
        // Cleared after the set-up and just before the read, so that the 1103 calls counted below
        // come from this row only.
        QXSIM_JournalClear();
        const auto config = read();
        EXPECT_EQ(config->mainCount, c.main);
        EXPECT_EQ(config->extraCount, c.extra);
        // The option of every counted stream is asked for, never more than three of a kind.
        EXPECT_EQ(commandCalls("QXNETSDK_GetConfig", 1103).size(),
                  static_cast<size_t>(c.main + c.extra));
        QXSIM_ClearScripts();
    }
}

TEST_F(StreamConfigTest, AFailedEncodeReadLeavesTheStreamsZeroButKeepsTheCapabilities) {
    QXSIM_FailCall("QXNETSDK_GetNewDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    const auto config = read();
    EXPECT_EQ(config->mainCount, 1);  // from the query
    // With no "Encode" record the field stays 0. That differs from a picture size without a code,
    // which reads as -1.
    EXPECT_EQ(config->streams[0].codec, 0);
    EXPECT_EQ(config->streams[0].resolution, 0);
    EXPECT_EQ(config->streams[0].resolutions[0], 51);
    EXPECT_EQ(config->streams[0].highestFrameRate, 25);
    EXPECT_EQ(config->streams[0].value1102, 1);
}

TEST_F(StreamConfigTest, AFailedQueryLeavesTheListsZeroAndTheCountsFromEncode) {
    QXSIM_FailCall("QXNETSDK_GetDevCaps", 1, QXNETSDK_ERROR_TIMEOUT);
    const auto config = read();
    EXPECT_EQ(config->mainCount, 1);
    EXPECT_EQ(config->extraCount, 2);
    EXPECT_EQ(config->streams[0].resolution, 28);
    // An unanswered query leaves 0 in the lists, where an answered one fills unused slots with -1.
    // The default of 25 for the highest frame rate is not applied either.
    EXPECT_EQ(config->streams[0].codecs[0], 0);
    EXPECT_EQ(config->streams[0].highestFrameRate, 0);
}

TEST_F(StreamConfigTest, NoQueryWhenTheRecordCannotBePacked) {
    // The capability request has to be packed first. When that fails the query is not sent at all,
    // and the read goes on as if it had gone unanswered.
    QXSIM_FailCall("QXNETSDK_PacketData", 1, QXNETSDK_ERROR_BUFFER_SMALL);
    const auto config = read();
    EXPECT_EQ(callsOf("QXNETSDK_GetDevCaps").size(), 0u);
    EXPECT_EQ(config->streams[3].codecOption, 0);
    EXPECT_EQ(commandCalls("QXNETSDK_GetConfig", 1103).size(), 3u);  // counts from "Encode"
}

TEST_F(StreamConfigTest, AFailedCommandLeavesItsFieldZero) {
    // This script fails every QXNETSDK_GetConfig call of the read, whereas QXSIM_FailCall picks
    // out one call by its position. The resolution survives because it comes from "Encode", which
    // neither failure touches.
    QXSIM_ScriptResult("QXNETSDK_GetConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    const auto config = read();
    EXPECT_EQ(config->streams[0].value1102, 0);
    EXPECT_EQ(config->streams[0].textEnabled, 0);
    EXPECT_EQ(config->streams[0].text[0], '\0');
    EXPECT_EQ(config->streams[0].resolution, 28);
}

TEST_F(StreamConfigTest, AStreamTextWithoutANulIsCutAtItsField) {
    auto text = entry(configKey(QXSIM_CONFIG_DEVICE, 20, 0));
    // The device's text field is the 128 bytes from offset 16, filled here to the last byte. The
    // host gets 127 characters, as the last place goes to the terminating NUL.
    std::memset(text.data() + 16, 'T', 128);
    std::memset(text.data() + 144, 'X', 16);  // what follows the field stays out
    store(configKey(QXSIM_CONFIG_DEVICE, 20, 0), text.data(), static_cast<uint32_t>(text.size()));
    const auto config = read();
    EXPECT_EQ(std::string(config->streams[0].text), std::string(127, 'T'));
}

struct ReadFailureCase {
    int64_t login;
    const char* what;
};

TEST_F(StreamConfigTest, AReadNoDeviceAnswersFailsWithAZeroRecord) {
    const ReadFailureCase cases[] = {{-1, "negative"}, {login + 1000, "unknown"}, {0, "zero"}};
    for (const ReadFailureCase& c : cases) {
        SDK_STREAM_CONFIG config;
        // Filled with a non-zero byte first, so a failing read that left the record untouched
        // would not pass for one that cleared it.
        std::memset(&config, 0x33, sizeof config);
        EXPECT_EQ(SDK_GetCameraStreamConfig(static_cast<uint64_t>(c.login), 0, &config, kWait),
                  SDK_FAILED)
            << c.what;
        const SDK_STREAM_CONFIG zero{};
        EXPECT_EQ(std::memcmp(&config, &zero, sizeof config), 0) << c.what;
    }
    QXSIM_JournalClear();
    EXPECT_EQ(SDK_GetCameraStreamConfig(static_cast<uint64_t>(login), 0, nullptr, kWait),
              SDK_FAILED);
    EXPECT_EQ(SDK_SetCameraStreamConfig(static_cast<uint64_t>(login), 0, nullptr, kWait),
              SDK_FAILED);
    // An empty journal shows that a null record is refused before the device is asked anything.
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

// The second extra stream is the delicate one: its 12.5 frames reach the host as 12, and writing
// that 12 back must not replace the 12.5 in "Encode".
TEST_F(StreamConfigTest, ReadSetReadLeavesTheDeviceAsItWas) {
    const auto before = deviceState();
    const auto first = read();
    ASSERT_EQ(write(*first), SDK_OK);
    EXPECT_TRUE(deviceState() == before);
    const auto second = read();
    EXPECT_EQ(std::memcmp(first.get(), second.get(), sizeof *first), 0);
}

TEST_F(StreamConfigTest, ResolutionAndFrameRateOfAnExtraStreamChangeAndReadBack) {
    auto config = read();
    config->streams[3].resolution = 15;  // 640 x 480
    config->streams[3].frameRate = 15;
    ASSERT_EQ(write(*config), SDK_OK);
    const auto back = read();
    EXPECT_EQ(back->streams[3].resolution, 15);
    EXPECT_EQ(back->streams[3].frameRate, 15);
    EXPECT_EQ(back->streams[0].resolution, 28);  // the main stream stays
    // Looks at the device's own record as well, so the test does not rest on a read that might
    // repeat what the host wrote.
    EXPECT_EQ(encode().extraStreams[0].width, 640);
    EXPECT_EQ(encode().extraStreams[0].frameRate, 15.0f);
}

TEST_F(StreamConfigTest, WritesEachStreamInOrderWithItsIndex) {
    const auto config = read();
    QXSIM_JournalClear();
    ASSERT_EQ(write(*config), SDK_OK);
    const auto sent = sentEncodings();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].at<int32_t>(4), 1);
    EXPECT_EQ(sent[1].at<int32_t>(4), 4);
    EXPECT_EQ(sent[2].at<int32_t>(4), 5);
    for (const auto& call : sent) {
        EXPECT_EQ(call.at<uint32_t>(0), 44u);
        EXPECT_EQ(call.call.args[4], static_cast<int64_t>(kWait));
    }
    EXPECT_EQ(commandCalls("QXNETSDK_SetConfig", 1103).size(), 3u);
    EXPECT_EQ(commandCalls("QXNETSDK_SetConfig", 1102).size(), 2u);  // stream 0, and once after
    // The extra streams' option also goes into "Encode", without the reply pointers.
    const auto stored = callsOf("QXNETSDK_SetNewDevConfig");
    // One store for each of the two extra streams; the main stream adds none.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].args[4], 0);  // no error pointer
    EXPECT_EQ(stored[0].args[5], 0);  // no restart pointer
    EXPECT_EQ(callsOf("QXNETSDK_SetDevConfig").size(), 1u);
}

TEST_F(StreamConfigTest, ExtendedCodecsAreWrittenAsSevenWithTheirOption) {
    auto config = read();
    config->streams[3].codec = 103;
    config->streams[3].codecOption = 42;
    ASSERT_EQ(write(*config), SDK_OK);
    EXPECT_EQ(i32At(numbered(1100, 4), 12), 7);
    EXPECT_EQ(i32At(numbered(1103, 4), 8), 42);
    EXPECT_EQ(encode().extraStreams[0].codecOption, 42);
    // The trip is not symmetric: 103 was sent as 7, so 7 comes back, and the host cannot expect
    // its own code again.
    EXPECT_EQ(read()->streams[3].codec, 7);
}

struct CodecWriteCase {
    int32_t host;
    int32_t sent;
};

// The limit is strict: 100 goes out unchanged and 101 is the first code to become 7. A 0 is passed
// on as it is.
constexpr CodecWriteCase kCodecWrites[] = {{2, 2}, {7, 7}, {100, 100}, {101, 7}, {103, 7}, {0, 0}};

TEST_F(StreamConfigTest, CodecsAboveOneHundredAreWrittenAsSeven) {
    auto config = read();
    for (const CodecWriteCase& c : kCodecWrites) {
        config->streams[4].codec = c.host;
        ASSERT_EQ(write(*config), SDK_OK);
        EXPECT_EQ(i32At(numbered(1100, 5), 12), c.sent) << c.host;
    }
}

TEST_F(StreamConfigTest, OtherCodecsLeaveTheOptionAsTheDeviceHasIt) {
    // Gives main stream 1 an option of 9, at byte 8 of its 1103 record, so that a stray write of
    // the host's 55 or of a zero would show.
    storeNumbered(1103, 1, subRecord(12, 1, {9}));
    auto config = read();
    ASSERT_EQ(config->streams[0].codecOption, 9);
    config->streams[0].codec = 2;
    config->streams[0].codecOption = 55;
    ASSERT_EQ(write(*config), SDK_OK);
    EXPECT_EQ(i32At(numbered(1103, 1), 8), 9);
    EXPECT_EQ(i32At(numbered(1100, 1), 12), 2);
}

TEST_F(StreamConfigTest, TheModeOneValueIsWrittenOnlyInModeOne) {
    auto config = read();
    config->streams[3].bitRateControl = 2;
    config->streams[3].modeOneValue = 5555;
    ASSERT_EQ(write(*config), SDK_OK);
    const auto sent = sentEncodings();
    // The record sent is the device's own with the host's changes laid over it, which is why a
    // value the host may not set here still appears in it.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].at<int32_t>(24), 2);
    EXPECT_EQ(sent[1].at<int32_t>(40), 1024);  // as the device returned it
}

struct EnabledCase {
    size_t block;
    uint8_t enabled;
    int32_t index;
    int32_t sent;
};

constexpr EnabledCase kEnabled[] = {
    {3, 0, 4, 0},  // an extra stream is switched off
    {4, 1, 5, 1},  // and on
    {0, 0, 1, 1},  // a main stream keeps the device's flag
};

TEST_F(StreamConfigTest, OnlyExtraStreamsAreSwitchedOnAndOff) {
    for (const EnabledCase& c : kEnabled) {
        auto config = read();
        config->streams[c.block].videoEnabled = c.enabled;
        QXSIM_JournalClear();
        ASSERT_EQ(write(*config), SDK_OK);
        const auto sent = sentEncodings();
        ASSERT_EQ(sent.size(), 3u);
        // With one main stream the three records stand for blocks 0, 3 and 4, so block 3 is at
        // position 1 and block 4 at position 2.
        const auto& stream = sent[c.block == 0 ? 0 : c.block - 2];
        EXPECT_EQ(stream.at<int32_t>(4), c.index);
        EXPECT_EQ(stream.at<int32_t>(8), c.sent) << c.block;
    }
}

TEST_F(StreamConfigTest, WithNoStreamsOnlyTheStreamValueAndTheTextAreWritten) {
    auto config = read();
    config->mainCount = 0;
    config->extraCount = 0;
    config->streams[0].value1102 = 6;
    QXSIM_JournalClear();
    ASSERT_EQ(write(*config), SDK_OK);
    const auto set = allCalls("QXNETSDK_SetConfig");
    // The single call is the 1102 write that follows the streams. It does not depend on the
    // counts, while each main stream would add another, as the two calls in the ordinary case
    // show.
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].call.args[1], 1102);
    EXPECT_EQ(set[0].at<int32_t>(4), 1);
    EXPECT_EQ(set[0].at<int32_t>(8), 6);
    EXPECT_EQ(callsOf("QXNETSDK_SetDevConfig").size(), 1u);
    EXPECT_EQ(callsOf("QXNETSDK_SetNewDevConfig").size(), 0u);
}

TEST_F(StreamConfigTest, HostCountsBeyondThreeWriteThreeStreams) {
    auto config = read();
    // Counts from the host are held between 0 and 3 like those of the device: 9 becomes 3 and -4
    // becomes 0. That makes three 1100 reads, of which only the one for stream 1 succeeds, and a
    // stream whose read failed is not written.
    config->mainCount = 9;
    config->extraCount = -4;
    QXSIM_JournalClear();
    write(*config);
    const auto sent = sentEncodings();
    EXPECT_EQ(commandCalls("QXNETSDK_GetConfig", 1100).size(), 3u);
    EXPECT_EQ(sent.size(), 1u);  // the device has main stream 1 only
}

TEST_F(StreamConfigTest, TheStreamTextIsWrittenWhenEnabled) {
    auto config = read();
    std::strcpy(config->streams[0].text, "Gate 3");
    ASSERT_EQ(write(*config), SDK_OK);
    EXPECT_STREQ(read()->streams[0].text, "Gate 3");

    // Switching the text off is itself a change that must reach the device, while the new wording
    // must stay behind.
    config->streams[0].textEnabled = 0;
    std::strcpy(config->streams[0].text, "not sent");
    ASSERT_EQ(write(*config), SDK_OK);
    const auto back = read();
    EXPECT_EQ(back->streams[0].textEnabled, 0);
    EXPECT_STREQ(back->streams[0].text, "Gate 3");  // the device keeps its text
}

TEST_F(StreamConfigTest, AStreamTextWithoutANulIsRefusedBeforeAnyCall) {
    auto config = read();
    const auto before = deviceState();
    std::memset(config->streams[0].text, 'A', sizeof config->streams[0].text);
    QXSIM_JournalClear();
    // The text is checked before the streams are handled, so a bad text stops the whole write and
    // leaves no half-changed device.
    EXPECT_EQ(write(*config), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
    EXPECT_TRUE(deviceState() == before);
    // Switched off, the text is not sent and not checked.
    config->streams[0].textEnabled = 0;
    EXPECT_EQ(write(*config), SDK_OK);
}

// One failing read and the writes that remain: the nth call of function fails, and left is how
// many calls of skipped still go out. A command of -1 counts them all, for a function that takes
// no command number. With three streams, losing one 1100 read leaves two 1100 writes.
struct SkippedWriteCase {
    const char* function;
    int32_t nth;
    const char* skipped;
    int64_t command;
    size_t left;
};

// A read that fails is never followed by a write of zeros over the device's settings.
constexpr SkippedWriteCase kSkippedWrites[] = {
    {"QXNETSDK_GetConfig", 1, "QXNETSDK_SetConfig", 1100, 2},      // main stream 1100
    {"QXNETSDK_GetConfig", 2, "QXNETSDK_SetConfig", 1103, 2},      // main stream 1103
    {"QXNETSDK_GetDevConfig", 1, "QXNETSDK_SetDevConfig", 20, 0},  // stream text
    {"QXNETSDK_GetNewDevConfig", 1, "QXNETSDK_SetNewDevConfig", -1, 1},
};

TEST_F(StreamConfigTest, AWriteIsSkippedWhenItsReadFailed) {
    const auto config = read();
    for (const SkippedWriteCase& c : kSkippedWrites) {
        QXSIM_JournalClear();
        QXSIM_FailCall(c.function, c.nth, QXNETSDK_ERROR_TIMEOUT);
        // Skipping one part is not a failure of the whole, because the other parts were still
        // taken.
        EXPECT_EQ(write(*config), SDK_OK) << c.function;
        const size_t written =
            c.command < 0 ? callsOf(c.skipped).size() : commandCalls(c.skipped, c.command).size();
        EXPECT_EQ(written, c.left) << c.function << " " << c.nth;
        QXSIM_ClearScripts();
    }
}

TEST_F(StreamConfigTest, TheStreamValueIsWrittenEvenWhenItsReadFailed) {
    auto config = read();
    // This value comes entirely from the host and is not merged into a record read from the
    // device, so it needs no read before it. The 1100 records do need theirs, and none is sent.
    config->streams[0].value1102 = 8;
    QXSIM_ScriptResult("QXNETSDK_GetConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    QXSIM_JournalClear();
    EXPECT_EQ(write(*config), SDK_OK);
    EXPECT_EQ(commandCalls("QXNETSDK_SetConfig", 1100).size(), 0u);
    EXPECT_EQ(commandCalls("QXNETSDK_SetConfig", 1102).size(), 2u);
    EXPECT_EQ(i32At(numbered(1102, 1), 8), 8);
}

struct WriteFailureCase {
    int64_t login;
    bool refuseWrites;
    int64_t result;
};

TEST_F(StreamConfigTest, AWriteFailsOnlyWhenTheDeviceTookNothing) {
    const auto config = read();
    const WriteFailureCase cases[] = {{login, false, SDK_OK},
                                      {login, true, SDK_FAILED},
                                      {-1, false, SDK_FAILED},
                                      {login + 1000, false, SDK_FAILED}};
    for (const WriteFailureCase& c : cases) {
        if (c.refuseWrites) {
            // All three writing functions have to be refused, since a single accepted write
            // already makes the result SDK_OK.
            for (const char* write :
                 {"QXNETSDK_SetConfig", "QXNETSDK_SetDevConfig", "QXNETSDK_SetNewDevConfig"})
                QXSIM_ScriptResult(write, 0, QXNETSDK_ERROR_NO_RIGHT, -1);
        }
        EXPECT_EQ(SDK_SetCameraStreamConfig(static_cast<uint64_t>(c.login), 0, config.get(), kWait),
                  c.result)
            << c.login;
        // Lifts the refusal, so that the rows after it fail because of their login alone.
        QXSIM_ClearScripts();
    }
}

TEST_F(StreamConfigTest, OneSucceedingWriteIsEnough) {
    const auto config = read();
    QXSIM_ScriptResult("QXNETSDK_SetConfig", 0, QXNETSDK_ERROR_NO_RIGHT, -1);
    QXSIM_ScriptResult("QXNETSDK_SetNewDevConfig", 0, QXNETSDK_ERROR_NO_RIGHT, -1);
    EXPECT_EQ(write(*config), SDK_OK);  // command 20 was taken
}

TEST_F(StreamConfigTest, ChannelsAreReadAndWrittenApart) {
    changeEncode(
        [](QXNETSDK_ENCODE& e) {
            e.mainStreams[0].width = 1280;
            e.mainStreams[0].height = 720;
        },
        2);
    EXPECT_EQ(read(2)->streams[0].resolution, 27);
    EXPECT_EQ(read(0)->streams[0].resolution, 28);
    // Argument 2 is the channel. Both reads are in the journal by now, and neither may have
    // strayed to a channel that was not asked for.
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_GetConfig"))
        EXPECT_TRUE(call.args[2] == 0 || call.args[2] == 2);
}

}  // namespace
}  // namespace keldan::test
