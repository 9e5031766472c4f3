// Writing a camera's image settings: what each group sends, the groups the capability flags
// leave out, and the groups that are not written when their current values cannot be read.
#include <string>
#include <vector>

#include "camera_fixture.h"

namespace keldan::test {
namespace {

// Adds a write whose calls can be looked at on their own.
class CameraWriteTest : public CameraConfigTest {
  protected:
    int64_t write(const SDK_CAMERA_CONFIG& config, uint64_t wait = 700) const {
        // Drops the calls of the read that usually comes before, so that counts and positions in
        // the journal belong to the write alone.
        QXSIM_JournalClear();
        return SDK_SetCameraConfig(static_cast<uint64_t>(login), 0, &config, wait);
    }
};

// The device is compared byte by byte and the record as a whole, so a value lost on the way in
// either direction shows. This holds for the state the simulated device starts with; the last test
// of the file has a stored value that a write does replace.
TEST_F(CameraWriteTest, AReadWrittenBackLeavesTheDeviceAsItWas) {
    const auto before = deviceState();
    const SDK_CAMERA_CONFIG c = readCamera();
    EXPECT_EQ(write(c), 0);
    expectSameState(before, deviceState());
    const SDK_CAMERA_CONFIG again = readCamera();
    EXPECT_EQ(std::memcmp(&again, &c, sizeof c), 0);
}

TEST_F(CameraWriteTest, SendsTheGroupsInTheDevicesOrder) {
    EXPECT_EQ(write(readCamera()), 0);
    // Exactly the reverse of the order in which a read asks for the groups.
    EXPECT_EQ(commandsOf("QXNETSDK_SetConfig"),
              (std::vector<int64_t>{1312, 1316, 1315, 1309, 1320, 1306, 1303, 1302, 1301, 1318}));
    // Six groups are fetched again before they are written, because the write keeps some of their
    // current values. 1315, 1309, 1303 and 1301 are sent without a read and are built from the
    // host's record alone.
    EXPECT_EQ(commandsOf("QXNETSDK_GetConfig"),
              (std::vector<int64_t>{1312, 1316, 1320, 1306, 1302, 1318}));
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_SetConfig")) {
        EXPECT_EQ(call.args[4], 3000);
        EXPECT_NE(call.args[3], 0);
    }
    // Index 6 is 1303 in the order above. A read takes this group one profile at a time, a write
    // sends the three profiles together.
    EXPECT_EQ(callsOf("QXNETSDK_SetConfig")[6].args[3], 36);  // 1303: three 12-byte records
    const auto named = callsOf("QXNETSDK_SetNewDevConfig");
    ASSERT_EQ(named.size(), 2u);
    EXPECT_STREQ(named[0].texts[0], "Lighting_V2");
    EXPECT_STREQ(named[1].texts[0], "VideoInOptions");
    EXPECT_EQ(named[0].args[3], 700);
}

// The changes are spread over groups and profiles, so a value written to the wrong profile would
// fail. The values that depend on a mode are changed in profiles whose mode, as read, lets them
// through: 3 for 1312, 2 for 1320 and 1 for 1316.
TEST_F(CameraWriteTest, WrittenValuesAreWhatTheNextReadReturns) {
    SDK_CAMERA_CONFIG c = readCamera();
    c.profiles[1].cmd1301_8 = 70;
    c.profiles[2].cmd1318_12 = 9;
    c.profiles[0].cmd1306_12 = 44;
    c.profiles[0].cmd1306_56 = 0;
    c.profiles[1].cmd1315_16 = 33;
    c.profiles[2].cmd1316_12 = 12;
    c.profiles[0].cmd1320_12 = 21;
    c.profiles[1].cmd1312_12 = 77;
    c.profiles[2].cmd1303Flag = 0;
    c.profiles[0].cmd1302Mode = 3;
    c.profiles[0].cmd1302Enabled = 0;
    c.profiles[0].cmd1309_24 = 64;
    c.profiles[0].lighting16 = 99;
    c.videoInValues[1] = 61;
    EXPECT_EQ(write(c), 0);
    const SDK_CAMERA_CONFIG r = readCamera();
    EXPECT_EQ(r.profiles[1].cmd1301_8, 70);
    EXPECT_EQ(r.profiles[2].cmd1318_12, 9);
    EXPECT_EQ(r.profiles[0].cmd1306_12, 44);
    EXPECT_EQ(r.profiles[0].cmd1306_56, 0);
    EXPECT_EQ(r.profiles[1].cmd1315_16, 33);
    EXPECT_EQ(r.profiles[2].cmd1316_12, 12);
    EXPECT_EQ(r.profiles[0].cmd1320_12, 21);
    EXPECT_EQ(r.profiles[1].cmd1312_12, 77);
    EXPECT_EQ(r.profiles[2].cmd1303Flag, 0);
    EXPECT_EQ(r.profiles[0].cmd1302Mode, 3);
    EXPECT_EQ(r.profiles[0].cmd1302Enabled, 0);
    EXPECT_EQ(r.profiles[0].cmd1309_24, 64);
    EXPECT_EQ(r.profiles[0].lighting16, 99);
    EXPECT_EQ(r.videoInValues[1], 61u);
    // Offset 40 of 1306 and offset 16 of 1312 were not set by this test. They stay because both
    // groups are written over a fresh copy of the device's sub-record.
    EXPECT_EQ(valueAt(sub(1306, 0), 40), 3);  // the device's own value survives
    EXPECT_EQ(valueAt(sub(1312, 1), 16), 9);
}

// A 64-bit picture field of the profile and the offset at which its low 32 bits are sent.
struct NonNegativeCase {
    int64_t SDK_CAMERA_PROFILE::*field;
    uint32_t offset;
};

// Negative values are raised to 0 before the value is cut to 32 bits: -5 is sent as 0, and (1 <<
// 32) + 6 as 6. cmd1301_24 takes no part in this and is sent as -3.
TEST_F(CameraWriteTest, NegativePictureValuesAreSentAsZeroAndWideOnesAsTheirLow32Bits) {
    constexpr NonNegativeCase kCases[] = {{&SDK_CAMERA_PROFILE::cmd1301_8, 8},
                                          {&SDK_CAMERA_PROFILE::cmd1301_12, 12},
                                          {&SDK_CAMERA_PROFILE::cmd1301_16, 16},
                                          {&SDK_CAMERA_PROFILE::cmd1301_20, 20},
                                          {&SDK_CAMERA_PROFILE::cmd1301_28, 28}};
    for (const NonNegativeCase& c : kCases) {
        SDK_CAMERA_CONFIG config = readCamera();
        config.profiles[0].*c.field = -5;
        config.profiles[1].*c.field = (int64_t{1} << 32) + 6;
        config.profiles[2].cmd1301_24 = -3;  // the 32-bit field keeps its sign
        EXPECT_EQ(write(config), 0);
        const auto sent = sentRecord(1301);
        // Three sub-records of 64 bytes, so profile 1 starts at 64 and profile 2 at 128 in the
        // checks below.
        ASSERT_EQ(sent.size(), 192u);
        EXPECT_EQ(valueAt(sent, c.offset), 0) << c.offset;
        EXPECT_EQ(valueAt(sent, 64 + c.offset), 6) << c.offset;
        EXPECT_EQ(valueAt(sent, 128 + 24), -3);
    }
}

// Outside mode 3 the value is sent as 0 and not left as the device has it: profile 0 is in mode 2,
// and its 40 never arrives. Profile 1 is still in mode 3 and its 41 does. Command 1316 treats its
// values differently, see below.
TEST_F(CameraWriteTest, Command1312SendsItsValueInMode3Only) {
    SDK_CAMERA_CONFIG c = readCamera();
    c.profiles[0].cmd1312Mode = 2;
    c.profiles[0].cmd1312_12 = 40;
    c.profiles[1].cmd1312_12 = 41;
    EXPECT_EQ(write(c), 0);
    EXPECT_EQ(valueAt(sub(1312, 0), 8), 2);
    EXPECT_EQ(valueAt(sub(1312, 0), 12), 0);
    EXPECT_EQ(valueAt(sub(1312, 1), 12), 41);
}

// The mode the host writes, the flag and selector on the device before the write, and the two
// values expected after it.
struct ModeWriteCase {
    int64_t mode;
    int32_t deviceFlag, deviceSelector;
    int32_t flag, selector;
};

TEST_F(CameraWriteTest, Command1302WritesTheModeIntoTheFieldItNames) {
    // Mode 0 clears both values. Mode 1 sets the flag and keeps the selector, so {1, 0, 2} ends as
    // 1 and 2. Modes 2 and 3 put 1 or 2 into the selector and keep the flag, so {3, 0, 1} ends as
    // 0 and 2. Modes outside 0 to 3, here 7 and -1, change neither value.
    constexpr ModeWriteCase kCases[] = {{0, 1, 2, 0, 0}, {1, 0, 2, 1, 2}, {2, 1, 0, 1, 1},
                                        {3, 0, 1, 0, 2}, {7, 1, 2, 1, 2}, {-1, 0, 1, 0, 1}};
    for (const ModeWriteCase& c : kCases) {
        changeSub(1302, 2, {{12, c.deviceFlag}, {16, c.deviceSelector}});
        SDK_CAMERA_CONFIG config = readCamera();
        config.profiles[2].cmd1302Mode = c.mode;
        EXPECT_EQ(write(config), 0);
        EXPECT_EQ(valueAt(sub(1302, 2), 12), c.flag) << "mode " << c.mode;
        EXPECT_EQ(valueAt(sub(1302, 2), 16), c.selector) << "mode " << c.mode;
    }
}

// A value that the mode does not use keeps what the device has. In mode 2 of 1316 the 1 from the
// host is ignored and 30 stays. In mode 3 of 1320 offsets 16 and 20 are written and offset 12
// keeps its 50.
TEST_F(CameraWriteTest, ModesPickTheValuesOfCommands1316And1320) {
    SDK_CAMERA_CONFIG c = readCamera();
    c.profiles[0].cmd1316Mode = 2;
    c.profiles[0].cmd1316_12 = 1;
    c.profiles[0].cmd1320Mode = 3;
    c.profiles[0].cmd1320_12 = 5;
    c.profiles[0].cmd1320_16 = 6;
    c.profiles[0].cmd1320_20 = 7;
    EXPECT_EQ(write(c), 0);
    EXPECT_EQ(valueAt(sub(1316, 0), 8), 2);
    EXPECT_EQ(valueAt(sub(1316, 0), 12), 30);  // the device's value: mode 1 only
    EXPECT_EQ(valueAt(sub(1320, 0), 8), 3);
    EXPECT_EQ(valueAt(sub(1320, 0), 12), 50);  // mode 2 only
    EXPECT_EQ(valueAt(sub(1320, 0), 16), 6);
    EXPECT_EQ(valueAt(sub(1320, 0), 20), 7);
}

// A read delivers some of these fields in certain modes only, a write has no such condition. A
// host that changes the mode therefore has to fill in the other fields itself.
TEST_F(CameraWriteTest, Command1309SendsEveryFieldWhateverTheMode) {
    SDK_CAMERA_CONFIG c = readCamera();
    SDK_CAMERA_PROFILE& p = c.profiles[1];
    p.cmd1309Mode = 4;
    p.cmd1309_12 = 1;
    p.cmd1309_16 = 2;
    p.cmd1309_20 = 3;
    p.cmd1309_24 = 4;
    p.cmd1309_28 = 5;
    p.cmd1309_32 = 6;
    p.cmd1309_36 = 7;
    EXPECT_EQ(write(c), 0);
    const auto sent = sub(1309, 1);
    // Offset 8 holds the mode, 4. The seven fields after it were set to 1 to 7 in the order of
    // their offsets, so each must equal its index.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(valueAt(sent, 8 + 4 * static_cast<size_t>(i)), i == 0 ? 4 : i) << i;
}

// The flag 5 is sent as 1. cmd1306_20 reads back as 0 whatever is stored, so the check looks at
// the stored sub-record and not at another read.
TEST_F(CameraWriteTest, Commands1303And1306CarryTheirFlagsAndTheWriteOnlyField) {
    SDK_CAMERA_CONFIG c = readCamera();
    c.profiles[0].cmd1303Flag = 5;
    c.profiles[1].cmd1306_20 = 17;
    EXPECT_EQ(write(c), 0);
    EXPECT_EQ(valueAt(sub(1303, 0), 8), 1);
    EXPECT_EQ(valueAt(sub(1306, 1), 20), 17);
}

// A presence byte in the record and the command that is not sent once the byte is cleared.
struct ClearedFlagCase {
    uint8_t SDK_CAMERA_CONFIG::*flag;
    int64_t command;
};

// Here the flag is cleared in the host's record and the device still offers the group, so the
// write goes by the record it is given. The read that comes before writing 1318 or 1306 is left
// out too.
TEST_F(CameraWriteTest, AClearedPresenceFlagLeavesItsGroupUnwritten) {
    constexpr ClearedFlagCase kCases[] = {{&SDK_CAMERA_CONFIG::cap25Present, 1301},
                                          {&SDK_CAMERA_CONFIG::cap24Present, 1318},
                                          {&SDK_CAMERA_CONFIG::cap17Present, 1306}};
    for (const ClearedFlagCase& c : kCases) {
        SDK_CAMERA_CONFIG config = readCamera();
        config.*c.flag = 0;
        EXPECT_EQ(write(config), 0);
        const auto written = commandsOf("QXNETSDK_SetConfig");
        const auto read = commandsOf("QXNETSDK_GetConfig");
        EXPECT_EQ(std::count(written.begin(), written.end(), c.command), 0) << c.command;
        EXPECT_EQ(std::count(read.begin(), read.end(), c.command), 0) << c.command;
        // The other nine of the ten groups are still written.
        EXPECT_EQ(written.size(), 9u) << c.command;
    }
}

TEST_F(CameraWriteTest, VideoInputMode1ChangesOnlyTheTwoModeBytes) {
    const std::vector<uint8_t> before = videoInOptions();
    SDK_CAMERA_CONFIG c = readCamera();
    // 0x101 is cut to 1, which is expected at offsets 29 and 32 alike. The 99s must not arrive,
    // because mode 1 does not write the six values.
    c.videoInMode = 0x101;  // the low byte is written
    for (uint32_t& value : c.videoInValues)
        value = 99;
    EXPECT_EQ(write(c), 0);
    const std::vector<uint8_t> after = videoInOptions();
    for (size_t i = 0; i < before.size(); ++i) {
        if (i == 29 || i == 32) {
            EXPECT_EQ(after[i], 1) << i;
        } else {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
}

// Each value takes one byte from offset 35 on, and 0x1FF is cut to 0xFF. The third and the sixth
// keep the device's 1 and 8 although the host set them too.
TEST_F(CameraWriteTest, VideoInputMode2WritesFourOfTheSixValues) {
    SDK_CAMERA_CONFIG c = readCamera();
    for (uint32_t& value : c.videoInValues)
        value = 0x1FF;
    EXPECT_EQ(write(c), 0);
    const std::vector<uint8_t> after = videoInOptions();
    const std::vector<uint8_t> expected = {0xFF, 0xFF, 1, 0xFF, 0xFF, 8};  // +37, +40 kept
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 35, after.begin() + 41), expected);
}

// All three profiles get new values, but the stored record may differ only in the three fields of
// profile 0 patched in below. lighting100 is set as well and must not be written, even for profile
// 0.
TEST_F(CameraWriteTest, LightingIsWrittenForProfile0Only) {
    const std::vector<uint8_t> before = lighting();
    SDK_CAMERA_CONFIG c = readCamera();
    for (SDK_CAMERA_PROFILE& p : c.profiles) {
        p.lighting12 = 7;
        p.lighting16 = 8;
        p.lighting28 = 9;
        p.lighting100 = 10;
    }
    EXPECT_EQ(write(c), 0);
    std::vector<uint8_t> expected = before;
    for (const auto& [offset, value] : {std::pair{12, 7}, {16, 8}, {28, 9}})
        std::memcpy(expected.data() + offset, &value, 4);
    EXPECT_EQ(lighting(), expected);
}

// The nth call of a function that fails during the write, counted from 1, and the one group that
// must then be missing.
struct SkippedWriteCase {
    const char* function;
    int nth;
    int64_t command;   // the group not written (0: a named configuration)
    const char* name;  // the named configuration not written
};

TEST_F(CameraWriteTest, AGroupWhoseReadFailsIsNotWritten) {
    // The GetConfig numbers follow the reads made during a write: 1312, 1316, 1320, 1306, 1302,
    // 1318. The lighting comes before the video input options, so the first PacketData is the
    // lighting's and the second ParseData the options'. A failure to pack keeps a configuration
    // from being written just as a failed read does.
    constexpr SkippedWriteCase kCases[] = {
        {"QXNETSDK_GetConfig", 1, 1312, ""},
        {"QXNETSDK_GetConfig", 2, 1316, ""},
        {"QXNETSDK_GetConfig", 3, 1320, ""},
        {"QXNETSDK_GetConfig", 4, 1306, ""},
        {"QXNETSDK_GetConfig", 5, 1302, ""},
        {"QXNETSDK_GetConfig", 6, 1318, ""},
        {"QXNETSDK_GetNewDevConfig", 1, 0, "Lighting_V2"},
        {"QXNETSDK_ParseData", 2, 0, "VideoInOptions"},
        {"QXNETSDK_PacketData", 1, 0, "Lighting_V2"},
    };
    for (const SkippedWriteCase& c : kCases) {
        SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.nth));
        const auto before = deviceState();
        SDK_CAMERA_CONFIG config = readCamera();
        // Changes something in every group listed above, so a group that was written after all
        // would show as a difference in the stored state.
        for (SDK_CAMERA_PROFILE& p : config.profiles) {
            p.cmd1312Mode = p.cmd1316Mode = p.cmd1320Mode = 0;
            p.cmd1306_12 = p.cmd1302Mode = p.cmd1318_12 = p.lighting12 = 0;
        }
        config.videoInMode = 0;
        // Set up after readCamera, because the count starts here and must cover the write's own
        // calls.
        QXSIM_FailCall(c.function, c.nth, QXNETSDK_ERROR_TIMEOUT);
        // One group left out does not make the call fail, since the others are stored.
        EXPECT_EQ(write(config), 0);
        const auto written = commandsOf("QXNETSDK_SetConfig");
        const size_t groups = c.command == 0 ? 10u : 9u;
        EXPECT_EQ(written.size(), groups);
        EXPECT_EQ(std::count(written.begin(), written.end(), c.command), 0);
        for (const QXSIM_CALL& call : callsOf("QXNETSDK_SetNewDevConfig"))
            EXPECT_STRNE(call.texts[0], c.name);
        const auto after = deviceState();
        if (c.command != 0) {
            for (int32_t p = 0; p < 3; ++p) {
                const std::string key = std::to_string(c.command) + "/" + std::to_string(p);
                EXPECT_EQ(after.at(key), before.at(key)) << key;
            }
        } else {
            EXPECT_EQ(after.at(c.name), before.at(c.name));
        }
        // Put the device back for the next case.
        EXPECT_EQ(write(readCamera()), 0);
        // Writing back what was just read cannot undo the case, as the modes and values set to 0
        // are by then the device's own. The saved bytes are therefore stored directly. Capability
        // replies are skipped because a write does not change them, and the named configurations
        // follow in their own loop.
        for (const auto& [key, bytes] : before) {
            if (key.rfind("caps", 0) == 0 || key == "Lighting_V2" || key == "VideoInOptions")
                continue;
            // "1312/2" splits into command 1312 and profile 2.
            const auto slash = key.find('/');
            store(configKey(QXSIM_CONFIG_NUMBERED, std::stoul(key.substr(0, slash)), 0,
                            std::stoi(key.substr(slash + 1))),
                  bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        for (const char* name : {"Lighting_V2", "VideoInOptions"})
            store(namedKey(name, 0), before.at(name).data(),
                  static_cast<uint32_t>(before.at(name).size()));
    }
}

TEST_F(CameraWriteTest, ANullRecordIsRefusedWithoutACall) {
    EXPECT_EQ(SDK_SetCameraConfig(static_cast<uint64_t>(login), 0, nullptr, 500), -1);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

// The ten numbered writes are all tried although the first one already fails, and the result is -1
// only if nothing at all was stored.
TEST_F(CameraWriteTest, FailsWhenEveryWriteFailsAndSucceedsWhenOneIsStored) {
    const SDK_CAMERA_CONFIG c = readCamera();
    QXSIM_ScriptResult("QXNETSDK_SetConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    QXSIM_ScriptResult("QXNETSDK_SetNewDevConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    EXPECT_EQ(write(c), -1);
    EXPECT_EQ(callsOf("QXNETSDK_SetConfig").size(), 10u);
    // Removes both scripts, so that in the second round only the numbered writes fail.
    QXSIM_ClearScripts();
    QXSIM_ScriptResult("QXNETSDK_SetConfig", 0, QXNETSDK_ERROR_TIMEOUT, -1);
    EXPECT_EQ(write(c), 0);  // the two named configurations were stored
}

// The record comes from a read with the valid login, so it has its presence flags set and the
// unknown login is the only reason for the failure.
TEST_F(CameraWriteTest, ALoginTheDeviceDoesNotKnowWritesNothingAndFails) {
    const auto before = deviceState();
    const SDK_CAMERA_CONFIG c = readCamera();
    for (int64_t unknown : {int64_t{-1}, int64_t{0}, login + 1000})
        EXPECT_EQ(SDK_SetCameraConfig(static_cast<uint64_t>(unknown), 0, &c, 500), -1) << unknown;
    expectSameState(before, deviceState());
}

// 1315 is sent without a read, so the 8 stored at offset 24 is not carried over and goes out as 0.
// Compare 1306 and 1312, where such values survive.
TEST_F(CameraWriteTest, WritesWithoutAReadSendOnlyTheHostsFields) {
    changeSub(1315, 0, {{24, 8}});  // a value the record does not map
    EXPECT_EQ(write(readCamera()), 0);
    const auto sent = sentRecord(1315);
    // Three sub-records of 28 bytes. Offset 4 of each holds its profile number, which the write
    // fills in itself.
    ASSERT_EQ(sent.size(), 84u);
    EXPECT_EQ(valueAt(sent, 4), 0);
    EXPECT_EQ(valueAt(sent, 28 + 4), 1);  // profile numbers
    EXPECT_EQ(valueAt(sent, 56 + 4), 2);
    EXPECT_EQ(valueAt(sent, 24), 0);
}

}  // namespace
}  // namespace keldan::test
