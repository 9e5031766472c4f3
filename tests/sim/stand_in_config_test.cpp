// The stand-in's configuration store: the text form of each name round-trips every byte, bad
// texts are refused without touching anything, writes change later reads, and every
// configuration call takes injected failures.
#include <ctime>
#include <memory>
#include <string>
#include <tuple>

#include "config_fixture.h"
#include "platform/local_time.h"

namespace keldan::test {
namespace {

class StandInConfigTest : public ConfigTest {};

struct NameCase {
    const char* name;
    uint32_t size;
};

constexpr NameCase kNames[] = {
    {"Encode", 2304},
    {"AudioInput", 256},
    {"VideoInOptions", 652},
    {"Lighting_V2", 6184},
    {"Alarm", 338548},
    {"AlarmOut", 220},
    {"ptz.getCurrentProtocolCaps", 1428},
    {"devVideoInput.getFocusStatus", 32},
};

// A record whose bytes are all set, known fields included (texts get printable bytes).
std::vector<uint8_t> patterned(uint32_t size) {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>('A' + i % 23);
    return bytes;
}

TEST_F(StandInConfigTest, ParseOfPackPreservesEveryByte) {
    for (const NameCase& c : kNames) {
        for (const auto& record : {patterned(c.size), std::vector<uint8_t>(c.size, 0)}) {
            std::vector<char> text(4 * c.size + 4096);
            ASSERT_TRUE(QXNETSDK_PacketData(c.name, record.data(), c.size, text.data(),
                                            static_cast<uint32_t>(text.size())))
                << c.name;
            std::vector<uint8_t> parsed(c.size, 0xEE);
            int32_t returned = 0;
            ASSERT_TRUE(QXNETSDK_ParseData(c.name, text.data(), parsed.data(), c.size, &returned))
                << c.name;
            EXPECT_EQ(returned, static_cast<int32_t>(c.size));
            EXPECT_EQ(parsed, record) << c.name;
        }
    }
}

TEST_F(StandInConfigTest, EncodeFieldsAppearByKey) {
    QXNETSDK_ENCODE encode{};
    encode.mainStreams[0].width = 1920;
    encode.mainStreams[0].frameRate = 12.5f;
    encode.extraCount = -2;
    encode.reserved1[0] = 0xAB;
    char text[4096];
    ASSERT_TRUE(QXNETSDK_PacketData("Encode", &encode, sizeof encode, text, sizeof text));
    const std::string packed(text);
    EXPECT_EQ(packed.rfind("[Encode]\n", 0), 0u);
    EXPECT_NE(packed.find("MainFormat[0].Video.Width=1920\n"), std::string::npos);
    EXPECT_NE(packed.find("MainFormat[0].Video.FPS=12.5\n"), std::string::npos);
    EXPECT_NE(packed.find("ExtraFormatCount=-2\n"), std::string::npos);
    EXPECT_NE(packed.find("@940=ab\n"), std::string::npos);
}

struct BadTextCase {
    const char* name;
    const char* text;
    uint32_t size;
    uint32_t error;
};

constexpr BadTextCase kBadTexts[] = {
    {"Encode", "", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[AudioInput]\n", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[Encode]\nMainFormat[9].Video.Width=1\n", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[Encode]\nMainFormatCount=x\n", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[Encode]\nMainFormatCount=99999999999\n", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[Encode]\nMainFormatCount\n", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[Encode]\n@2303=0102\n", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[Encode]\n@0=0g\n", 2304, QXNETSDK_ERROR_PARAMETER},
    {"Encode", "[Encode]\n", 2300, QXNETSDK_ERROR_PARAMETER},
    {"AudioInput", "[AudioInput]\nName=\\q\n", 256, QXNETSDK_ERROR_PARAMETER},
    {"AlarmOut",
     "[AlarmOut]\nName=0123456789012345678901234567890123456789012345678901234567890123456789"
     "01234567890123456789012345678901234567890123456789012345678901234567890123456789\n",
     220, QXNETSDK_ERROR_PARAMETER},
    {"Unknown", "[Unknown]\n", 16, QXNETSDK_ERROR_NOT_SUPPORTED},
};

TEST_F(StandInConfigTest, BadTextsAreRefusedAndTheRecordIsUntouched) {
    for (const BadTextCase& c : kBadTexts) {
        std::vector<uint8_t> record(c.size, 0xEE);
        EXPECT_FALSE(QXNETSDK_ParseData(c.name, c.text, record.data(), c.size, nullptr)) << c.text;
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error) << c.text;
        EXPECT_EQ(record, std::vector<uint8_t>(c.size, 0xEE)) << c.text;
    }
}

TEST_F(StandInConfigTest, PackingIntoASmallBufferFails) {
    const auto record = patterned(2304);
    std::vector<char> text(64, 'z');
    EXPECT_FALSE(QXNETSDK_PacketData("Encode", record.data(), 2304, text.data(), 64));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_BUFFER_SMALL);
    EXPECT_EQ(text, std::vector<char>(64, 'z'));
}

TEST_F(StandInConfigTest, WritesChangeLaterReadsAndBadTextsAreNotStored) {
    const std::string before = storedText("Encode", 0);
    const char* bad = "[Encode]\nNoSuchField=1\n";
    int32_t error = 0;
    EXPECT_FALSE(QXNETSDK_SetNewDevConfig(login, "Encode", 0, bad,
                                          static_cast<uint32_t>(strlen(bad)), &error, nullptr, 0));
    EXPECT_EQ(error, static_cast<int32_t>(QXNETSDK_ERROR_PARAMETER));
    EXPECT_EQ(storedText("Encode", 0), before);

    const char* good = "[Encode]\nMainFormatCount=2\n";
    ASSERT_TRUE(QXNETSDK_SetNewDevConfig(login, "Encode", 0, good, 4096, nullptr, nullptr, 0));
    std::vector<char> text(524288);
    ASSERT_TRUE(QXNETSDK_GetNewDevConfig(login, "Encode", 0, text.data(), 524288, &error, 0));
    EXPECT_STREQ(text.data(), good);
    EXPECT_FALSE(QXNETSDK_SetNewDevConfig(login, "AlarmOut", 9, "[AlarmOut]\n", 11, nullptr,
                                          nullptr, 0));  // the device has no such configuration
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_SUPPORTED);
}

TEST_F(StandInConfigTest, EveryChannelStartsAsAPlausibleCamera) {
    auto caps = std::make_unique<QXNETSDK_ENCODE_CAPS>();
    for (int32_t channel = 0; channel < 4; ++channel) {
        QXNETSDK_ENCODE encode{};
        ASSERT_TRUE(QXSIM_GetNamedRecord(camera, "Encode", channel, &encode, sizeof encode));
        EXPECT_GT(encode.mainCount, 0);
        EXPECT_GT(encode.mainStreams[0].frameRate, 0.0f);
        const QXSIM_CONFIG_KEY key =
            configKey(QXSIM_CONFIG_CAPABILITY, QXNETSDK_CAPS_ENCODE, channel);
        ASSERT_EQ(QXSIM_GetConfigEntry(camera, &key, caps.get(), sizeof *caps),
                  static_cast<int32_t>(sizeof *caps));
        const int32_t blocks[] = {0, 3, 4, 6, 7};
        for (int32_t b : blocks) {
            const QXNETSDK_FORMAT_CAPS& format = caps->formats[b];
            EXPECT_GT(format.pictureSizeCount, 0) << b;
            for (int32_t i = 0; i < format.pictureSizeCount; ++i) {
                EXPECT_GT(format.pictureSizes[i].width, 0);
                EXPECT_GT(format.pictureSizes[i].height, 0);
            }
            if (b < 6) {
                EXPECT_NE(format.videoCodecMask, 0u) << b;
            }
        }
    }
    QXNETSDK_ENCODE none{};
    EXPECT_FALSE(QXSIM_GetNamedRecord(camera, "Encode", 4, &none, sizeof none));
}

// A device's clock starts at the host's local time, where its recordings end, not at a fixed
// date: the local fields of the moment it was added, taken between two readings of the clock.
TEST_F(StandInConfigTest, ADeviceClockStartsAtTheHostsLocalTime) {
    const auto fields = [](const std::tm& t) {
        return std::tuple(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    };
    std::tm before{}, after{};
    ASSERT_TRUE(platform::localTimeOf(std::time(nullptr), before));
    const QXSIM_DEVICE added = simDevice("10.20.9.9");
    const int64_t device = QXSIM_AddDevice(&added);
    ASSERT_TRUE(platform::localTimeOf(std::time(nullptr), after));
    QXNETSDK_TIME clock{};
    ASSERT_TRUE(QXSIM_GetDeviceTime(device, &clock));
    const auto read = std::tuple(static_cast<int>(clock.year), static_cast<int>(clock.month),
                                 static_cast<int>(clock.day), static_cast<int>(clock.hour),
                                 static_cast<int>(clock.minute), static_cast<int>(clock.second));
    EXPECT_LE(fields(before), read);
    EXPECT_LE(read, fields(after));
}

TEST_F(StandInConfigTest, ControlApiSetsReadsAndRemovesEntries) {
    const auto sub = subRecord(44, 4, {1, 2});
    const QXSIM_CONFIG_KEY key = configKey(QXSIM_CONFIG_NUMBERED, 1100, 0, 4);
    store(key, sub.data(), 44);
    EXPECT_EQ(entry(key), sub);
    EXPECT_TRUE(QXSIM_RemoveConfigEntry(camera, &key));
    EXPECT_EQ(QXSIM_GetConfigEntry(camera, &key, nullptr, 0), -1);
    const QXSIM_CONFIG_KEY unknown = configKey(QXSIM_CONFIG_NUMBERED, 4242, 0);
    EXPECT_FALSE(QXSIM_SetConfigEntry(camera, &unknown, sub.data(), 44));
    const QXSIM_CONFIG_KEY badStyle = configKey(99, 1, 0);
    EXPECT_FALSE(QXSIM_SetConfigEntry(camera, &badStyle, sub.data(), 44));
    EXPECT_FALSE(QXSIM_SetConfigEntry(camera + 1000, &key, sub.data(), 44));
    EXPECT_FALSE(QXSIM_SetNamedRecord(camera, "Encode", 0, sub.data(), 44));  // wrong size
}

struct InjectedCase {
    const char* function;
};

constexpr InjectedCase kInjected[] = {
    {"QXNETSDK_GetNewDevConfig"},    {"QXNETSDK_SetNewDevConfig"}, {"QXNETSDK_ParseData"},
    {"QXNETSDK_PacketData"},         {"QXNETSDK_GetConfig"},       {"QXNETSDK_SetConfig"},
    {"QXNETSDK_GetDevConfig"},       {"QXNETSDK_SetDevConfig"},    {"QXNETSDK_GetDevCaps"},
    {"QXNETSDK_QueryNewSystemInfo"}, {"QXNETSDK_QueryDevInfo"},    {"QXNETSDK_QueryDevState"},
};

// Calls `function` once with arguments that would otherwise succeed.
bool callSucceeding(const char* function, int64_t login) {
    const std::string name = function;
    std::vector<char> text(524288);
    QXNETSDK_ENCODE encode{};
    if (name == "QXNETSDK_GetNewDevConfig" || name == "QXNETSDK_QueryNewSystemInfo") {
        const bool query = name == "QXNETSDK_QueryNewSystemInfo";
        return query
                   ? QXNETSDK_QueryNewSystemInfo(login, "devVideoInput.getFocusStatus", 0,
                                                 text.data(), 4096, nullptr, 0)
                   : QXNETSDK_GetNewDevConfig(login, "Encode", 0, text.data(), 524288, nullptr, 0);
    }
    if (name == "QXNETSDK_SetNewDevConfig")
        return QXNETSDK_SetNewDevConfig(login, "Encode", 0, "[Encode]\n", 9, nullptr, nullptr, 0);
    if (name == "QXNETSDK_ParseData")
        return QXNETSDK_ParseData("Encode", "[Encode]\n", &encode, sizeof encode, nullptr);
    if (name == "QXNETSDK_PacketData")
        return QXNETSDK_PacketData("Encode", &encode, sizeof encode, text.data(), 4096);
    std::vector<uint8_t> record = subRecord(12, 4);
    if (name == "QXNETSDK_GetConfig")
        return QXNETSDK_GetConfig(login, 1103, 0, record.data(), 12, 0, nullptr);
    if (name == "QXNETSDK_SetConfig")
        return QXNETSDK_SetConfig(login, 1103, 0, record.data(), 12, 0, nullptr, nullptr);
    std::vector<uint8_t> buffer(340);
    uint32_t returned = 0;
    if (name == "QXNETSDK_GetDevConfig")
        return QXNETSDK_GetDevConfig(login, 3, 0, buffer.data(), 340, &returned, 0);
    if (name == "QXNETSDK_SetDevConfig")
        return QXNETSDK_SetDevConfig(login, 3, 0, buffer.data(), 340, 0);
    if (name == "QXNETSDK_QueryDevState")
        return QXNETSDK_QueryDevState(login, 4, buffer.data(), 340, &returned, 0);
    std::vector<uint8_t> request = subRecord(8, 0);
    std::vector<uint8_t> reply = subRecord(12, 0);
    if (name == "QXNETSDK_QueryDevInfo")
        return QXNETSDK_QueryDevInfo(login, 32, request.data(), reply.data(), nullptr, 0);
    auto caps = std::make_unique<QXNETSDK_ENCODE_CAPS>();
    caps->size = sizeof *caps;
    for (auto& format : caps->formats)
        format.size = sizeof format;
    QXNETSDK_ENCODE_CAPS_REQUEST query{sizeof query, 0, 0, {}, "[Encode]\n"};
    return QXNETSDK_GetDevCaps(login, QXNETSDK_CAPS_ENCODE, &query, caps.get(), 0);
}

TEST_F(StandInConfigTest, EveryConfigurationCallTakesInjectedFailures) {
    const auto option = subRecord(12, 4, {});
    store(configKey(QXSIM_CONFIG_NUMBERED, 1103, 0, 4), option.data(), 12);
    const std::vector<uint8_t> name(340, 0);
    store(configKey(QXSIM_CONFIG_DEVICE, 3, 0), name.data(), 340);
    store(configKey(QXSIM_CONFIG_DEVICE_STATE, 4, -1), name.data(), 100);
    const auto counts = subRecord(12, 0, {});
    store(configKey(QXSIM_CONFIG_DEVICE_INFO, 32, 0), counts.data(), 12);
    QXSIM_CONFIG_KEY focus = configKey(QXSIM_CONFIG_SYSTEM_INFO, 0, 0);
    std::strncpy(focus.name, "devVideoInput.getFocusStatus", sizeof focus.name - 1);
    store(focus, "[devVideoInput.getFocusStatus]\n", 31);

    for (const InjectedCase& c : kInjected) {
        EXPECT_TRUE(callSucceeding(c.function, login)) << c.function;
        QXSIM_FailCall(c.function, 2, QXNETSDK_ERROR_TIMEOUT);
        EXPECT_TRUE(callSucceeding(c.function, login)) << c.function;
        EXPECT_FALSE(callSucceeding(c.function, login)) << c.function;
        EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_TIMEOUT) << c.function;
        EXPECT_TRUE(callSucceeding(c.function, login)) << c.function;
        QXSIM_ScriptResult(c.function, 0, QXNETSDK_ERROR_NO_RIGHT, 1);
        EXPECT_FALSE(callSucceeding(c.function, login)) << c.function;
        EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NO_RIGHT) << c.function;
    }
}

}  // namespace
}  // namespace keldan::test
