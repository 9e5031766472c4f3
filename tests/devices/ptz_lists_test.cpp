// Presets, patterns and loops read from the camera: what a fresh camera has, counts from the
// device kept inside the host's slots, names cut to their fields, failures that leave the
// host's record as it was.
#include <memory>
#include <string>
#include <vector>

#include "devices_fixture.h"

namespace keldan::test {
namespace {

using PtzListsTest = DevicesTest;

QXNETSDK_PRESET_ENTRY presetEntry(int32_t number, const std::string& name) {
    QXNETSDK_PRESET_ENTRY entry{};
    entry.number = number;
    std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name));
    return entry;
}

// Sets the channel's pattern record as the device keeps it.
void setPatterns(int64_t device, int32_t channel, const QXNETSDK_PATTERNS& patterns) {
    QXSIM_CONFIG_KEY key{};
    key.style = QXSIM_CONFIG_NUMBERED;
    key.number = QXNETSDK_CONFIG_PTZ_PATTERNS;
    key.channel = channel;
    ASSERT_TRUE(QXSIM_SetConfigEntry(device, &key, &patterns, sizeof patterns));
}

TEST_F(PtzListsTest, AFreshCameraListsItsPresetsPatternsAndLoops) {
    auto presets = std::make_unique<SDK_PRESET_INFO>();
    ASSERT_EQ(SDK_QueryPresetPointInfo(login, 1, presets.get()), SDK_OK);
    ASSERT_EQ(presets->count, 3u);
    EXPECT_EQ(presets->presets[0].number, 1);
    EXPECT_STREQ(presets->presets[0].name, "Gate");
    EXPECT_STREQ(presets->presets[2].name, "Yard");
    const QXSIM_CALL query = callsOf("QXNETSDK_QueryRemotDevState").at(0);
    EXPECT_EQ(query.args[1], QXNETSDK_STATE_PTZ_PRESETS);
    EXPECT_EQ(query.args[2], 1);
    EXPECT_EQ(query.args[3], 24);
    EXPECT_EQ(query.args[4], 3000);
    const auto request = journalRecord<QXNETSDK_PRESET_LIST>("QXNETSDK_QueryRemotDevState");
    EXPECT_EQ(request.size, 24u);
    EXPECT_EQ(request.capacity, 256u);

    SDK_PATTERN_INFO patterns{};
    ASSERT_EQ(SDK_QueryPatternInfo(login, 1, &patterns), SDK_OK);
    ASSERT_EQ(patterns.count, 1u);
    EXPECT_EQ(patterns.patterns[0].flag, 1);
    EXPECT_STREQ(patterns.patterns[0].name, "Perimeter sweep");
    const QXSIM_CALL read = callsOf("QXNETSDK_GetConfig").at(0);
    EXPECT_EQ(read.args[1], QXNETSDK_CONFIG_PTZ_PATTERNS);
    EXPECT_EQ(read.args[3], 33800);
    EXPECT_EQ(read.args[4], 3000);

    auto loops = std::make_unique<SDK_LOOP_INFO>();
    ASSERT_EQ(SDK_QueryLoopInfo(login, 1, loops.get()), SDK_OK);
    ASSERT_EQ(loops->count, 2u);
    EXPECT_STREQ(loops->loops[0].name, "Night round");
    ASSERT_EQ(loops->loops[1].pointCount, 3);
    EXPECT_EQ(loops->loops[1].points[2].values[0], 3);
    EXPECT_EQ(loops->loops[1].points[2].values[1], 6);
    EXPECT_EQ(loops->loops[1].points[2].values[2], 90);
    const auto loopRequest = journalRecord<QXNETSDK_LOOP_LIST>("QXNETSDK_QueryRemotDevState", 1);
    EXPECT_EQ(loopRequest.size, 24u);
    EXPECT_EQ(loopRequest.capacity, 64u);
    EXPECT_EQ(callsOf("QXNETSDK_QueryRemotDevState").at(1).args[1], QXNETSDK_STATE_PTZ_LOOPS);
}

TEST_F(PtzListsTest, RecordingAPatternAndBuildingALoopShowInTheLists) {
    ASSERT_EQ(SDK_PtzControl(login, 0, 19, 0, 0, 5, 0, 0), SDK_OK);  // start recording 5
    ASSERT_EQ(SDK_PtzControl(login, 0, 4, 0, 0, 2, 0, 0), SDK_OK);
    ASSERT_EQ(SDK_PtzControl(login, 0, 19, 1, 0, 5, 0, 0), SDK_OK);  // end it
    SDK_PATTERN_INFO patterns{};
    ASSERT_EQ(SDK_QueryPatternInfo(login, 0, &patterns), SDK_OK);
    ASSERT_EQ(patterns.count, 5u);
    EXPECT_EQ(patterns.patterns[4].flag, 1);
    EXPECT_STREQ(patterns.patterns[4].name, "Pattern 5");
    EXPECT_EQ(patterns.patterns[2].flag, 0);

    ASSERT_EQ(SDK_PtzControl(login, 0, 20, 0, 0, 7, 0, 0), SDK_OK);  // a point for loop 7
    ASSERT_EQ(SDK_PtzControl(login, 0, 49, 0, 0, 7, 0, 0), SDK_OK);  // run it
    auto loops = std::make_unique<SDK_LOOP_INFO>();
    ASSERT_EQ(SDK_QueryLoopInfo(login, 0, loops.get()), SDK_OK);
    ASSERT_EQ(loops->count, 3u);
    EXPECT_EQ(loops->loops[2].number, 7);
    ASSERT_EQ(loops->loops[2].pointCount, 1);
    EXPECT_EQ(loops->loops[2].points[0].values[0], 2);
    QXSIM_PTZ_STATE state{};
    ASSERT_TRUE(QXSIM_PtzState(device, 0, &state));
    EXPECT_EQ(state.runningLoop, 7);
}

TEST_F(PtzListsTest, PresetCountsFromTheDeviceAreKeptInsideTheHostsSlots) {
    std::vector<QXNETSDK_PRESET_ENTRY> stored;
    for (int32_t i = 0; i < 300; ++i)
        stored.push_back(presetEntry(i + 1, "P" + std::to_string(i + 1)));
    struct CountCase {
        uint32_t stored;
        int32_t reported;
        uint32_t written;
    };
    const CountCase cases[] = {{300, -1, 256}, {2, 300, 256}, {5, 3, 3}, {5, 0, 0}, {0, -1, 0}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.reported);
        ASSERT_TRUE(QXSIM_SetPtzPresets(device, 0, stored.data(), c.stored, c.reported));
        auto presets = std::make_unique<SDK_PRESET_INFO>();
        presets->count = 999;
        ASSERT_EQ(SDK_QueryPresetPointInfo(login, 0, presets.get()), SDK_OK);
        EXPECT_EQ(presets->count, c.written);
        if (c.written > 0 && c.stored >= c.written) {
            EXPECT_EQ(presets->presets[c.written - 1].number, static_cast<int32_t>(c.written));
        }
    }
}

TEST_F(PtzListsTest, PresetNamesKeepAt127CharactersAndTheirNul) {
    const std::string full(128, 'N');  // fills the device's field: no NUL
    const QXNETSDK_PRESET_ENTRY entries[] = {presetEntry(4, full), presetEntry(5, "short")};
    ASSERT_TRUE(QXSIM_SetPtzPresets(device, 0, entries, 2, -1));
    auto presets = std::make_unique<SDK_PRESET_INFO>();
    std::memset(presets.get(), 'x', sizeof *presets);
    ASSERT_EQ(SDK_QueryPresetPointInfo(login, 0, presets.get()), SDK_OK);
    EXPECT_EQ(std::string(presets->presets[0].name), std::string(127, 'N'));
    EXPECT_STREQ(presets->presets[1].name, "short");
}

TEST_F(PtzListsTest, LoopAndPointCountsAreKeptInsideTheHostsSlots) {
    auto stored = std::make_unique<QXNETSDK_LOOP_ENTRY[]>(12);
    for (int32_t i = 0; i < 12; ++i) {
        stored[i].number = 100 + i;
        std::memset(stored[i].name, 'L', sizeof stored[i].name);  // no NUL
        stored[i].pointCount = i == 0 ? 100 : (i == 1 ? -4 : 2);
        for (auto& point : stored[i].points)
            point.values[0] = i, point.values[1] = 1, point.values[2] = 2;
    }
    struct CountCase {
        uint32_t stored;
        int32_t reported;
        uint32_t written;
    };
    const CountCase cases[] = {{12, -1, 8}, {3, 64, 8}, {3, -1, 3}, {0, 9, 8}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.reported);
        ASSERT_TRUE(QXSIM_SetPtzLoops(device, 2, stored.get(), c.stored, c.reported));
        auto loops = std::make_unique<SDK_LOOP_INFO>();
        ASSERT_EQ(SDK_QueryLoopInfo(login, 2, loops.get()), SDK_OK);
        EXPECT_EQ(loops->count, c.written);
        if (c.stored == 0) continue;
        EXPECT_EQ(loops->loops[0].number, 100);
        EXPECT_EQ(std::string(loops->loops[0].name), std::string(63, 'L'));
        EXPECT_EQ(loops->loops[0].pointCount, 64);  // the device says 100
        EXPECT_EQ(loops->loops[0].points[63].values[2], 2);
        EXPECT_EQ(loops->loops[1].pointCount, 0);  // the device says -4
    }
}

TEST_F(PtzListsTest, PatternCountsFromTheDeviceAreKeptInsideTheHostsSlots) {
    auto record = std::make_unique<QXNETSDK_PATTERNS>();
    record->size = sizeof *record;
    for (int32_t i = 0; i < 32; ++i) {
        record->patterns[i].flag = i % 3;  // any non-zero flag is 1
        std::memset(record->patterns[i].name, 'p', sizeof record->patterns[i].name);
    }
    struct CountCase {
        int32_t reported;
        uint32_t written;
    };
    for (const CountCase& c : {CountCase{40, 32}, CountCase{32, 32}, CountCase{-1, 0},
                               CountCase{0, 0}, CountCase{3, 3}}) {
        SCOPED_TRACE(c.reported);
        record->count = c.reported;
        setPatterns(device, 0, *record);
        SDK_PATTERN_INFO patterns{};
        ASSERT_EQ(SDK_QueryPatternInfo(login, 0, &patterns), SDK_OK);
        EXPECT_EQ(patterns.count, c.written);
        for (uint32_t k = 0; k < c.written; ++k) {
            EXPECT_EQ(patterns.patterns[k].flag, k % 3 != 0 ? 1 : 0);
            EXPECT_EQ(std::string(patterns.patterns[k].name), std::string(31, 'p'));
        }
    }
}

TEST_F(PtzListsTest, FailedReadsAndNullRecordsLeaveTheHostsRecordAsItWas) {
    auto presets = std::make_unique<SDK_PRESET_INFO>();
    auto loops = std::make_unique<SDK_LOOP_INFO>();
    SDK_PATTERN_INFO patterns{};
    presets->count = 77;
    loops->count = 77;
    patterns.count = 77;
    QXSIM_FailCall("QXNETSDK_QueryRemotDevState", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_QueryPresetPointInfo(login, 0, presets.get()), SDK_FAILED);
    QXSIM_FailCall("QXNETSDK_QueryRemotDevState", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_QueryLoopInfo(login, 0, loops.get()), SDK_FAILED);
    QXSIM_FailCall("QXNETSDK_GetConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_QueryPatternInfo(login, 0, &patterns), SDK_FAILED);
    EXPECT_EQ(SDK_QueryPresetPointInfo(login, 9, presets.get()), SDK_FAILED);  // no channel 9
    EXPECT_EQ(presets->count, 77u);
    EXPECT_EQ(loops->count, 77u);
    EXPECT_EQ(patterns.count, 77u);

    QXSIM_JournalClear();
    EXPECT_EQ(SDK_QueryPresetPointInfo(login, 0, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_QueryLoopInfo(login, 0, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_QueryPatternInfo(login, 0, nullptr), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

}  // namespace
}  // namespace keldan::test
