// A channel's audio settings: the streams' audio in "Encode" and the encode capabilities, the
// inputs, the input in use and the values of commands 1201-1203, read and written back.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config_fixture.h"

namespace keldan::test {
namespace {

// Ten slots of -1, one for each entry of a stream's codec list. It is what a read gives for a
// stream block that has no codecs to report.
constexpr std::array<int32_t, 10> kNoCodecs{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The helpers reach the simulated camera in two ways. readAudio and writeAudio go through the
// functions under test, while the others read or store the camera's own records directly, so each
// direction can be checked against something other than its counterpart. Everything here works on
// channel 0.
class AudioConfigTest : public ConfigTest {
  protected:
    // The record is filled with 0x5A before the call, so a byte the read fails to set shows up as
    // neither a device value nor the -1 used for missing data. The check on the result does not
    // stop the test, so a caller that passes -1 still gets the record and can look at what a
    // failed read left in it.
    SDK_AUDIO_CONFIG readAudio(int64_t result = 0) const {
        SDK_AUDIO_CONFIG config;
        std::memset(&config, 0x5A, sizeof config);
        EXPECT_EQ(SDK_GetAudioConfig(static_cast<uint64_t>(login), 0, &config, 800), result);
        return config;
    }
    int64_t writeAudio(const SDK_AUDIO_CONFIG& config) const {
        // Cleared just before the write, so the calls a test counts afterwards belong to the write
        // alone and not to the read that usually comes before it.
        QXSIM_JournalClear();
        return SDK_SetAudioConfig(static_cast<uint64_t>(login), 0, &config, 800);
    }

    // The record as the camera holds it now, in a fresh zeroed heap copy owned by the caller.
    // Changing it has no effect on the camera until storeEncode is called.
    std::unique_ptr<QXNETSDK_ENCODE> encode() const {
        auto record = std::make_unique<QXNETSDK_ENCODE>();
        EXPECT_TRUE(QXSIM_GetNamedRecord(camera, "Encode", 0, record.get(), sizeof *record));
        return record;
    }
    void storeEncode(const QXNETSDK_ENCODE& record) const {
        ASSERT_TRUE(QXSIM_SetNamedRecord(camera, "Encode", 0, &record, sizeof record));
    }
    std::string inputName() const {
        std::array<char, 256> record{};
        EXPECT_TRUE(QXSIM_GetNamedRecord(camera, "AudioInput", 0, record.data(), 256));
        // strnlen stops at the end of the buffer, so a record without a zero byte cannot be read
        // past its 256 bytes.
        return std::string(record.data(), strnlen(record.data(), record.size()));
    }
    // Starts from the stored record so that everything after the name survives. The name takes the
    // first 64 bytes, which are zeroed before the copy; copying at most 63 bytes keeps a
    // terminator and leaves nothing of a longer earlier name.
    void storeInputName(const std::string& name) const {
        std::array<char, 256> record{};
        ASSERT_TRUE(QXSIM_GetNamedRecord(camera, "AudioInput", 0, record.data(), 256));
        std::fill(record.begin(), record.begin() + 64, '\0');
        std::memcpy(record.data(), name.data(), std::min<size_t>(name.size(), 63));
        ASSERT_TRUE(QXSIM_SetNamedRecord(camera, "AudioInput", 0, record.data(), 256));
    }
    void storeInputs(std::initializer_list<int32_t> codes, int32_t count) const {
        std::vector<uint8_t> record = subRecord(108, 0, {count});
        size_t offset = 12;
        for (int32_t code : codes) {
            std::memcpy(record.data() + offset, &code, 4);
            offset += 4;
        }
        store(configKey(QXSIM_CONFIG_NUMBERED, 1200, 0), record.data(), 108);
    }
    // Sets what the camera answers to device information query 32, the microphone count ahead of
    // the line count. The input list test uses it to decide which inputs the query adds.
    void storeInputQuery(int32_t microphones, int32_t lines) const {
        const std::vector<uint8_t> reply = subRecord(12, microphones, {lines});
        store(configKey(QXSIM_CONFIG_DEVICE_INFO, 32, 0), reply.data(), 12);
    }

    // Every stored entry of the channel's audio settings.
    std::vector<std::vector<uint8_t>> deviceState() const {
        // The order is relied on elsewhere: entries 0 to 3 are commands 1200 to 1203, entry 4 is
        // "Encode" and entry 5 is "AudioInput". Tests pick single entries by these positions, so a
        // new entry belongs at the end.
        std::vector<std::vector<uint8_t>> state;
        for (uint32_t command : {1200u, 1201u, 1202u, 1203u})
            state.push_back(entry(configKey(QXSIM_CONFIG_NUMBERED, command, 0)));
        for (const char* name : {"Encode", "AudioInput"}) {
            const std::string text = storedText(name, 0);
            state.emplace_back(text.begin(), text.end());
        }
        return state;
    }
};

// Copies the plain array into a std::array, which compares by value with == and so can be checked
// against a whole expected list at once.
std::array<int32_t, 10> codecsOf(const SDK_AUDIO_STREAM& stream) {
    std::array<int32_t, 10> codecs;
    std::copy(std::begin(stream.codecs), std::end(stream.codecs), codecs.begin());
    return codecs;
}

TEST_F(AudioConfigTest, ReadsThePlausibleCamera) {
    const SDK_AUDIO_CONFIG c = readAudio();
    EXPECT_EQ(c.mainStreams, 1);
    EXPECT_EQ(c.extraStreams, 2);
    const std::array<int32_t, 10> cameraCodecs{0, 1, 14, -1, -1, -1, -1, -1, -1, -1};
    struct StreamCase {
        int block;
        int enabled;
        int32_t codec, value;
        std::array<int32_t, 10> codecs;
    };
    // Blocks 0 to 2 are main streams and 3 to 5 are extra streams. With one main and two extra
    // streams, blocks 0, 3 and 4 carry data; 1, 2 and 5 still read as zeros in their settings but
    // have no codecs.
    const StreamCase kCases[] = {{0, 1, 0, 8000, cameraCodecs}, {1, 0, 0, 0, kNoCodecs},
                                 {2, 0, 0, 0, kNoCodecs},       {3, 1, 0, 8000, cameraCodecs},
                                 {4, 1, 0, 8000, cameraCodecs}, {5, 0, 0, 0, kNoCodecs}};
    for (const StreamCase& s : kCases) {
        const SDK_AUDIO_STREAM& stream = c.streams[s.block];
        EXPECT_EQ(stream.enabled, s.enabled) << s.block;
        EXPECT_EQ(stream.codec, s.codec) << s.block;
        EXPECT_EQ(stream.value, s.value) << s.block;
        EXPECT_EQ(codecsOf(stream), s.codecs) << s.block;
        EXPECT_EQ(stream.reserved1[0], 0xFF) << s.block;  // bytes the device does not supply
    }
    // The order comes from command 1200, which lists 4 first. Query 32 alone would give 8 before
    // 4, as the test with a failed input command shows.
    EXPECT_EQ(std::vector<int32_t>(std::begin(c.inputs), std::end(c.inputs)),
              (std::vector<int32_t>{4, 8, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(c.input, SDK_AUDIO_INPUT_MIC);
    EXPECT_EQ(c.value1201, 1);
    EXPECT_EQ(c.value1202, 60);
    EXPECT_EQ(c.value1203, 2);
    EXPECT_EQ(c.reserved0[0], 0xFF);
}

TEST_F(AudioConfigTest, AsksTheDeviceWithTheHostsWaitButQuery32) {
    readAudio();
    // The order of a read: "Encode" is fetched and parsed, then packed again for the capability
    // query; command 1200 follows, then "AudioInput", query 32 and commands 1201 to 1203. Tests
    // that fail the nth call of a function depend on this order, so a change here shifts their
    // numbers too.
    EXPECT_EQ(journalFunctions(),
              (std::vector<std::string>{
                  "QXNETSDK_GetNewDevConfig", "QXNETSDK_ParseData", "QXNETSDK_PacketData",
                  "QXNETSDK_GetDevCaps", "QXNETSDK_GetConfig", "QXNETSDK_GetNewDevConfig",
                  "QXNETSDK_ParseData", "QXNETSDK_QueryDevInfo", "QXNETSDK_GetConfig",
                  "QXNETSDK_GetConfig", "QXNETSDK_GetConfig"}));
    EXPECT_EQ(callsOf("QXNETSDK_QueryDevInfo")[0].args[1], 32);
    // Query 32 waits a fixed 1000, whereas the other calls checked here pass on the 800 given by
    // the caller.
    EXPECT_EQ(callsOf("QXNETSDK_QueryDevInfo")[0].args[3], 1000);
    EXPECT_EQ(callsOf("QXNETSDK_GetDevCaps")[0].args[2], 800);
    std::vector<int64_t> commands;
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_GetConfig")) {
        commands.push_back(call.args[1]);
        EXPECT_EQ(call.args[4], 800);
    }
    EXPECT_EQ(commands, (std::vector<int64_t>{1200, 1201, 1202, 1203}));
    uint8_t request[8];
    ASSERT_EQ(QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_QueryDevInfo", 0), request, 8), 8u);
    // The request starts with its own size, 8 bytes.
    EXPECT_EQ(ConfigTest::i32At(std::vector<uint8_t>(request, request + 8), 0), 8);
}

TEST_F(AudioConfigTest, ADeviceThatAnswersNothingGivesAllBytes0xFFAndAFailure) {
    // The final -1 keeps the failure in force for every later call of the function, unlike
    // QXSIM_FailCall, which fails a single one.
    for (const char* function :
         {"QXNETSDK_GetNewDevConfig", "QXNETSDK_GetConfig", "QXNETSDK_QueryDevInfo"})
        QXSIM_ScriptResult(function, 0, QXNETSDK_ERROR_TIMEOUT, -1);
    const SDK_AUDIO_CONFIG c = readAudio(-1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&c);
    EXPECT_EQ(std::count(bytes, bytes + sizeof c, 0xFF), static_cast<long>(sizeof c));
    EXPECT_EQ(callsOf("QXNETSDK_GetDevCaps").size(), 0u);  // no text, no query
}

TEST_F(AudioConfigTest, ALoginTheDeviceDoesNotKnowFailsBothWays) {
    const auto before = deviceState();
    // Read through the valid login first, so the writes below have a proper record and the login
    // is the only reason left for them to fail.
    const SDK_AUDIO_CONFIG good = readAudio();
    for (int64_t unknown : {int64_t{-1}, int64_t{0}, login + 1000}) {
        SDK_AUDIO_CONFIG c;
        EXPECT_EQ(SDK_GetAudioConfig(static_cast<uint64_t>(unknown), 0, &c, 100), -1) << unknown;
        // The record is filled even when the read fails: c starts out uninitialised, and its input
        // must still come back as -1.
        EXPECT_EQ(c.input, -1);
        EXPECT_EQ(SDK_SetAudioConfig(static_cast<uint64_t>(unknown), 0, &good, 100), -1) << unknown;
    }
    EXPECT_EQ(deviceState(), before);
}

TEST_F(AudioConfigTest, NullRecordsAreRefusedWithoutACall) {
    EXPECT_EQ(SDK_GetAudioConfig(static_cast<uint64_t>(login), 0, nullptr, 100), -1);
    EXPECT_EQ(SDK_SetAudioConfig(static_cast<uint64_t>(login), 0, nullptr, 100), -1);
    // An empty journal shows that the null check comes before any call to the device library.
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

struct InputNameCase {
    const char* name;
    int32_t input;
};

// The name must match in full and in case: "mic", "Line" and "LineIn2" all read as -1, just like
// an empty name.
TEST_F(AudioConfigTest, TheInputNameReadsAsItsCode) {
    constexpr InputNameCase kCases[] = {{"Mic", 8},      {"LineIn", 4}, {"mic", -1},
                                        {"LineIn2", -1}, {"", -1},      {"Line", -1}};
    for (const InputNameCase& c : kCases) {
        storeInputName(c.name);
        EXPECT_EQ(readAudio().input, c.input) << c.name;
    }
}

struct InputListCase {
    const char* what;
    std::vector<int32_t> codes;
    int32_t count;
    int32_t microphones, lines;
    std::vector<int32_t> expected;
};

// The codes of command 1200 come first, cut to the eight slots. Then 8 is added if query 32
// reports a microphone and 4 if it reports a line, each only when it is not listed yet and a slot
// is free. For example, {4} with one microphone gives 4, 8. A count of 50 yields the first eight
// codes, and a negative count yields none, so the 4 in that case is the one added for the line.
TEST_F(AudioConfigTest, TheInputListJoinsCommand1200AndQuery32WithinItsSlots) {
    // Holds 4 but not 8, so with one microphone and one line the 8 is really new and is dropped
    // only because no slot is left.
    const std::vector<int32_t> full{4, 1, 2, 3, 5, 6, 7, 9};
    const InputListCase kCases[] = {
        {"line listed, one microphone", {4}, 1, 1, 0, {4, 8, -1, -1, -1, -1, -1, -1}},
        {"both known already", {8, 4}, 2, 1, 1, {8, 4, -1, -1, -1, -1, -1, -1}},
        {"microphone first", {}, 0, 2, 1, {8, 4, -1, -1, -1, -1, -1, -1}},
        {"none reported", {3}, 1, 0, -1, {3, -1, -1, -1, -1, -1, -1, -1}},
        {"a full list takes nothing", full, 8, 1, 1, full},
        {"a count above the slots",
         {1, 2, 3, 5, 6, 7, 9, 10, 11, 12},
         50,
         1,
         0,
         {1, 2, 3, 5, 6, 7, 9, 10}},
        {"a negative count", {4}, -3, 0, 1, {4, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const InputListCase& c : kCases) {
        std::vector<uint8_t> record = subRecord(108, 0, {c.count});
        // The codes start at byte 12, after the count, at four bytes each. The longest case has
        // ten and ends at byte 52, well inside the 108.
        for (size_t i = 0; i < c.codes.size(); ++i)
            std::memcpy(record.data() + 12 + 4 * i, &c.codes[i], 4);
        store(configKey(QXSIM_CONFIG_NUMBERED, 1200, 0), record.data(), 108);
        storeInputQuery(c.microphones, c.lines);
        const SDK_AUDIO_CONFIG a = readAudio();
        EXPECT_EQ(std::vector<int32_t>(std::begin(a.inputs), std::end(a.inputs)), c.expected)
            << c.what;
    }
}

TEST_F(AudioConfigTest, AFailedInputCommandLeavesTheListToQuery32) {
    // The first QXNETSDK_GetConfig of a read is command 1200. The later commands are still asked,
    // which the check of value1201 confirms.
    QXSIM_FailCall("QXNETSDK_GetConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    const SDK_AUDIO_CONFIG c = readAudio();
    EXPECT_EQ(std::vector<int32_t>(std::begin(c.inputs), std::end(c.inputs)),
              (std::vector<int32_t>{8, 4, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(c.value1201, 1);
}

// Each case breaks one call and checks that only the fields fed by it are lost. The nth call is
// counted from the moment the failure is set, and it fails once, so the cases do not disturb each
// other. In a read, the third QXNETSDK_GetConfig is command 1202, the second
// QXNETSDK_GetNewDevConfig is "AudioInput" and the first QXNETSDK_ParseData is "Encode".
TEST_F(AudioConfigTest, FailedCallsLeaveTheirFieldsMinusOne) {
    struct FailureCase {
        const char* function;
        int nth;
    };
    constexpr FailureCase kCases[] = {{"QXNETSDK_GetConfig", 3},
                                      {"QXNETSDK_GetNewDevConfig", 2},
                                      {"QXNETSDK_GetDevCaps", 1},
                                      {"QXNETSDK_ParseData", 1}};
    for (const FailureCase& f : kCases) {
        QXSIM_FailCall(f.function, f.nth, QXNETSDK_ERROR_TIMEOUT);
        const SDK_AUDIO_CONFIG c = readAudio();
        const std::string name = f.function;
        SCOPED_TRACE(name + " " + std::to_string(f.nth));
        EXPECT_EQ(c.value1202, name == "QXNETSDK_GetConfig" ? -1 : 60);
        EXPECT_EQ(c.input, name == "QXNETSDK_GetNewDevConfig" ? -1 : 8);
        EXPECT_EQ(codecsOf(c.streams[0])[0], name == "QXNETSDK_GetDevCaps" ? -1 : 0);
        // A text that does not parse still goes to the capability query, packed as zeros.
        EXPECT_EQ(c.streams[0].value, name == "QXNETSDK_ParseData" ? -1 : 8000);
        // The stream count has two sources, the capabilities and the "Encode" record, so losing
        // either one still leaves it known.
        EXPECT_EQ(c.mainStreams, 1);
    }
}

// The capability counts take precedence over those in "Encode" and are held to 0 to 3: 9 becomes 3
// and -4 becomes 0, although "Encode" says 4 extra streams. Of the 64 codecs only the first ten
// fit, 20 to 29. Block 3 is the first extra stream, so with no extra streams its list stays empty.
TEST_F(AudioConfigTest, CountsAndCodecListsStayWithinTheRecord) {
    auto caps = std::make_unique<QXNETSDK_ENCODE_CAPS>();
    const QXSIM_CONFIG_KEY key = configKey(QXSIM_CONFIG_CAPABILITY, QXNETSDK_CAPS_ENCODE, 0);
    ASSERT_EQ(QXSIM_GetConfigEntry(camera, &key, caps.get(), sizeof *caps),
              static_cast<int32_t>(sizeof *caps));
    caps->mainCount = 9;
    caps->extraCount = -4;
    QXNETSDK_FORMAT_CAPS& block = caps->formats[2];
    block.audioCodecCount = 64;
    for (int32_t i = 0; i < 64; ++i)
        block.audioCodecs[i] = 20 + i;
    store(key, caps.get(), sizeof *caps);
    auto record = encode();
    record->mainCount = 6;
    record->extraCount = 4;
    storeEncode(*record);

    const SDK_AUDIO_CONFIG c = readAudio();
    EXPECT_EQ(c.mainStreams, 3);
    EXPECT_EQ(c.extraStreams, 0);
    EXPECT_EQ(codecsOf(c.streams[2]),
              (std::array<int32_t, 10>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(codecsOf(c.streams[3]), kNoCodecs);

    // Without the capabilities, the counts come from "Encode" and are cut to three in the same
    // way, 6 and 4 both becoming 3.
    QXSIM_FailCall("QXNETSDK_GetDevCaps", 1, QXNETSDK_ERROR_TIMEOUT);
    const SDK_AUDIO_CONFIG fromEncode = readAudio();
    EXPECT_EQ(fromEncode.mainStreams, 3);  // the record's 6, within its three blocks
    EXPECT_EQ(fromEncode.extraStreams, 3);
}

TEST_F(AudioConfigTest, AReadWrittenBackLeavesTheDeviceAsItWas) {
    const auto before = deviceState();
    const SDK_AUDIO_CONFIG c = readAudio();
    EXPECT_EQ(writeAudio(c), 0);
    EXPECT_EQ(deviceState(), before);
    const SDK_AUDIO_CONFIG again = readAudio();
    // Comparing raw bytes works because a read sets the whole record, with 0xFF in the bytes the
    // device does not supply.
    EXPECT_EQ(std::memcmp(&again, &c, sizeof c), 0);
}

TEST_F(AudioConfigTest, WritesTheFourStreamsTheInputAndTheValues) {
    SDK_AUDIO_CONFIG c = readAudio();
    // Every block gets its own numbers, so a value stored in the wrong stream would be noticed.
    for (int b : {0, 1, 2, 3, 4, 5}) {
        c.streams[b].enabled = b % 2;
        c.streams[b].codec = 10 + b;
        c.streams[b].value = 100 + b;
    }
    c.input = SDK_AUDIO_INPUT_LINE;
    c.value1201 = 0;
    c.value1202 = -20;
    c.value1203 = 7;
    EXPECT_EQ(writeAudio(c), 0);
    const auto record = encode();
    EXPECT_EQ(record->mainStreams[0].audioEnabled, 0);
    EXPECT_EQ(record->mainStreams[0].audioCodec, 10);
    EXPECT_EQ(record->mainStreams[0].audioValue, 100);
    // Extra stream k is taken from block 3 + k, so k = 2 must hold block 5: enabled 1, codec 15,
    // value 105. That stream is written although the camera reports only two extra streams.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(record->extraStreams[k].audioEnabled, (3 + k) % 2) << k;
        EXPECT_EQ(record->extraStreams[k].audioCodec, 13 + k) << k;
        EXPECT_EQ(record->extraStreams[k].audioValue, 103 + k) << k;
    }
    EXPECT_EQ(record->mainStreams[0].width, 1920);  // video untouched
    EXPECT_EQ(inputName(), "LineIn");
    const SDK_AUDIO_CONFIG r = readAudio();
    EXPECT_EQ(r.input, SDK_AUDIO_INPUT_LINE);
    EXPECT_EQ(r.value1201, 0);
    EXPECT_EQ(r.value1202, -20);
    EXPECT_EQ(r.value1203, 7);
    const auto named = callsOf("QXNETSDK_SetNewDevConfig");
    ASSERT_EQ(named.size(), 2u);
    EXPECT_STREQ(named[0].texts[0], "Encode");
    EXPECT_EQ(named[0].args[4], 1);  // the device's error and restart flag are asked for
    EXPECT_EQ(named[0].args[5], 1);
    EXPECT_EQ(named[0].args[3], 800);
}

TEST_F(AudioConfigTest, WritingNeverChangesMainStreams1And2) {
    auto record = encode();
    // With a count of three, main streams 1 and 2 are in use, so they stay unchanged because a
    // write leaves them alone and not because they are idle.
    record->mainCount = 3;
    record->mainStreams[1].audioEnabled = 1;
    record->mainStreams[1].audioCodec = 14;
    record->mainStreams[2].audioValue = 16000;
    storeEncode(*record);
    SDK_AUDIO_CONFIG c = readAudio();
    for (int b : {1, 2}) {
        c.streams[b].enabled = 0;
        c.streams[b].codec = 99;
        c.streams[b].value = 99;
    }
    EXPECT_EQ(writeAudio(c), 0);
    const auto after = encode();
    // The two streams lie next to each other in the record, so one comparison covers both, video
    // fields included.
    EXPECT_EQ(std::memcmp(&after->mainStreams[1], &record->mainStreams[1],
                          2 * sizeof(QXNETSDK_STREAM_FORMAT)),
              0);
}

// Only the line and microphone codes have a name to store. Any other code leaves the stored name
// in place, and the write still succeeds.
TEST_F(AudioConfigTest, AnInputTypeWithoutANameLeavesTheDevicesName) {
    for (int32_t input : {6, -1, 0, 12}) {
        storeInputName("Mic");
        SDK_AUDIO_CONFIG c = readAudio();
        c.input = input;
        EXPECT_EQ(writeAudio(c), 0);
        EXPECT_EQ(inputName(), "Mic") << input;
    }
    storeInputName("LineInWithALongerName");
    SDK_AUDIO_CONFIG c = readAudio();
    c.input = SDK_AUDIO_INPUT_MIC;
    EXPECT_EQ(writeAudio(c), 0);
    EXPECT_EQ(inputName(), "Mic");  // nothing of the longer name is left
}

// A write reads each of commands 1201 to 1203 before setting it, and skips the one whose read
// fails while storing the other two. It does not read command 1200, so here the nth
// QXNETSDK_GetConfig is command 1200 + nth, which is also the entry's position in deviceState.
TEST_F(AudioConfigTest, ValuesWhoseReadFailsAreNotWritten) {
    for (int nth : {1, 2, 3}) {
        const auto before = deviceState();
        SDK_AUDIO_CONFIG c = readAudio();
        c.value1201 = 0;
        c.value1202 = 0;
        c.value1203 = 0;
        // Set after readAudio, which calls the same function and would otherwise use up the
        // failure.
        QXSIM_FailCall("QXNETSDK_GetConfig", nth, QXNETSDK_ERROR_TIMEOUT);
        EXPECT_EQ(writeAudio(c), 0);
        EXPECT_EQ(callsOf("QXNETSDK_SetConfig").size(), 2u) << nth;
        const uint32_t command = 1200 + static_cast<uint32_t>(nth);
        EXPECT_EQ(entry(configKey(QXSIM_CONFIG_NUMBERED, command, 0)), before[nth]) << nth;
        for (uint32_t other = 1201; other <= 1203; ++other) {
            if (other == command) continue;
            // The value sits at byte 4 of the stored entry, behind the size.
            EXPECT_EQ(i32At(entry(configKey(QXSIM_CONFIG_NUMBERED, other, 0)), 4), 0) << nth;
        }
        // Put the values back for the next case.
        for (size_t k = 1; k <= 3; ++k)
            store(configKey(QXSIM_CONFIG_NUMBERED, 1200 + static_cast<uint32_t>(k), 0),
                  before[k].data(), static_cast<uint32_t>(before[k].size()));
    }
}

// Each named configuration is fetched, parsed, changed, packed and only then sent. A failure at
// any of the steps before sending skips that configuration alone: the other one is still written,
// and the result is 0.
TEST_F(AudioConfigTest, ANamedConfigurationThatCannotBeReadIsNotWritten) {
    struct SkipCase {
        const char* function;
        int nth;
        const char* skipped;
    };
    constexpr SkipCase kCases[] = {{"QXNETSDK_GetNewDevConfig", 1, "Encode"},
                                   {"QXNETSDK_ParseData", 2, "AudioInput"},
                                   {"QXNETSDK_PacketData", 1, "Encode"}};
    for (const SkipCase& s : kCases) {
        const auto before = deviceState();
        SDK_AUDIO_CONFIG c = readAudio();
        c.streams[0].codec = 55;
        c.input = SDK_AUDIO_INPUT_LINE;
        QXSIM_FailCall(s.function, s.nth, QXNETSDK_ERROR_TIMEOUT);
        EXPECT_EQ(writeAudio(c), 0);
        const auto named = callsOf("QXNETSDK_SetNewDevConfig");
        ASSERT_EQ(named.size(), 1u) << s.function;
        EXPECT_STRNE(named[0].texts[0], s.skipped);
        const std::string text = storedText(s.skipped, 0);
        // Positions 4 and 5 of deviceState are "Encode" and "AudioInput".
        EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()),
                  before[std::string(s.skipped) == "Encode" ? 4 : 5])
            << s.function;
        // Put the device back for the next case.
        for (const char* name : {"Encode", "AudioInput"}) {
            const auto& bytes = before[std::string(name) == "Encode" ? 4 : 5];
            store(namedKey(name, 0), bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
    }
}

TEST_F(AudioConfigTest, FailsWhenEveryWriteFailsAndSucceedsWhenOneIsStored) {
    const SDK_AUDIO_CONFIG c = readAudio();
    QXSIM_ScriptResult("QXNETSDK_SetConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    QXSIM_ScriptResult("QXNETSDK_SetNewDevConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    EXPECT_EQ(writeAudio(c), -1);
    // All three values are attempted even though the first one fails.
    EXPECT_EQ(callsOf("QXNETSDK_SetConfig").size(), 3u);
    QXSIM_ClearScripts();
    // Only the named configurations fail now. The three values are stored, and that is enough for
    // the write to count as a success.
    QXSIM_ScriptResult("QXNETSDK_SetNewDevConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    EXPECT_EQ(writeAudio(c), 0);
}

}  // namespace
}  // namespace keldan::test
