// Readdressing and first accounts of devices found by a search: the cached answer sent with the
// host's values, texts kept to the device's fields, devices never found still asked.
#include <memory>
#include <string>

#include "devices/discovery_cache.h"
#include "devices_fixture.h"

namespace keldan::test {
namespace {

class NetworkSetupTest : public DevicesTest {
  protected:
    void SetUp() override {
        DevicesTest::SetUp();
        devices::discoveryCache().clear();
        ASSERT_TRUE(QXSIM_GetSearchAnswer(device, &answer));
        key = textOf(answer.deviceKey);
    }
    // A search by addresses finds the camera, so that its answer is in the cache.
    void findCamera() {
        SearchRecorder found;
        auto list = std::make_unique<SDK_SEARCH_IP_LIST>();
        list->count = 1;
        std::snprintf(list->addresses[0], 64, "%s", camera.address);
        ASSERT_EQ(
            SDK_SearchDevicesByIPs(list.get(), &SearchRecorder::onAddress, found.user(), 0, 0),
            SDK_OK);
        ASSERT_TRUE(found.waitForCount(1));
        QXSIM_WaitForSearches();
        QXSIM_JournalClear();
    }
    SDK_MODIFY_IP_INFO readdressing(const char* address) const {
        SDK_MODIFY_IP_INFO info{};
        std::snprintf(info.address, sizeof info.address, "%s", address);
        std::snprintf(info.secondNetText, sizeof info.secondNetText, "255.255.0.0");
        std::snprintf(info.thirdNetText, sizeof info.thirdNetText, "10.9.0.254");
        std::snprintf(info.text, sizeof info.text, "static");
        std::snprintf(info.deviceKey, sizeof info.deviceKey, "%s", key.c_str());
        std::snprintf(info.accountName, sizeof info.accountName, "%s", camera.userName);
        std::snprintf(info.accountPassword, sizeof info.accountPassword, "%s", camera.password);
        return info;
    }

    QXNETSDK_SEARCH_DEVICE answer{};
    std::string key;
};

TEST_F(NetworkSetupTest, ReaddressingSendsTheCachedAnswerWithTheHostsValues) {
    findCamera();
    const SDK_MODIFY_IP_INFO info = readdressing("10.9.0.50");
    ASSERT_EQ(SDK_ModifyIp(0, &info), SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_ModifyDevice").at(0);
    EXPECT_EQ(call.args[0], 5000);
    EXPECT_NE(call.args[1], 0);  // the error goes somewhere
    EXPECT_EQ(call.args[2], 0);
    EXPECT_STREQ(call.texts[0], "static");
    const auto sent = journalRecord<QXNETSDK_SEARCH_DEVICE>("QXNETSDK_ModifyDevice");
    EXPECT_STREQ(sent.address, "10.9.0.50");
    EXPECT_STREQ(sent.secondNetText, "255.255.0.0");
    EXPECT_STREQ(sent.thirdNetText, "10.9.0.254");
    EXPECT_STREQ(sent.accountName, "admin");
    EXPECT_STREQ(sent.accountPassword, "Sim-Pass-1");
    EXPECT_EQ(sent.flag, 0);  // the device answered 1
    EXPECT_EQ(textOf(sent.deviceKey), key);
    EXPECT_EQ(textOf(sent.serial), textOf(answer.serial));  // from the cache
    EXPECT_EQ(sent.port, answer.port);
    EXPECT_EQ(sent.initMode, answer.initMode);

    // The device moved: a login by its new address works, the old address finds nothing.
    QXSIM_DEVICE now{};
    ASSERT_TRUE(QXSIM_GetDevice(device, &now));
    EXPECT_STREQ(now.address, "10.9.0.50");
    SDK_LOGIN_INFO byAddress = loginInfoFor(camera);
    EXPECT_EQ(SDK_Login(9, &byAddress, nullptr), SDK_E_LOGIN_UNREACHABLE);
    std::snprintf(byAddress.address, sizeof byAddress.address, "10.9.0.50");
    EXPECT_GT(SDK_Login(9, &byAddress, nullptr), 0);
}

TEST_F(NetworkSetupTest, ADeviceNeverFoundIsStillAskedWithTheHostsValuesAlone) {
    const SDK_MODIFY_IP_INFO info = readdressing("10.9.0.51");
    ASSERT_EQ(SDK_ModifyIp(0, &info), SDK_OK);
    const auto sent = journalRecord<QXNETSDK_SEARCH_DEVICE>("QXNETSDK_ModifyDevice");
    EXPECT_STREQ(sent.address, "10.9.0.51");
    EXPECT_EQ(textOf(sent.deviceKey), key);
    EXPECT_EQ(sent.kind, 0);
    EXPECT_EQ(sent.port, 0u);
    EXPECT_EQ(sent.serial[0], 0);
    EXPECT_EQ(sent.initMode, 0);
}

TEST_F(NetworkSetupTest, AccountTextsAreKeptToTheDevicesFields) {
    findCamera();
    SDK_MODIFY_IP_INFO info = readdressing("10.9.0.52");
    std::memset(info.accountName, 'n', sizeof info.accountName - 1);
    std::memset(info.accountPassword, 'p', sizeof info.accountPassword - 1);
    std::memset(info.address, 'a', sizeof info.address);  // no NUL in the host's field
    EXPECT_EQ(SDK_ModifyIp(0, &info), SDK_FAILED);        // the device does not know that account
    const auto sent = journalRecord<QXNETSDK_SEARCH_DEVICE>("QXNETSDK_ModifyDevice");
    EXPECT_EQ(std::string(sent.accountName), std::string(15, 'n'));
    EXPECT_EQ(std::string(sent.accountPassword), std::string(95, 'p'));
    EXPECT_EQ(std::string(sent.address), std::string(63, 'a'));
    EXPECT_EQ(sent.initialised, answer.initialised);  // the byte after the password field
}

TEST_F(NetworkSetupTest, RefusalsAndANullRecord) {
    findCamera();
    SDK_MODIFY_IP_INFO info = readdressing("10.9.0.53");
    std::snprintf(info.accountPassword, sizeof info.accountPassword, "wrong");
    EXPECT_EQ(SDK_ModifyIp(0, &info), SDK_FAILED);
    QXSIM_FailCall("QXNETSDK_ModifyDevice", 1, QXNETSDK_ERROR_TIMEOUT);
    info = readdressing("10.9.0.53");
    EXPECT_EQ(SDK_ModifyIp(0, &info), SDK_FAILED);
    QXSIM_JournalClear();
    EXPECT_EQ(SDK_ModifyIp(0, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_InitDevAccount(0, nullptr), SDK_FAILED);
    EXPECT_EQ(QXSIM_JournalSize(), 0);
}

TEST_F(NetworkSetupTest, AnAddressAnotherDeviceHoldsIsRefusedAndTheDeviceOwnIsNot) {
    QXSIM_DEVICE neighbour = camera;
    std::snprintf(neighbour.address, sizeof neighbour.address, "10.9.0.60");
    std::snprintf(neighbour.serial, sizeof neighbour.serial, "NEIGHBOUR-1");
    ASSERT_GT(QXSIM_AddDevice(&neighbour), 0);

    SDK_MODIFY_IP_INFO info = readdressing("10.9.0.60");
    EXPECT_EQ(SDK_ModifyIp(0, &info), SDK_FAILED);
    QXSIM_DEVICE now{};
    ASSERT_TRUE(QXSIM_GetDevice(device, &now));
    EXPECT_STREQ(now.address, camera.address);

    info = readdressing(camera.address);
    EXPECT_EQ(SDK_ModifyIp(0, &info), SDK_OK);
}

SDK_INIT_ACCOUNT_INFO firstAccount(const std::string& key, uint8_t initMode) {
    SDK_INIT_ACCOUNT_INFO info{};
    std::snprintf(info.deviceKey, sizeof info.deviceKey, "%s", key.c_str());
    std::snprintf(info.password, sizeof info.password, "First-Pass-9");
    std::snprintf(info.contact, sizeof info.contact, "site office");
    info.initMode = initMode;
    return info;
}

TEST_F(NetworkSetupTest, AFirstAccountTakesTheInitModeTheDeviceAnswered) {
    ASSERT_TRUE(QXSIM_SetAccountInitialised(device, 0, 5));
    findCamera();
    const SDK_INIT_ACCOUNT_INFO info = firstAccount(key, 1);  // the host's mode is not used
    ASSERT_EQ(SDK_InitDevAccount(0x1234, &info), SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_InitDevAccount").at(0);
    EXPECT_EQ(call.args[1], 5000);
    EXPECT_EQ(call.args[2], 0x1234);
    const auto account = journalRecord<QXNETSDK_INIT_ACCOUNT>("QXNETSDK_InitDevAccount");
    EXPECT_EQ(account.size, 400u);
    EXPECT_EQ(textOf(account.deviceKey), key);
    EXPECT_STREQ(account.password, "First-Pass-9");
    EXPECT_STREQ(account.contact, "site office");
    EXPECT_EQ(account.initMode, 5);
    const auto known = journalRecord<QXNETSDK_INIT_DEVICE>("QXNETSDK_InitDevAccount", 0,
                                                           sizeof(QXNETSDK_INIT_ACCOUNT));
    EXPECT_EQ(known.size, 4u);
    EXPECT_EQ(known.value, 0x1234u);
    EXPECT_EQ(textOf(known.device.deviceKey), key);
    EXPECT_EQ(known.device.initialised, 0);
    EXPECT_EQ(known.device.initMode, 5);
    // The device has its account: a login with it works.
    QXSIM_DEVICE now{};
    ASSERT_TRUE(QXSIM_GetDevice(device, &now));
    EXPECT_STREQ(now.password, "First-Pass-9");
}

TEST_F(NetworkSetupTest, ADeviceNeverFoundGetsTheHostsInitModeAndZeros) {
    ASSERT_TRUE(QXSIM_SetAccountInitialised(device, 0, 3));
    SDK_INIT_ACCOUNT_INFO info = firstAccount(key, 3);
    std::memset(info.password, 'w', sizeof info.password);  // no NUL in the host's field
    std::memset(info.contact, 'c', sizeof info.contact);
    EXPECT_EQ(SDK_InitDevAccount(7, &info), SDK_FAILED);  // too long for the device
    const auto account = journalRecord<QXNETSDK_INIT_ACCOUNT>("QXNETSDK_InitDevAccount");
    EXPECT_EQ(account.initMode, 3);
    EXPECT_EQ(std::string(account.password), std::string(127, 'w'));
    EXPECT_EQ(std::string(account.contact), std::string(223, 'c'));
    const auto known = journalRecord<QXNETSDK_INIT_DEVICE>("QXNETSDK_InitDevAccount", 0,
                                                           sizeof(QXNETSDK_INIT_ACCOUNT));
    EXPECT_EQ(known.size, 4u);
    EXPECT_EQ(known.value, 7u);
    const QXNETSDK_SEARCH_DEVICE zeros{};
    EXPECT_EQ(std::memcmp(&known.device, &zeros, sizeof zeros), 0);
    info = firstAccount(key, 3);
    EXPECT_EQ(SDK_InitDevAccount(7, &info), SDK_OK);
    info = firstAccount(key, 3);
    EXPECT_EQ(SDK_InitDevAccount(7, &info), SDK_FAILED);  // it has one now
}

TEST_F(NetworkSetupTest, TheCacheOutlivesCleanup) {
    findCamera();
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    ASSERT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
    const SDK_MODIFY_IP_INFO info = readdressing("10.9.0.54");
    ASSERT_EQ(SDK_ModifyIp(0, &info), SDK_OK);
    const auto sent = journalRecord<QXNETSDK_SEARCH_DEVICE>("QXNETSDK_ModifyDevice");
    EXPECT_EQ(textOf(sent.serial), textOf(answer.serial));
}

}  // namespace
}  // namespace keldan::test
