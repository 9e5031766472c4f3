// PTZ control: the command table, how stop and the parameters travel, refusals; the lens's
// focus control and status.
#include <cmath>
#include <limits>
#include <string>

#include "devices/ptz.h"
#include "devices_fixture.h"

namespace keldan::test {
namespace {

using PtzTest = DevicesTest;

struct CommandCase {
    int32_t host;
    uint32_t device;
};

// Every plain row of the table: the device command goes with the host's stop unchanged.
constexpr CommandCase kPlainCommands[] = {
    {1, 0},   {2, 1},   {3, 2},   {4, 3},   {5, 32},  {6, 34},  {7, 33},  {8, 35},  {9, 5},
    {10, 4},  {11, 6},  {12, 7},  {13, 8},  {14, 9},  {15, 10}, {17, 12}, {18, 13}, {20, 41},
    {21, 42}, {23, 51}, {24, 14}, {27, 52}, {28, 53}, {29, 54}, {30, 55}, {31, 57}, {32, 58},
    {33, 59}, {34, 60}, {35, 61}, {36, 56}, {41, 36}, {42, 37}, {43, 38},
};

QXSIM_CALL lastCall(const char* function) {
    const auto calls = callsOf(function);
    return calls.empty() ? QXSIM_CALL{} : calls.back();
}

TEST_F(PtzTest, EveryPlainCommandGoesToTheDeviceWithItsParametersAndStop) {
    for (const CommandCase& c : kPlainCommands) {
        SCOPED_TRACE(c.host);
        for (uint8_t stop : {uint8_t{0}, uint8_t{1}}) {
            ASSERT_EQ(SDK_PtzControl(login, 1, c.host, stop, 3, 4, 5, 6), SDK_OK);
            const QXSIM_CALL call = lastCall("QXNETSDK_QXPTZControlEx");
            ASSERT_EQ(call.argCount, 7);
            EXPECT_EQ(call.args[0], login);
            EXPECT_EQ(call.args[1], 1);
            EXPECT_EQ(call.args[2], c.device);
            EXPECT_EQ(call.args[3], 3);
            EXPECT_EQ(call.args[4], 4);
            EXPECT_EQ(call.args[5], 5);
            EXPECT_EQ(call.args[6], stop);
        }
    }
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QXPTZControlEx2"), 0);
}

TEST_F(PtzTest, CommandsOutsideTheTableAreRefusedWithoutAskingTheDevice) {
    for (int32_t command :
         {0, 22, 25, 26, 37, 38, 39, 40, 44, 45, 46, 47, 48, 50, -1, 100,
          std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(SDK_PtzControl(login, 0, command, 0, 1, 1, 1, 1), SDK_E_INVALID_ARGUMENT);
    }
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QXPTZControlEx"), 0);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QXPTZControlEx2"), 0);
}

TEST_F(PtzTest, StopSelectsTheDeviceCommandOf19And49) {
    struct StopCase {
        int32_t host;
        uint8_t stop;
        uint32_t device;
        uint8_t sentStop;
    };
    const StopCase cases[] = {
        {19, 0, 43, 0}, {19, 1, 44, 1}, {19, 2, 45, 2}, {49, 0, 39, 0}, {49, 1, 40, 1},
        {49, 2, 41, 2}, {49, 3, 42, 3}, {49, 4, 44, 0}, {49, 5, 44, 5}, {49, 88, 127, 88},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.host) + " stop " + std::to_string(c.stop));
        ASSERT_EQ(SDK_PtzControl(login, 2, c.host, c.stop, 7, 8, 9, 10), SDK_OK);
        const QXSIM_CALL call = lastCall("QXNETSDK_QXPTZControlEx");
        EXPECT_EQ(call.args[2], c.device);
        EXPECT_EQ(call.args[6], c.sentStop);
        EXPECT_EQ(call.args[4], 8);
    }
}

TEST_F(PtzTest, Command16UsesTheSecondCallWithParam4AndAlways1AsThirdParameter) {
    for (uint32_t param3 : {0u, 1u, 77u, 0xFFFFFFFFu}) {
        ASSERT_EQ(SDK_PtzControl(login, 3, 16, 1, -5, 2, param3, 0xABCDEF0123ull), SDK_OK);
        const QXSIM_CALL call = lastCall("QXNETSDK_QXPTZControlEx2");
        ASSERT_EQ(call.argCount, 8);
        EXPECT_EQ(call.args[1], 3);
        EXPECT_EQ(call.args[2], 11);
        EXPECT_EQ(call.args[3], -5);
        EXPECT_EQ(call.args[4], 2);
        EXPECT_EQ(call.args[5], 1);
        EXPECT_EQ(call.args[6], 1);
        EXPECT_EQ(call.args[7], 0xABCDEF0123ll);
    }
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QXPTZControlEx"), 0);
}

TEST_F(PtzTest, ChannelAndParam2TravelAs32BitsAndParam1Whole) {
    ASSERT_EQ(SDK_PtzControl(login, 0x1'0000'0001, 3, 0, 0x7'0000'0001, 0x2'0000'0005, 9, 0),
              SDK_OK);
    const QXSIM_CALL call = lastCall("QXNETSDK_QXPTZControlEx");
    EXPECT_EQ(call.args[1], 1);
    EXPECT_EQ(call.args[3], 0x7'0000'0001);
    EXPECT_EQ(call.args[4], 5);
    QXSIM_PTZ_STATE state{};
    ASSERT_TRUE(QXSIM_PtzState(device, 1, &state));
    EXPECT_EQ(state.command, 2u);
    EXPECT_EQ(state.param2, 5);
}

TEST_F(PtzTest, RefusalsAreReportedAsThePtzCode) {
    QXSIM_FailCall("QXNETSDK_QXPTZControlEx", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_PtzControl(login, 0, 1, 0, 1, 1, 0, 0), SDK_E_PTZ);
    QXSIM_FailCall("QXNETSDK_QXPTZControlEx2", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_PtzControl(login, 0, 16, 0, 1, 1, 0, 0), SDK_E_PTZ);
    EXPECT_EQ(SDK_PtzControl(login, 9, 1, 0, 1, 1, 0, 0), SDK_E_PTZ);  // no such channel
    EXPECT_EQ(SDK_PtzControl(login + 100, 0, 1, 0, 1, 1, 0, 0), SDK_E_PTZ);
    EXPECT_EQ(SDK_PtzControl(login, 0, 49, 200, 1, 1, 0, 0), SDK_E_PTZ);  // 239: unknown
}

TEST_F(PtzTest, TheCameraMovesAndStoresPresetsAsCommanded) {
    // Pan right by 3, tilt up by 2, zoom in; a stop ends the move without moving.
    ASSERT_EQ(SDK_PtzControl(login, 0, 4, 0, 0, 3, 0, 0), SDK_OK);
    ASSERT_EQ(SDK_PtzControl(login, 0, 4, 1, 0, 3, 0, 0), SDK_OK);
    ASSERT_EQ(SDK_PtzControl(login, 0, 1, 0, 0, 2, 0, 0), SDK_OK);
    ASSERT_EQ(SDK_PtzControl(login, 0, 10, 0, 0, 1, 0, 0), SDK_OK);
    QXSIM_PTZ_STATE state{};
    ASSERT_TRUE(QXSIM_PtzState(device, 0, &state));
    EXPECT_EQ(state.pan, 3);
    EXPECT_EQ(state.tilt, 2);
    EXPECT_EQ(state.zoom, 1);
    EXPECT_EQ(state.commands, 4);
    // Preset 9 stored here (host 15), the head moves on, and going to preset 9 (host 16) comes
    // back.
    ASSERT_EQ(SDK_PtzControl(login, 0, 15, 0, 0, 9, 0, 0), SDK_OK);
    ASSERT_EQ(SDK_PtzControl(login, 0, 3, 0, 0, 4, 0, 0), SDK_OK);
    ASSERT_EQ(SDK_PtzControl(login, 0, 16, 0, 0, 9, 0, 0), SDK_OK);
    ASSERT_TRUE(QXSIM_PtzState(device, 0, &state));
    EXPECT_EQ(state.pan, 3);
    EXPECT_EQ(state.presets, 4);
    SDK_PRESET_INFO presets{};
    ASSERT_EQ(SDK_QueryPresetPointInfo(login, 0, &presets), SDK_OK);
    ASSERT_EQ(presets.count, 4u);
    EXPECT_EQ(presets.presets[3].number, 9);
    EXPECT_STREQ(presets.presets[3].name, "Preset 9");
}

TEST_F(PtzTest, FocusControlSendsWholePositionsOrAutomaticFocus) {
    struct FocusCase {
        uint32_t mode;
        int32_t focus, second;
        uint32_t deviceMode;
        double sentFocus, sentSecond;
    };
    const FocusCase cases[] = {
        {0, 250, 99, 0, 2.0, 0.0},
        {0, -250, -199, 0, -2.0, -1.0},
        {0, 100, 1000, 0, 1.0, 10.0},
        {1, 250, 99, 2, 0.0, 0.0},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.focus);
        ASSERT_EQ(SDK_ElectronicFocusControl(login, 1, c.mode, c.focus, c.second), SDK_OK);
        const QXSIM_CALL call = lastCall("QXNETSDK_FocusControl");
        EXPECT_EQ(call.args[1], 1);
        EXPECT_EQ(call.args[2], c.deviceMode);
        EXPECT_EQ(call.args[3], 0);  // reserved
        EXPECT_EQ(call.args[4], 3000);
        const auto sent = journalRecord<std::array<double, 2>>(
            "QXNETSDK_FocusControl", QXSIM_JournalCount("QXNETSDK_FocusControl") - 1);
        EXPECT_EQ(sent[0], c.sentFocus);
        EXPECT_EQ(sent[1], c.sentSecond);
    }
}

TEST_F(PtzTest, FocusControlRefusesOtherModesAndDeviceFailures) {
    for (uint32_t mode : {2u, 3u, 0xFFFFFFFFu})
        EXPECT_EQ(SDK_ElectronicFocusControl(login, 0, mode, 100, 100), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_FocusControl"), 0);
    QXSIM_FailCall("QXNETSDK_FocusControl", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_ElectronicFocusControl(login, 0, 0, 100, 100), SDK_FAILED);
}

TEST_F(PtzTest, FocusStatusReadsThePositionsTheLensWasMovedTo) {
    ASSERT_EQ(SDK_ElectronicFocusControl(login, 2, 0, 700, 300), SDK_OK);
    SDK_FOCUS_STATUS status{-1, -1, -1};
    ASSERT_EQ(SDK_ElectronicFocusStatus(login, 2, &status), SDK_OK);
    EXPECT_EQ(status.focus, 700);
    EXPECT_EQ(status.second, 300);
    EXPECT_EQ(status.state, 0);
    ASSERT_EQ(SDK_ElectronicFocusControl(login, 2, 1, 0, 0), SDK_OK);
    ASSERT_EQ(SDK_ElectronicFocusStatus(login, 2, &status), SDK_OK);
    EXPECT_EQ(status.focus, 637);
    EXPECT_EQ(status.second, 150);
    EXPECT_EQ(status.state, 1);
    const QXSIM_CALL query = lastCall("QXNETSDK_QueryNewSystemInfo");
    EXPECT_STREQ(query.texts[0], "devVideoInput.getFocusStatus");
    EXPECT_EQ(query.args[1], 2);
    EXPECT_EQ(query.args[2], 4096);
    EXPECT_EQ(query.args[3], 3000);
}

TEST_F(PtzTest, DevicePositionsBecomeHundredthsTruncatedAndClamped) {
    struct ValueCase {
        double position;
        int32_t hundredths;
    };
    const ValueCase cases[] = {
        {0.123, 12},
        {-0.129, -12},
        {2.999, 299},
        {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min()},
        {std::nan(""), 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(devices::hundredthsOf(c.position), c.hundredths);
    }
}

// Stores a focus status text for channel 0 as the device would answer it.
void storeFocusText(int64_t device, const std::string& text) {
    QXSIM_CONFIG_KEY key{};
    key.style = QXSIM_CONFIG_SYSTEM_INFO;
    std::strncpy(key.name, "devVideoInput.getFocusStatus", sizeof key.name - 1);
    ASSERT_TRUE(
        QXSIM_SetConfigEntry(device, &key, text.data(), static_cast<uint32_t>(text.size())));
}

TEST_F(PtzTest, FocusStatusFailsAndLeavesTheRecordWhenTheDeviceCannotAnswer) {
    const SDK_FOCUS_STATUS untouched{11, 22, 33};
    struct FailureCase {
        const char* name;
        std::function<void()> prepare;
    };
    const FailureCase cases[] = {
        {"query refused",
         [] { QXSIM_FailCall("QXNETSDK_QueryNewSystemInfo", 1, QXNETSDK_ERROR_TIMEOUT); }},
        {"text refused", [] { QXSIM_FailCall("QXNETSDK_ParseData", 1, QXNETSDK_ERROR_PARAMETER); }},
        // A reply that fills the whole 4096-byte buffer without its NUL was cut off.
        {"cut-off reply",
         [&] {
             storeFocusText(device, "[devVideoInput.getFocusStatus]\n@8=" + std::string(8000, '0'));
             ASSERT_TRUE(QXSIM_SetUnterminatedTexts(device, 1));
         }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        SDK_FOCUS_STATUS status = untouched;
        EXPECT_EQ(SDK_ElectronicFocusStatus(login, 0, &status), SDK_FAILED);
        EXPECT_EQ(std::memcmp(&status, &untouched, sizeof status), 0);
    }
    EXPECT_EQ(SDK_ElectronicFocusStatus(login, 0, nullptr), SDK_FAILED);
}

}  // namespace
}  // namespace keldan::test
