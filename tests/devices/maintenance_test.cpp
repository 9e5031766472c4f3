// Reboot, system reset, factory settings and password changes.
#include <string>

#include "devices/wipe.h"
#include "devices_fixture.h"

namespace keldan::test {
namespace {

using MaintenanceTest = DevicesTest;

SDK_PASSWORD_CHANGE passwordChange(const std::string& user, const std::string& current,
                                   const std::string& next) {
    SDK_PASSWORD_CHANGE change{};
    std::memcpy(change.userName, user.data(), std::min(user.size(), sizeof change.userName));
    std::memcpy(change.password, current.data(), std::min(current.size(), sizeof change.password));
    std::memcpy(change.newPassword, next.data(), std::min(next.size(), sizeof change.newPassword));
    return change;
}

TEST_F(MaintenanceTest, RebootDropsTheConnectionAndBringsItBack) {
    ASSERT_EQ(SDK_RebootDev(login), SDK_OK);
    EXPECT_EQ(callsOf("QXNETSDK_RebootDev").at(0).args[0], login);
    QXSIM_SyncLibraryThread();
    const auto notices = DisconnectRecorder::notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].hostDeviceId, 7);
    EXPECT_EQ(notices[0].user, host.user());
    QXSIM_UPKEEP_STATE upkeep{};
    ASSERT_TRUE(QXSIM_UpkeepState(device, &upkeep));
    EXPECT_EQ(upkeep.reboots, 1);
    // The login works again once the device is back.
    SDK_PRESET_INFO presets{};
    EXPECT_EQ(SDK_QueryPresetPointInfo(login, 0, &presets), SDK_OK);
}

TEST_F(MaintenanceTest, ARefusedRebootIsTheRebootCode) {
    QXSIM_FailCall("QXNETSDK_RebootDev", 1, QXNETSDK_ERROR_NO_RIGHT);
    EXPECT_EQ(SDK_RebootDev(login), SDK_E_REBOOT);
    EXPECT_EQ(SDK_RebootDev(login + 50), SDK_E_REBOOT);
    QXSIM_SyncLibraryThread();
    EXPECT_TRUE(DisconnectRecorder::notices().empty());
}

TEST_F(MaintenanceTest, ResetSendsSizedRecordsAndCountsOnTheDevice) {
    ASSERT_EQ(SDK_ResetSystem(login), SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_ResetSystem").at(0);
    EXPECT_EQ(call.args[3], 5000);
    EXPECT_EQ(journalRecord<QXNETSDK_RESET_RECORD>("QXNETSDK_ResetSystem").size, 4u);
    QXSIM_UPKEEP_STATE upkeep{};
    ASSERT_TRUE(QXSIM_UpkeepState(device, &upkeep));
    EXPECT_EQ(upkeep.resets, 1);
    QXSIM_FailCall("QXNETSDK_ResetSystem", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_ResetSystem(login), SDK_FAILED);
}

TEST_F(MaintenanceTest, RestoringDefaultsAlwaysSendsTheMaskAndGivesTheFirstSettingsBack) {
    ASSERT_EQ(SDK_PtzControl(login, 0, 15, 0, 0, 40, 0, 0), SDK_OK);  // a fourth preset
    ASSERT_EQ(SDK_RestoreDefault(login), SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_ControlDevice").at(0);
    EXPECT_EQ(call.args[1], QXNETSDK_CONTROL_RESTORE_DEFAULT);
    EXPECT_EQ(call.args[2], 5000);
    EXPECT_EQ(journalRecord<uint32_t>("QXNETSDK_ControlDevice"), 0x1FFEFu);
    QXSIM_UPKEEP_STATE upkeep{};
    ASSERT_TRUE(QXSIM_UpkeepState(device, &upkeep));
    EXPECT_EQ(upkeep.restores, 1);
    EXPECT_EQ(upkeep.restoreMask, 0x1FFEFu);
    SDK_PRESET_INFO presets{};
    ASSERT_EQ(SDK_QueryPresetPointInfo(login, 0, &presets), SDK_OK);
    EXPECT_EQ(presets.count, 3u);
    QXSIM_FailCall("QXNETSDK_ControlDevice", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_RestoreDefault(login), SDK_FAILED);
}

TEST_F(MaintenanceTest, PasswordChangeSendsBothAccountRecordsAndTakesEffect) {
    const SDK_PASSWORD_CHANGE change = passwordChange("admin", "Sim-Pass-1", "Next-Pass-2");
    ASSERT_EQ(SDK_ModifyPsw(login, &change), SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_OperateUserInfoNew").at(0);
    EXPECT_EQ(call.args[1], QXNETSDK_USER_CHANGE_PASSWORD);
    EXPECT_EQ(call.args[4], 0);
    EXPECT_EQ(call.args[5], 2000);
    const auto newUser = journalRecord<QXNETSDK_USER_INFO>("QXNETSDK_OperateUserInfoNew");
    const auto oldUser = journalRecord<QXNETSDK_USER_INFO>("QXNETSDK_OperateUserInfoNew", 0,
                                                           sizeof(QXNETSDK_USER_INFO));
    EXPECT_EQ(newUser.size, 4436u);
    EXPECT_EQ(textOf(newUser.password), "Next-Pass-2");
    EXPECT_EQ(textOf(newUser.name), "");
    EXPECT_EQ(oldUser.size, 4436u);
    EXPECT_EQ(textOf(oldUser.name), "admin");
    EXPECT_EQ(textOf(oldUser.password), "Sim-Pass-1");
    // Later logins need the new password.
    SDK_LOGIN_INFO info = loginInfoFor(camera);
    EXPECT_EQ(SDK_Login(8, &info, nullptr), SDK_E_LOGIN_PASSWORD);
    std::strcpy(info.password, "Next-Pass-2");
    EXPECT_GT(SDK_Login(8, &info, nullptr), 0);
}

TEST_F(MaintenanceTest, TextsThatFillTheirFieldTravelWhole) {
    const std::string full(128, 'q');
    const SDK_PASSWORD_CHANGE change = passwordChange(full, full, full);
    EXPECT_EQ(SDK_ModifyPsw(login, &change), SDK_FAILED);  // the device has no such user
    const auto newUser = journalRecord<QXNETSDK_USER_INFO>("QXNETSDK_OperateUserInfoNew");
    const auto oldUser = journalRecord<QXNETSDK_USER_INFO>("QXNETSDK_OperateUserInfoNew", 0,
                                                           sizeof(QXNETSDK_USER_INFO));
    EXPECT_EQ(std::string(newUser.password, sizeof newUser.password), full);
    EXPECT_EQ(std::string(oldUser.name, sizeof oldUser.name), full);
    EXPECT_EQ(std::string(oldUser.password, sizeof oldUser.password), full);
    EXPECT_EQ(oldUser.reserved268[0], 0);
}

TEST_F(MaintenanceTest, PasswordChangeRefusalsAndANullRecord) {
    const SDK_PASSWORD_CHANGE wrong = passwordChange("admin", "not-it", "Next-Pass-2");
    EXPECT_EQ(SDK_ModifyPsw(login, &wrong), SDK_FAILED);
    QXSIM_JournalClear();
    EXPECT_EQ(SDK_ModifyPsw(login, nullptr), SDK_E_INVALID_ARGUMENT);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

TEST_F(MaintenanceTest, NoPasswordIsPrinted) {
    const SDK_PASSWORD_CHANGE change = passwordChange("admin", "Sim-Pass-1", "Printed-Never-3");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(SDK_ModifyPsw(login, &change), SDK_OK);
    QXSIM_FailCall("QXNETSDK_OperateUserInfoNew", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_ModifyPsw(login, &change), SDK_FAILED);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(WipeTest, WipingZeroesEveryByte) {
    char secret[33];
    std::memset(secret, 'S', sizeof secret);
    devices::wipe(secret, sizeof secret);
    for (char byte : secret)
        EXPECT_EQ(byte, 0);
}

}  // namespace
}  // namespace keldan::test
