// Reading a camera's image settings: the capability area, each group's profiles, the two
// named configurations, and what stays zero when the device does not answer.
#include <array>
#include <string>
#include <vector>

#include "camera_fixture.h"

namespace keldan::test {
namespace {

// One expected field. Both values are widened to 64 bits so that record fields of different widths
// fit one table, and the name tells which row failed.
struct FieldCase {
    const char* field;
    int64_t actual;
    int64_t expected;
};

void expectFields(const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.field;
}

class CameraReadTest : public CameraConfigTest {};

// Values that step with p, such as cmd1301_8 with 50, 55 and 60, show that each sub-record lands
// in its own profile; a constant value alone could not reveal a mix-up.
TEST_F(CameraReadTest, ReadsTheProfilesOfEveryGroupTheCameraOffers) {
    const SDK_CAMERA_CONFIG c = readCamera();
    for (int p = 0; p < 3; ++p) {
        const SDK_CAMERA_PROFILE& profile = c.profiles[p];
        SCOPED_TRACE("profile " + std::to_string(p));
        expectFields({
            {"cmd1301_24", profile.cmd1301_24, 1 + 5 * p},
            {"cmd1301_8", profile.cmd1301_8, 50 + 5 * p},
            {"cmd1301_12", profile.cmd1301_12, 55 + 5 * p},
            {"cmd1301_16", profile.cmd1301_16, 45 + 5 * p},
            {"cmd1301_20", profile.cmd1301_20, 60 + 5 * p},
            {"cmd1301_28", profile.cmd1301_28, 40 + 5 * p},
            {"cmd1318_12", profile.cmd1318_12, 1 + p},
            {"cmd1302Mode", profile.cmd1302Mode, 1},
            {"cmd1302Enabled", profile.cmd1302Enabled, 1},
            {"cmd1303Flag", profile.cmd1303Flag, 1},
            {"cmd1306_8", profile.cmd1306_8, 1},
            {"cmd1306_12", profile.cmd1306_12, 40},
            {"cmd1306_16", profile.cmd1306_16, 100},
            {"cmd1306_20", profile.cmd1306_20, 0},  // written only
            {"cmd1306_24", profile.cmd1306_24, 10},
            {"cmd1306_28", profile.cmd1306_28, 20000},
            {"cmd1306_56", profile.cmd1306_56, 1},
            {"cmd1320Mode", profile.cmd1320Mode, 2},
            {"cmd1320_12", profile.cmd1320_12, 50},
            {"cmd1320_16", profile.cmd1320_16, 10},
            {"cmd1320_20", profile.cmd1320_20, 90},
            {"cmd1309Mode", profile.cmd1309Mode, 2},
            {"cmd1309_12", profile.cmd1309_12, 2},
            {"cmd1309_24", profile.cmd1309_24, 100},
            {"cmd1309_28", profile.cmd1309_28, 100},
            {"cmd1309_32", profile.cmd1309_32, 0},  // mode 3 only
            {"cmd1315_8", profile.cmd1315_8, 1 + p},
            {"cmd1315_20", profile.cmd1315_20, 4 + p},
            {"cmd1316Mode", profile.cmd1316Mode, 1},
            {"cmd1316_12", profile.cmd1316_12, 30},
            {"cmd1316_16", profile.cmd1316_16, 70},
            {"cmd1312Mode", profile.cmd1312Mode, 3},
            {"cmd1312_12", profile.cmd1312_12, 50},
            {"lighting12", profile.lighting12, 1},
            {"lighting16", profile.lighting16, 50 + 10 * p},
            {"lighting28", profile.lighting28, 30},
            {"lighting100", profile.lighting100, 2},
        });
    }
}

// Elements from inside and near the end of the arrays are sampled along with the scalars, so an
// array copied from a shifted offset or cut short would fail here.
TEST_F(CameraReadTest, CopiesTheCapabilityAreaAndTheVideoInputOptions) {
    const SDK_CAMERA_CONFIG c = readCamera();
    expectFields({
        {"cap25Present", c.cap25Present, 1},
        {"cap25_32", c.cap25_32, 1},
        {"cap25_40[1]", c.cap25_40[1], 100},
        {"cap25_40[7]", c.cap25_40[7], 100},
        {"cap25_8", c.cap25_8, 1},
        {"cap25_16", c.cap25_16, 0},
        {"cap24Present", c.cap24Present, 1},
        {"cap25_20", c.cap25_20, 1},
        {"cap25_24", c.cap25_24, 0},
        {"cap16Present", c.cap16Present, 1},
        {"cap16Answered", c.cap16Answered, 1},
        {"cap17_44", c.cap17_44, 1},
        {"cap17_48[1]", c.cap17_48[1], 1000},
        {"cap17_48[8]", c.cap17_48[8], 5},
        {"cap17Present", c.cap17Present, 1},
        {"cap17_8", c.cap17_8, 3},
        {"cap17_12[0]", c.cap17_12[0], 1},
        {"cap17_12[7]", c.cap17_12[7], 80},
        {"cap17_868", c.cap17_868, 1},
        {"cap18Present", c.cap18Present, 1},
        {"cap18_196", c.cap18_196, 100},
        {"cap19Present", c.cap19Present, 1},
        {"cap19_8", c.cap19_8, 4},
        {"cap19_12[8]", c.cap19_12[8], 2},
        {"cap19_12[17]", c.cap19_12[17], 16},
        {"cap20_8", c.cap20_8, 2},
        {"cap20_12[15]", c.cap20_12[15], 16},
        {"cap21_44[8]", c.cap21_44[8], 1},
        {"cap48_12[8]", c.cap48_12[8], 3},
        {"cap34Present", c.cap34Present, 1},
        {"cap34_128", c.cap34_128, 2},
        {"cap34_48[19]", c.cap34_48[19], 6},
        {"videoInMode", c.videoInMode, 2},
        {"videoInValues[0]", c.videoInValues[0], 50},
        {"videoInValues[5]", c.videoInValues[5], 8},
    });
}

// Pins the sequence of calls, which other tests rely on when they make the nth call of a function
// fail.
TEST_F(CameraReadTest, AsksTheDeviceInItsOrderWithItsWaits) {
    // The caller's wait of 700 reaches only the named configurations. Capability queries use 5000
    // and numbered reads 3000, whatever is passed here.
    readCamera(700);
    EXPECT_EQ(commandsOf("QXNETSDK_GetDevCaps"),
              (std::vector<int64_t>{25, 24, 16, 17, 18, 19, 20, 21, 48, 34}));
    // Fourteen calls for ten groups: 1302 and 1303 take three calls each, the other eight groups
    // one.
    EXPECT_EQ(commandsOf("QXNETSDK_GetConfig"),
              (std::vector<int64_t>{1318, 1301, 1302, 1302, 1302, 1303, 1303, 1303, 1306, 1320,
                                    1309, 1315, 1316, 1312}));
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_GetDevCaps"))
        EXPECT_EQ(call.args[2], 5000);
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_GetConfig")) {
        EXPECT_EQ(call.args[2], 0);     // channel
        EXPECT_EQ(call.args[4], 3000);  // wait
    }
    const auto named = callsOf("QXNETSDK_GetNewDevConfig");
    ASSERT_EQ(named.size(), 2u);
    EXPECT_STREQ(named[0].texts[0], "Lighting_V2");
    EXPECT_STREQ(named[1].texts[0], "VideoInOptions");
    EXPECT_EQ(named[0].args[3], 700);
    // Groups in one call are read as three sub-records; 1302 and 1303 one profile at a time.
    const auto sizes = callsOf("QXNETSDK_GetConfig");
    // A call that reads a whole group asks for three sub-records at once: 3 x 20 = 60 for 1318, 3
    // x 64 = 192 for 1301 and 3 x 152 = 456 for 1320. Index 5 is the first 1303 call, after 1318,
    // 1301 and the three calls for 1302.
    EXPECT_EQ(sizes[0].args[3], 60);   // 1318
    EXPECT_EQ(sizes[1].args[3], 192);  // 1301
    EXPECT_EQ(sizes[2].args[3], 20);   // 1302, profile 0
    EXPECT_EQ(sizes[5].args[3], 12);   // 1303, profile 0
    EXPECT_EQ(sizes[9].args[3], 456);  // 1320
}

TEST_F(CameraReadTest, ADeviceWithoutCapabilitiesGivesOnlyTheVideoInputOptions) {
    // With no capability reply no group counts as offered, not even 1306, which is otherwise read
    // without regard to its flag. The video input options depend on no query and are still read.
    QXSIM_ScriptResult("QXNETSDK_GetDevCaps", 0, QXNETSDK_ERROR_NOT_SUPPORTED, -1);
    const SDK_CAMERA_CONFIG c = readCamera();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&c);
    // Goes through the record byte by byte, so fields that no other test names are covered too.
    // readCamera filled it with 0x5A beforehand, which means a zero here was written by the call.
    // Only the video input part is left out and checked below.
    for (size_t i = 0; i < sizeof c; ++i) {
        if (i >= offsetof(SDK_CAMERA_CONFIG, videoInMode) && i < 1236) continue;
        ASSERT_EQ(bytes[i], 0) << "offset " << i;
    }
    EXPECT_EQ(c.videoInMode, 2u);
    EXPECT_EQ(c.videoInValues[2], 1u);
    EXPECT_EQ(callsOf("QXNETSDK_GetConfig").size(), 0u);
    EXPECT_EQ(callsOf("QXNETSDK_GetNewDevConfig").size(), 1u);  // no "Lighting_V2"
}

TEST_F(CameraReadTest, Query16WithoutTheGroupStillReadsCommand1303ForEachProfile) {
    // Clears the group flag at offset 8 but leaves the reply in place, which separates the two
    // fields: cap16Present follows the flag, cap16Answered only says that the query succeeded.
    // 1302 hangs on the first, 1303 does not.
    changeCaps(16, {{8, 0}});
    const SDK_CAMERA_CONFIG c = readCamera();
    EXPECT_EQ(c.cap16Present, 0);
    EXPECT_EQ(c.cap16Answered, 1);
    const auto commands = commandsOf("QXNETSDK_GetConfig");
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 1302), 0);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 1303), 3);
    for (const SDK_CAMERA_PROFILE& profile : c.profiles) {
        EXPECT_EQ(profile.cmd1303Flag, 1);
        EXPECT_EQ(profile.cmd1302Mode, 0);
    }
}

// A capability query, the offset of the group's flag in its reply, and the read that must
// disappear once that flag is 0. The flag is at 4 in most replies, but at 8 for query 16 and at
// 152 for query 18.
struct AbsentGroupCase {
    uint32_t capsType;
    uint32_t flagAt;
    int64_t command;  // not read when the group is absent (0: "Lighting_V2")
};

TEST_F(CameraReadTest, AGroupTheCapabilitiesDoNotOfferIsNotRead) {
    // Query 17 has no row because its group 1306 is read even with the flag cleared, which has a
    // test of its own below.
    constexpr AbsentGroupCase kCases[] = {{24, 4, 1318},   {25, 4, 1301}, {16, 8, 1302},
                                          {18, 152, 1320}, {19, 4, 1309}, {20, 4, 1315},
                                          {21, 4, 1316},   {48, 4, 1312}, {34, 4, 0}};
    for (const AbsentGroupCase& c : kCases) {
        SCOPED_TRACE("capability query " + std::to_string(c.capsType));
        // Kept so that the reply can be stored again at the end of the case. Otherwise the groups
        // switched off would add up and a later case could pass because of an earlier one.
        const std::vector<uint8_t> before = caps(c.capsType);
        changeCaps(c.capsType, {{c.flagAt, 0}});
        // Limits the counts below to the one read that follows.
        QXSIM_JournalClear();
        readCamera();
        const auto commands = commandsOf("QXNETSDK_GetConfig");
        EXPECT_EQ(std::count(commands.begin(), commands.end(), c.command), 0);
        // The lighting group has no numbered command, so its absence shows in the named calls:
        // one, for "VideoInOptions", where a full read makes two.
        if (c.command == 0) {
            EXPECT_EQ(callsOf("QXNETSDK_GetNewDevConfig").size(), 1u);
        }
        store(configKey(QXSIM_CONFIG_CAPABILITY, c.capsType, 0), before.data(),
              static_cast<uint32_t>(before.size()));
    }
}

// Only the flag at offset 4 is cleared and the rest of the reply still carries its values. The
// zeros below therefore come from the flag, which holds back both the capability fields of query
// 25 and the profile values of command 1301.
TEST_F(CameraReadTest, AnAbsentPictureGroupLeavesItsCapabilitiesZero) {
    changeCaps(25, {{4, 0}});
    const SDK_CAMERA_CONFIG c = readCamera();
    EXPECT_EQ(c.cap25Present, 0);
    EXPECT_EQ(c.cap25_32, 0);
    EXPECT_EQ(c.cap25_40[1], 0);
    EXPECT_EQ(c.cap25_8, 0);
    EXPECT_EQ(c.cap25_20, 0);
    EXPECT_EQ(c.profiles[1].cmd1301_8, 0);
    EXPECT_EQ(c.cap24Present, 1);  // its neighbour is another query's
}

// The flag holds back some fields of the reply and not others: cap17_12 and cap17_868 become 0,
// while cap17_8 and cap17_48 are copied as long as the query is answered. The profile values of
// 1306 need just the answer as well.
TEST_F(CameraReadTest, Group1306IsReadWhateverItsFlagSaysButItsLimitsFollowTheFlag) {
    changeCaps(17, {{4, 0}});
    const SDK_CAMERA_CONFIG c = readCamera();
    EXPECT_EQ(c.cap17Present, 0);
    EXPECT_EQ(c.cap17_8, 3);
    EXPECT_EQ(c.cap17_48[1], 1000);
    EXPECT_EQ(c.cap17_12[0], 0);
    EXPECT_EQ(c.cap17_868, 0);
    EXPECT_EQ(c.profiles[2].cmd1306_12, 40);
}

// The two stored values of command 1302, at offsets 12 and 16, and the single mode they are read
// as.
struct Mode1302Case {
    int32_t flag;
    int32_t selector;
    int64_t mode;
};

TEST_F(CameraReadTest, Command1302ReadsAsAModeWhereTheSelectorWins) {
    // Selector 1 gives mode 2 and selector 2 gives mode 3, whatever the flag. With another
    // selector the flag decides: {5, 7} reads as 1 because 5 is not zero, {0, 7} reads as 0.
    constexpr Mode1302Case kCases[] = {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {1, 2, 3},
                                       {0, 2, 3}, {0, 1, 2}, {5, 7, 1}, {0, 7, 0}};
    for (const Mode1302Case& c : kCases) {
        changeSub(1302, 1, {{12, c.flag}, {16, c.selector}});
        EXPECT_EQ(readCamera().profiles[1].cmd1302Mode, c.mode)
            << "flag " << c.flag << " selector " << c.selector;
    }
}

// The stored mode and the value at offset 12, followed by what the four fields that depend on the
// mode must then read.
struct Mode1309Case {
    int32_t mode;
    int32_t value12;
    int64_t expected12, expected16, expected32, expected36;
};

TEST_F(CameraReadTest, Command1309FieldsFollowTheMode) {
    // Offset 12 is delivered in mode 2 only, and offset 16 only if offset 12 also holds 2: {2, 2}
    // gives 11, {2, 1} gives 0. Offset 32 belongs to mode 3 and offset 36 to mode 4. Mode 1
    // delivers none of the four.
    constexpr Mode1309Case kCases[] = {
        {2, 2, 2, 11, 0, 0}, {2, 1, 1, 0, 0, 0}, {3, 2, 0, 0, 33, 0},
        {4, 2, 0, 0, 0, 44}, {1, 2, 0, 0, 0, 0},
    };
    for (const Mode1309Case& c : kCases) {
        // Stores the same 11, 33 and 44 in every case, so a field that reads 0 was held back by
        // the mode and not missing on the device.
        changeSub(1309, 0, {{8, c.mode}, {12, c.value12}, {16, 11}, {32, 33}, {36, 44}});
        const SDK_CAMERA_PROFILE p = readCamera().profiles[0];
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " +12 " + std::to_string(c.value12));
        EXPECT_EQ(p.cmd1309Mode, c.mode);
        EXPECT_EQ(p.cmd1309_12, c.expected12);
        EXPECT_EQ(p.cmd1309_16, c.expected16);
        EXPECT_EQ(p.cmd1309_32, c.expected32);
        EXPECT_EQ(p.cmd1309_36, c.expected36);
    }
}

// The device still holds 30 and 70 for 1316 and 50 for 1312. They read as 0 because 1316 delivers
// its values in mode 1 and 1312 in mode 3, and both modes were changed here.
TEST_F(CameraReadTest, ModesGateTheValuesOfCommands1316And1312) {
    changeSub(1316, 0, {{8, 2}});
    changeSub(1312, 0, {{8, 1}});
    const SDK_CAMERA_PROFILE p = readCamera().profiles[0];
    EXPECT_EQ(p.cmd1316Mode, 2);
    EXPECT_EQ(p.cmd1316_12, 0);
    EXPECT_EQ(p.cmd1316_16, 0);
    EXPECT_EQ(p.cmd1312Mode, 1);
    EXPECT_EQ(p.cmd1312_12, 0);
}

TEST_F(CameraReadTest, Command1303ReadsAsItsLowestBit) {
    // Not a test for nonzero: 0x10 and 2 have bits set and still read as 0, while -1 has its
    // lowest bit set and reads as 1.
    constexpr std::pair<int32_t, int> kCases[] = {{0x11, 1}, {0x10, 0}, {-1, 1}, {2, 0}};
    for (const auto& [value, flag] : kCases) {
        changeSub(1303, 2, {{8, value}});
        EXPECT_EQ(readCamera().profiles[2].cmd1303Flag, flag) << value;
    }
}

// The device stores 32 bits and cmd1301_8 has 64. Widened without its sign, -7 would read as
// 4294967289.
TEST_F(CameraReadTest, NegativeValuesAreSignExtended) {
    changeSub(1301, 2, {{8, -7}});
    changeSub(1306, 0, {{28, -1}});
    const SDK_CAMERA_CONFIG c = readCamera();
    EXPECT_EQ(c.profiles[2].cmd1301_8, -7);
    EXPECT_EQ(c.profiles[0].cmd1306_28, -1);
}

// Offset 4 of a sub-record holds the profile number, and that number decides where the values go,
// not the position in the reply. So the 99 from the first sub-record ends up in profile 2 and
// profile 0 stays zero. Sub-records that name 9 or -1 are dropped, which a wrong bounds check
// would turn into a write outside the three profiles.
TEST_F(CameraReadTest, ASubRecordFillsTheProfileItNamesAndNoneBeyondTheThree) {
    changeSub(1318, 0, {{4, 2}, {12, 99}});  // the device answers profile 2 first
    changeSub(1318, 2, {{4, 9}, {12, 55}});  // and a profile the record does not have
    changeSub(1303, 1, {{4, -1}});
    const SDK_CAMERA_CONFIG c = readCamera();
    EXPECT_EQ(c.profiles[2].cmd1318_12, 99);
    EXPECT_EQ(c.profiles[0].cmd1318_12, 0);
    EXPECT_EQ(c.profiles[1].cmd1318_12, 2);
    EXPECT_EQ(c.profiles[1].cmd1303Flag, 0);
    EXPECT_EQ(c.profiles[0].cmd1303Flag, 1);
}

// The nth call of a function, counted from 1 and from the moment the failure is set up, and what
// that call was reading.
struct FailedReadCase {
    const char* function;
    int nth;
    const char* what;
};

TEST_F(CameraReadTest, AFailedCallLeavesOnlyItsFieldsZero) {
    // The numbers follow the order pinned above. The GetConfig calls are 1318, 1301, three for
    // 1302, three for 1303 and then 1306, so 1302 for profile 1 is the fourth and 1306 the ninth.
    // The second ParseData belongs to the video input options, after the lighting.
    constexpr FailedReadCase kCases[] = {
        {"QXNETSDK_GetConfig", 2, "1301"},           {"QXNETSDK_GetConfig", 4, "1302 profile 1"},
        {"QXNETSDK_GetConfig", 9, "1306"},           {"QXNETSDK_GetDevCaps", 4, "query 17"},
        {"QXNETSDK_GetNewDevConfig", 1, "lighting"}, {"QXNETSDK_ParseData", 2, "video input"},
    };
    for (const FailedReadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QXSIM_FailCall(c.function, c.nth, QXNETSDK_ERROR_TIMEOUT);
        // The failure hits the first read only. The second one must be complete again, which shows
        // that nothing of the failed call is kept.
        const SDK_CAMERA_CONFIG failed = readCamera();
        const SDK_CAMERA_CONFIG full = readCamera();
        const std::string what = c.what;
        EXPECT_EQ(failed.profiles[1].cmd1301_8, what == "1301" ? 0 : 55);
        EXPECT_EQ(failed.profiles[1].cmd1302Mode, what == "1302 profile 1" ? 0 : 1);
        EXPECT_EQ(failed.profiles[0].cmd1302Mode, 1);
        // A failed query 17 takes the 1306 values with it, since that group is read only after an
        // answer.
        EXPECT_EQ(failed.profiles[1].cmd1306_12, what == "1306" || what == "query 17" ? 0 : 40);
        EXPECT_EQ(failed.cap17_8, what == "query 17" ? 0 : 3);
        EXPECT_EQ(failed.profiles[1].lighting16, what == "lighting" ? 0 : 60);
        EXPECT_EQ(failed.videoInMode, what == "video input" ? 0u : 2u);
        EXPECT_EQ(failed.profiles[1].cmd1315_8, 2);  // the rest is read as ever
        EXPECT_EQ(full.profiles[1].cmd1301_8, 55);
    }
}

TEST_F(CameraReadTest, VideoInputValuesAreReadInMode2Only) {
    std::vector<uint8_t> options = videoInOptions();
    // Byte 29 of the options holds the mode. The six values are still stored behind it, so the
    // zeros below come from the mode.
    options[29] = 1;
    storeNamed("VideoInOptions", options);
    const SDK_CAMERA_CONFIG c = readCamera();
    EXPECT_EQ(c.videoInMode, 1u);
    for (uint32_t value : c.videoInValues)
        EXPECT_EQ(value, 0u);
}

TEST_F(CameraReadTest, ANullRecordIsRefusedWithoutACall) {
    EXPECT_EQ(SDK_GetCameraConfig(static_cast<uint64_t>(login), 0, nullptr, 500), -1);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

// The call fails but clears the whole record first. A host that ignores the result finds zeros and
// not the 0x5A filled in here.
TEST_F(CameraReadTest, ALoginTheDeviceDoesNotKnowReadsNothingAndFails) {
    for (int64_t unknown : {int64_t{-1}, int64_t{0}, login + 1000}) {
        SDK_CAMERA_CONFIG c;
        std::memset(&c, 0x5A, sizeof c);
        EXPECT_EQ(SDK_GetCameraConfig(static_cast<uint64_t>(unknown), 0, &c, 500), -1) << unknown;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&c);
        EXPECT_EQ(std::count(bytes, bytes + sizeof c, 0), static_cast<long>(sizeof c)) << unknown;
    }
}

TEST_F(CameraReadTest, ChannelIsTruncatedTo32Bits) {
    SDK_CAMERA_CONFIG c;
    // (1 << 32) + 2 has 2 in its low 32 bits, so the device must be asked for channel 2 and the
    // upper part must not make the call fail.
    EXPECT_EQ(SDK_GetCameraConfig(static_cast<uint64_t>(login), (int64_t{1} << 32) + 2, &c, 500),
              0);
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_GetConfig"))
        EXPECT_EQ(call.args[2], 2);
    EXPECT_EQ(c.profiles[0].cmd1301_8, 50);
}

}  // namespace
}  // namespace keldan::test
