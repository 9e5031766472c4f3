// Firmware upgrades: progress (kind 23) from the library's upgrade thread with the host's tag,
// refusals at the start and at the send, failures part-way, and stops after which no progress
// reaches the host.
#include <string>
#include <thread>

#include "devices/upgrade.h"
#include "devices_fixture.h"

namespace keldan::test {
namespace {

class UpgradeTest : public DevicesTest {
  protected:
    int64_t start(uint64_t tag, const std::string& path) {
        return SDK_StartUpgrade(login, tag, path.c_str(), static_cast<int64_t>(host.user()),
                                host.callback());
    }
    std::vector<SDK_UPGRADE_PROGRESS> reports() const {
        return host.records<SDK_UPGRADE_PROGRESS>(SDK_KIND_UPGRADE_PROGRESS);
    }

    std::string firmware = firmwareFile("qx-ipc-3.1.0");
};

TEST_F(UpgradeTest, ProgressReachesTheHostWithItsTagOnTheLibrarysThread) {
    const int64_t upgrade = start(0xFEED, firmware);
    ASSERT_GT(upgrade, 0);
    const QXSIM_CALL started = callsOf("QXNETSDK_StartUpgradeEx").at(0);
    EXPECT_EQ(started.args[0], login);
    EXPECT_EQ(started.args[1], QXNETSDK_UPGRADE_FIRMWARE);
    EXPECT_EQ(started.args[3], static_cast<int64_t>(host.user()));
    EXPECT_EQ(std::string(started.texts[0]), firmware.substr(0, sizeof started.texts[0] - 1));
    EXPECT_EQ(callsOf("QXNETSDK_SendUpgrade").at(0).args[0], upgrade);

    ASSERT_TRUE(QXSIM_StepUpgrade(upgrade, 10, 1));
    const auto progress = reports();
    ASSERT_EQ(progress.size(), 10u);
    for (size_t k = 0; k < progress.size(); ++k) {
        EXPECT_EQ(progress[k].tag, 0xFEED);
        EXPECT_EQ(progress[k].value2, static_cast<int64_t>((k + 1) * 10));
    }
    EXPECT_EQ(progress[0].value1, QXNETSDK_UPGRADE_SENDING);
    EXPECT_EQ(progress[6].value1, QXNETSDK_UPGRADE_WRITING);
    EXPECT_EQ(progress[9].value1, QXNETSDK_UPGRADE_DONE);
    const HostCall first = host.callsOfKind(SDK_KIND_UPGRADE_PROGRESS).at(0);
    EXPECT_EQ(first.user, host.user());
    EXPECT_NE(first.thread, std::this_thread::get_id());

    QXSIM_UPKEEP_STATE upkeep{};
    ASSERT_TRUE(QXSIM_UpkeepState(device, &upkeep));
    EXPECT_EQ(upkeep.upgrades, 1);
    EXPECT_STREQ(
        upkeep.firmware,
        firmware.substr(firmware.find("qx-ipc"), firmware.size() - firmware.find("qx-ipc") - 4)
            .c_str());
    EXPECT_EQ(SDK_StopUpgrade(upgrade), SDK_OK);
    EXPECT_EQ(QXSIM_UpgradeCount(), 0);
}

TEST_F(UpgradeTest, ProgressValuesAreSignExtended) {
    const int64_t upgrade = start(1, firmware);
    ASSERT_GT(upgrade, 0);
    ASSERT_TRUE(QXSIM_ReportUpgrade(upgrade, -1, -7, 1));
    ASSERT_TRUE(QXSIM_ReportUpgrade(upgrade, INT32_MAX, INT32_MIN, 1));
    const auto progress = reports();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].value1, -1);
    EXPECT_EQ(progress[0].value2, -7);
    EXPECT_EQ(progress[1].value1, INT32_MAX);
    EXPECT_EQ(progress[1].value2, INT32_MIN);
}

TEST_F(UpgradeTest, AnUpgradeCanFailAtEachStep) {
    for (uint32_t failing = 1; failing <= 10; ++failing) {
        SCOPED_TRACE(failing);
        host.clear();
        const QXSIM_UPGRADE_SETTINGS settings{10, 0, failing};
        ASSERT_TRUE(QXSIM_SetUpgradeSettings(device, &settings));
        const int64_t upgrade = start(failing, firmware);
        ASSERT_GT(upgrade, 0);
        ASSERT_TRUE(QXSIM_StepUpgrade(upgrade, 12, 1));
        const auto progress = reports();
        ASSERT_EQ(progress.size(), failing);
        EXPECT_EQ(progress.back().value1, QXNETSDK_UPGRADE_FAILED);
        EXPECT_EQ(progress.back().value2, static_cast<int64_t>((failing - 1) * 10));
        EXPECT_EQ(SDK_StopUpgrade(upgrade), SDK_OK);
    }
    QXSIM_UPKEEP_STATE upkeep{};
    ASSERT_TRUE(QXSIM_UpkeepState(device, &upkeep));
    EXPECT_EQ(upkeep.upgrades, 0);
}

TEST_F(UpgradeTest, StartRefusalsAreTheStartCode) {
    struct RefusalCase {
        const char* name;
        std::string path;
        std::function<void()> prepare;
    };
    const RefusalCase cases[] = {
        {"library refuses", firmware,
         [] { QXSIM_FailCall("QXNETSDK_StartUpgradeEx", 1, QXNETSDK_ERROR_NO_RIGHT); }},
        {"no such file", firmware + ".missing", [] {}},
        {"negative handle", firmware,
         [] { QXSIM_ScriptResult("QXNETSDK_StartUpgradeEx", -5, 0, 1); }},
        {"path of 260 characters", std::string(260, 'f'), [] {}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(start(1, c.path), SDK_E_START_UPGRADE);
    }
    // The path that does not fit was refused before the library was asked.
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_StartUpgradeEx"), 3);
    EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_SendUpgrade"), 0);
    // 259 characters fit, with the NUL.
    const std::string longest = firmware + std::string(259 - firmware.size(), 'x');
    EXPECT_EQ(start(1, longest), SDK_E_START_UPGRADE);  // no such file, but asked
    EXPECT_EQ(callsOf("QXNETSDK_StartUpgradeEx").back().texts[0],
              longest.substr(0, sizeof(QXSIM_CALL::texts[0]) - 1));
    EXPECT_EQ(SDK_StartUpgrade(login, 1, nullptr, 0, host.callback()), SDK_FAILED);
}

TEST_F(UpgradeTest, AFileThatIsNotSentEndsTheUpgradeAndItsRegistration) {
    for (int64_t sendResult : {0, 2, -1}) {
        SCOPED_TRACE(sendResult);
        QXSIM_ScriptResult("QXNETSDK_SendUpgrade", sendResult, QXNETSDK_ERROR_SEND, 1);
        QXSIM_JournalClear();
        EXPECT_EQ(start(9, firmware), SDK_E_SEND_UPGRADE);
        const int64_t upgrade = callsOf("QXNETSDK_StartUpgradeEx").at(0).result;
        ASSERT_GT(upgrade, 0);
        ASSERT_EQ(callsOf("QXNETSDK_StopUpgrade").size(), 1u);
        EXPECT_EQ(callsOf("QXNETSDK_StopUpgrade")[0].args[0], upgrade);
        EXPECT_EQ(QXSIM_UpgradeCount(), 0);
        // A late report of that handle finds no registration.
        devices::OnUpgradeProgress(login, upgrade, 1, 50, 0);
        EXPECT_TRUE(reports().empty());
    }
}

TEST_F(UpgradeTest, NoProgressAfterStop) {
    const int64_t upgrade = start(3, firmware);
    ASSERT_GT(upgrade, 0);
    ASSERT_TRUE(QXSIM_StepUpgrade(upgrade, 2, 1));
    ASSERT_EQ(SDK_StopUpgrade(upgrade), SDK_OK);
    EXPECT_FALSE(QXSIM_StepUpgrade(upgrade, 1, 1));        // the library has stopped it
    devices::OnUpgradeProgress(login, upgrade, 1, 30, 0);  // and a late report goes nowhere
    EXPECT_EQ(reports().size(), 2u);
}

TEST_F(UpgradeTest, StopWaitsForAProgressCallbackRunningOnAnotherThread) {
    const int64_t upgrade = start(4, firmware);
    ASSERT_GT(upgrade, 0);
    expectStopWaitsForRunningCallback(
        host, [&] { devices::OnUpgradeProgress(login, upgrade, 1, 10, 0); },
        [&] { EXPECT_EQ(SDK_StopUpgrade(upgrade), SDK_OK); });
}

TEST_F(UpgradeTest, ARefusedStopKeepsTheProgressComing) {
    const int64_t upgrade = start(5, firmware);
    ASSERT_GT(upgrade, 0);
    QXSIM_FailCall("QXNETSDK_StopUpgrade", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_StopUpgrade(upgrade), SDK_E_STOP_UPGRADE);
    ASSERT_TRUE(QXSIM_StepUpgrade(upgrade, 1, 1));
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(SDK_StopUpgrade(upgrade), SDK_OK);
    EXPECT_EQ(SDK_StopUpgrade(upgrade), SDK_E_STOP_UPGRADE);  // unknown to the library now
}

TEST_F(UpgradeTest, ANullCallbackGetsNothingAndTwoUpgradesKeepTheirTags) {
    const int64_t silent = SDK_StartUpgrade(login, 1, firmware.c_str(), 0, nullptr);
    const int64_t heard = start(2, firmware);
    ASSERT_GT(silent, 0);
    ASSERT_GT(heard, 0);
    ASSERT_TRUE(QXSIM_StepUpgrade(silent, 3, 1));
    ASSERT_TRUE(QXSIM_StepUpgrade(heard, 1, 1));
    const auto progress = reports();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].tag, 2);
}

TEST_F(UpgradeTest, CleanupEndsUpgradesAndTheirProgress) {
    const int64_t upgrade = start(6, firmware);
    ASSERT_GT(upgrade, 0);
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    devices::OnUpgradeProgress(login, upgrade, 1, 10, 0);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(QXSIM_UpgradeCount(), 0);
    ASSERT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
}

}  // namespace
}  // namespace keldan::test
