// Device discovery: the broadcast search by key and the search by addresses, the records the
// host gets, registrations that start, stop and fail, and answers after a stop.
#include <memory>
#include <string>
#include <thread>

#include "devices/discovery.h"
#include "devices/discovery_cache.h"
#include "devices_fixture.h"

namespace keldan::test {
namespace {

class DiscoveryTest : public DevicesTest {
  protected:
    void SetUp() override {
        DevicesTest::SetUp();
        devices::discoveryCache().clear();
    }
    int64_t startSearch(int64_t key, SearchRecorder& recorder) {
        return SDK_StartSearchDevicesEx(key, 0, &SearchRecorder::onBroadcast, recorder.user());
    }
    // An answer as a device of the network gives it.
    static QXNETSDK_SEARCH_DEVICE answer(const std::string& key, const std::string& type) {
        QXNETSDK_SEARCH_DEVICE record{};
        record.kind = QXNETSDK_SEARCH_KIND_DEVICE;
        std::snprintf(record.address, sizeof record.address, "10.1.2.3");
        std::snprintf(record.deviceKey, sizeof record.deviceKey, "%s", key.c_str());
        std::snprintf(record.deviceType, sizeof record.deviceType, "%s", type.c_str());
        return record;
    }

    SearchRecorder found;
};

TEST_F(DiscoveryTest, TheBroadcastSearchReportsTheFleetLoggedInOrNot) {
    const QXSIM_DEVICE other = simDevice("10.9.0.6", 8000, 34);
    ASSERT_GT(QXSIM_AddDevice(&other), 0);
    const int64_t search = startSearch(41, found);
    ASSERT_GT(search, 0);
    const auto ports = journalRecord<QXNETSDK_SEARCH_PARAM>("QXNETSDK_SetDeviceSearchParam");
    EXPECT_EQ(ports.size, 16u);
    EXPECT_EQ(ports.reserved4, 0u);
    EXPECT_EQ(ports.firstPort, 5051);
    EXPECT_EQ(ports.secondPort, 5050);
    EXPECT_EQ(ports.thirdPort, 37810);
    EXPECT_EQ(ports.reserved14, 0);
    const QXSIM_CALL started = callsOf("QXNETSDK_StartSearchDevices").at(0);
    EXPECT_EQ(started.args[1], 41);
    EXPECT_EQ(started.args[2], 0);
    EXPECT_EQ(journalFunctions().front(), "QXNETSDK_SetDeviceSearchParam");

    ASSERT_TRUE(found.waitForCount(2));
    const auto answers = found.all();
    ASSERT_EQ(answers.size(), 2u);
    for (const FoundDevice& one : answers) {
        EXPECT_EQ(one.key, 41);
        EXPECT_EQ(one.user, found.user());
        EXPECT_NE(one.thread, std::this_thread::get_id());
        const SDK_BROADCAST_DEVICE_INFO info = one.broadcastInfo();
        EXPECT_EQ(info.device.kind, 4);
        EXPECT_STREQ(info.device.manufacturer, "MIRAX");
        EXPECT_STREQ(info.localAddress, "0.0.0.0");
        EXPECT_EQ(info.device.port, 8000u);
    }
    const SDK_SEARCH_DEVICE_INFO traffic = answers[1].device();
    EXPECT_STREQ(traffic.address, "10.9.0.6");
    EXPECT_STREQ(traffic.deviceType, "Traffic");
    EXPECT_STREQ(traffic.serial, other.serial);
    EXPECT_STREQ(traffic.thirdNetText, "10.9.0.1");
    EXPECT_EQ(QXSIM_DeviceOfKey(traffic.deviceKey), QXSIM_DeviceOfKey(traffic.deviceKey));
    EXPECT_GT(QXSIM_DeviceOfKey(traffic.deviceKey), 0);
    EXPECT_EQ(SDK_StopSearchDevices(41, static_cast<uint64_t>(search)), SDK_OK);
}

TEST_F(DiscoveryTest, EveryFieldOfTheAnswerReachesItsHostField) {
    QXNETSDK_SEARCH_DEVICE record{};
    record.kind = 4;
    std::memset(record.address, 'a', sizeof record.address);  // network texts without a NUL
    record.port = 0xDEADBEEF;
    std::memset(record.secondNetText, 'b', sizeof record.secondNetText);
    std::memset(record.thirdNetText, 'c', sizeof record.thirdNetText);
    std::memset(record.deviceKey, 'k', sizeof record.deviceKey);
    std::memset(record.deviceType, 't', sizeof record.deviceType);
    record.flag = 0xA5;
    std::memset(record.serial, 's', sizeof record.serial);
    std::memset(record.description, 'd', sizeof record.description);
    std::memset(record.version, 'v', sizeof record.version);
    record.initialised = 0xC3;
    record.initMode = 0x3C;
    ASSERT_TRUE(QXSIM_SetSearchAnswer(device, &record));
    const int64_t search = startSearch(1, found);
    ASSERT_GT(search, 0);
    ASSERT_TRUE(found.waitForCount(1));
    const std::vector<uint8_t> bytes = found.all().at(0).record;
    SDK_BROADCAST_DEVICE_INFO info;
    std::memcpy(&info, bytes.data(), sizeof info);
    EXPECT_EQ(info.device.kind, 4);
    EXPECT_EQ(std::string(info.device.address), std::string(63, 'a'));
    EXPECT_EQ(info.device.port, 0xDEADBEEFu);
    EXPECT_EQ(std::string(info.device.secondNetText), std::string(63, 'b'));
    EXPECT_EQ(std::string(info.device.thirdNetText), std::string(63, 'c'));
    EXPECT_EQ(std::string(info.device.deviceKey), std::string(39, 'k'));
    EXPECT_EQ(std::string(info.device.deviceType), std::string(31, 't'));
    EXPECT_EQ(info.device.flag, 0xA5);
    EXPECT_EQ(std::string(info.device.serial), std::string(47, 's'));
    EXPECT_EQ(std::string(info.device.description), std::string(127, 'd'));
    EXPECT_EQ(std::string(info.device.version), std::string(31, 'v'));
    EXPECT_STREQ(info.device.manufacturer, "MIRAX");
    EXPECT_EQ(info.device.initialised, 0xC3u);
    EXPECT_EQ(info.device.initMode, 0x3Cu);
    EXPECT_STREQ(info.localAddress, "0.0.0.0");
    // The record was zeroed before it was filled: every byte after a text's NUL is 0.
    EXPECT_EQ(bytes[8 + 63], 0);
    EXPECT_EQ(bytes[75], 0xDE);  // the port, little-endian
    EXPECT_EQ(std::count(bytes.begin() + 536 + 8, bytes.end(), 0), 64 - 8);
    EXPECT_EQ(SDK_StopSearchDevices(1, static_cast<uint64_t>(search)), SDK_OK);
}

TEST_F(DiscoveryTest, DeviceTypesAreNamedInTheHostsWords) {
    struct TypeCase {
        const char* device;
        const char* host;
    };
    const TypeCase cases[] = {{"ITC", "Traffic"}, {"Matrix", "NVD"}, {"IPC", "IPC"}, {"NVR", "NVR"},
                              {"itc", "itc"},     {"ITCX", "ITCX"},  {"", ""}};
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.device);
        found.clear();
        const QXNETSDK_SEARCH_DEVICE record = answer("key-1", c.device);
        ASSERT_TRUE(QXSIM_SetSearchAnswer(device, &record));
        const int64_t search = startSearch(2, found);
        ASSERT_TRUE(found.waitForCount(1));
        EXPECT_STREQ(found.all().at(0).device().deviceType, c.host);
        EXPECT_EQ(SDK_StopSearchDevices(2, static_cast<uint64_t>(search)), SDK_OK);
    }
}

TEST_F(DiscoveryTest, AnswersOfOtherKindsAndNullAnswersAreIgnored) {
    QXNETSDK_SEARCH_DEVICE record = answer("key-2", "IPC");
    const int64_t search = startSearch(3, found);
    ASSERT_GT(search, 0);
    ASSERT_TRUE(found.waitForCount(1));
    found.clear();
    for (int32_t kind : {0, 3, 5, -4}) {
        record.kind = kind;
        devices::OnBroadcastAnswer(&record, 3);
        devices::OnAddressAnswer(&record, found.user());
    }
    devices::OnBroadcastAnswer(nullptr, 3);
    devices::OnAddressAnswer(nullptr, found.user());
    EXPECT_EQ(found.count(), 0u);
    QXNETSDK_SEARCH_DEVICE stored{};
    EXPECT_FALSE(devices::discoveryCache().find("key-2", stored));
    record.kind = 4;
    devices::OnBroadcastAnswer(&record, 3);
    EXPECT_EQ(found.count(), 1u);
    EXPECT_TRUE(devices::discoveryCache().find("key-2", stored));
    EXPECT_EQ(SDK_StopSearchDevices(3, static_cast<uint64_t>(search)), SDK_OK);
}

TEST_F(DiscoveryTest, ASecondStartUnderAKeyStillSearchingKeepsTheFirstCallback) {
    SearchRecorder second;
    const int64_t first = startSearch(5, found);
    ASSERT_TRUE(found.waitForCount(1));
    const int64_t again = startSearch(5, second);
    ASSERT_GT(again, 0);
    QXSIM_WaitForSearches();
    EXPECT_EQ(found.count(), 2u);  // the second search's answer went to the first callback
    EXPECT_EQ(second.count(), 0u);
    EXPECT_EQ(SDK_StopSearchDevices(5, static_cast<uint64_t>(again)), SDK_OK);
    EXPECT_EQ(QXSIM_SearchCount(), 1);
    EXPECT_FALSE(QXSIM_RepeatSearch(again, 1));
    ASSERT_TRUE(QXSIM_RepeatSearch(first, 1));
    EXPECT_EQ(found.count(), 2u);  // the key's registration went with the stop
}

TEST_F(DiscoveryTest, AFailedStartRemovesOnlyWhatItFiled) {
    QXSIM_FailCall("QXNETSDK_StartSearchDevices", 1, QXNETSDK_ERROR_NOT_SUPPORTED);
    EXPECT_EQ(startSearch(6, found), SDK_FAILED);
    devices::OnBroadcastAnswer(nullptr, 6);
    QXNETSDK_SEARCH_DEVICE record = answer("key-3", "IPC");
    devices::OnBroadcastAnswer(&record, 6);
    EXPECT_EQ(found.count(), 0u);  // no registration left behind

    const int64_t running = startSearch(6, found);
    ASSERT_GT(running, 0);
    ASSERT_TRUE(found.waitForCount(1));
    SearchRecorder other;
    QXSIM_ScriptResult("QXNETSDK_StartSearchDevices", 0, QXNETSDK_ERROR_SEND, 1);
    EXPECT_EQ(startSearch(6, other), SDK_FAILED);
    ASSERT_TRUE(QXSIM_RepeatSearch(running, 1));
    EXPECT_EQ(found.count(), 2u);  // the running search kept its registration
    EXPECT_EQ(SDK_StopSearchDevices(6, static_cast<uint64_t>(running)), SDK_OK);
}

TEST_F(DiscoveryTest, NothingAfterStopAndARefusedStopKeepsSearching) {
    const int64_t search = startSearch(7, found);
    ASSERT_TRUE(found.waitForCount(1));
    QXSIM_FailCall("QXNETSDK_StopSearchDevices", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_StopSearchDevices(7, static_cast<uint64_t>(search)), SDK_FAILED);
    ASSERT_TRUE(QXSIM_RepeatSearch(search, 1));
    EXPECT_EQ(found.count(), 2u);
    EXPECT_EQ(SDK_StopSearchDevices(7, static_cast<uint64_t>(search)), SDK_OK);
    const QXNETSDK_SEARCH_DEVICE record = answer("key-4", "IPC");
    devices::OnBroadcastAnswer(&record, 7);  // an answer the library had under way
    EXPECT_EQ(found.count(), 2u);
    EXPECT_EQ(QXSIM_SearchCount(), 0);
}

TEST_F(DiscoveryTest, StopWaitsForASearchCallbackRunningOnAnotherThread) {
    const int64_t search = startSearch(8, found);
    ASSERT_TRUE(found.waitForCount(1));
    const QXNETSDK_SEARCH_DEVICE record = answer("key-5", "IPC");
    expectStopWaitsForRunningCallback(
        found, [&] { devices::OnBroadcastAnswer(&record, 8); },
        [&] { EXPECT_EQ(SDK_StopSearchDevices(8, static_cast<uint64_t>(search)), SDK_OK); });
}

TEST_F(DiscoveryTest, TheAddressSearchAsksTheListedAddressesOnce) {
    const QXSIM_DEVICE other = simDevice("10.9.0.7", 8000, 41);
    ASSERT_GT(QXSIM_AddDevice(&other), 0);
    auto list = std::make_unique<SDK_SEARCH_IP_LIST>();
    list->count = 2;
    std::snprintf(list->addresses[0], 64, "10.9.0.7");
    std::snprintf(list->addresses[1], 64, "10.9.0.99");
    ASSERT_EQ(
        SDK_SearchDevicesByIPs(list.get(), &SearchRecorder::onAddress, found.user(), 0x77, 1500),
        SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_SearchDevicesByIPs").at(0);
    EXPECT_EQ(call.args[1], static_cast<int64_t>(found.user()));
    EXPECT_EQ(call.args[2], 0x77);
    EXPECT_EQ(call.args[3], 1500);
    const auto sent = journalRecord<QXNETSDK_SEARCH_ADDRESSES>("QXNETSDK_SearchDevicesByIPs");
    EXPECT_EQ(sent.size, 16392u);
    EXPECT_EQ(sent.count, 2);
    EXPECT_STREQ(sent.addresses[0], "10.9.0.7");
    EXPECT_EQ(journalFunctions().front(), "QXNETSDK_SetDeviceSearchParam");
    ASSERT_TRUE(found.waitForCount(1));
    QXSIM_WaitForSearches();
    const auto answers = found.all();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].user, found.user());
    EXPECT_NE(answers[0].thread, std::this_thread::get_id());
    const SDK_SEARCH_DEVICE_INFO info = answers[0].device();
    EXPECT_STREQ(info.address, "10.9.0.7");
    EXPECT_STREQ(info.deviceType, "NVD");
    EXPECT_STREQ(info.manufacturer, "MIRAX");
    QXNETSDK_SEARCH_DEVICE cached{};
    EXPECT_TRUE(devices::discoveryCache().find(info.deviceKey, cached));
}

TEST_F(DiscoveryTest, TheHostsAddressCountIsKeptToTheListsCapacity) {
    auto list = std::make_unique<SDK_SEARCH_IP_LIST>();
    for (int32_t i = 0; i < SDK_MAX_SEARCH_ADDRESSES; ++i)
        std::snprintf(list->addresses[i], 64, "10.8.%d.%d", i / 250, i % 250);
    std::memset(list->addresses[3], 'z', 64);  // fills its slot: carried whole
    struct CountCase {
        int32_t count;
        int32_t sent;
    };
    for (const CountCase& c : {CountCase{300, 256}, CountCase{256, 256}, CountCase{1, 1},
                               CountCase{0, 0}, CountCase{-3, 0}}) {
        SCOPED_TRACE(c.count);
        list->count = c.count;
        QXSIM_JournalClear();
        ASSERT_EQ(
            SDK_SearchDevicesByIPs(list.get(), &SearchRecorder::onAddress, found.user(), 0, 0),
            SDK_OK);
        auto sent = std::make_unique<QXNETSDK_SEARCH_ADDRESSES>(
            journalRecord<QXNETSDK_SEARCH_ADDRESSES>("QXNETSDK_SearchDevicesByIPs"));
        EXPECT_EQ(sent->count, c.sent);
        if (c.sent == 256) {
            EXPECT_STREQ(sent->addresses[255], list->addresses[255]);
            EXPECT_EQ(std::string(sent->addresses[3], 64), std::string(64, 'z'));
        }
        if (c.sent < 256) {
            EXPECT_EQ(sent->addresses[c.sent][0], 0);
        }
    }
    QXSIM_WaitForSearches();
    EXPECT_EQ(SDK_SearchDevicesByIPs(nullptr, &SearchRecorder::onAddress, found.user(), 0, 0),
              SDK_FAILED);
}

TEST_F(DiscoveryTest, TheAddressCallbackGetsOnlyAnswersOfItsOwnSearch) {
    SearchRecorder later;
    auto list = std::make_unique<SDK_SEARCH_IP_LIST>();
    list->count = 1;
    std::snprintf(list->addresses[0], 64, "10.9.0.5");
    ASSERT_EQ(SDK_SearchDevicesByIPs(list.get(), &SearchRecorder::onAddress, found.user(), 0, 0),
              SDK_OK);
    ASSERT_TRUE(found.waitForCount(1));
    ASSERT_EQ(SDK_SearchDevicesByIPs(list.get(), &SearchRecorder::onAddress, later.user(), 0, 0),
              SDK_OK);
    ASSERT_TRUE(later.waitForCount(1));
    // A late answer of the first search carries its user value: the replaced callback and the
    // new one both stay out of it.
    const QXNETSDK_SEARCH_DEVICE record = answer("key-6", "IPC");
    devices::OnAddressAnswer(&record, found.user());
    EXPECT_EQ(found.count(), 1u);
    EXPECT_EQ(later.count(), 1u);
    QXNETSDK_SEARCH_DEVICE cached{};
    EXPECT_TRUE(devices::discoveryCache().find("key-6", cached));  // remembered all the same
}

TEST_F(DiscoveryTest, AFailedAddressSearchForgetsItsCallback) {
    auto list = std::make_unique<SDK_SEARCH_IP_LIST>();
    list->count = 1;
    std::snprintf(list->addresses[0], 64, "10.9.0.5");
    QXSIM_FailCall("QXNETSDK_SearchDevicesByIPs", 1, QXNETSDK_ERROR_SEND);
    EXPECT_EQ(SDK_SearchDevicesByIPs(list.get(), &SearchRecorder::onAddress, found.user(), 0, 0),
              SDK_FAILED);
    const QXNETSDK_SEARCH_DEVICE record = answer("key-7", "IPC");
    devices::OnAddressAnswer(&record, found.user());
    EXPECT_EQ(found.count(), 0u);
}

TEST_F(DiscoveryTest, NoSearchAnswerReachesTheHostAfterCleanup) {
    const int64_t search = startSearch(9, found);
    ASSERT_GT(search, 0);
    ASSERT_TRUE(found.waitForCount(1));
    ASSERT_EQ(SDK_CleanUp(), SDK_OK);
    EXPECT_EQ(QXSIM_SearchCount(), 0);
    const QXNETSDK_SEARCH_DEVICE record = answer("key-8", "IPC");
    devices::OnBroadcastAnswer(&record, 9);
    devices::OnAddressAnswer(&record, found.user());
    EXPECT_EQ(found.count(), 1u);
    // The cache outlives the cleanup, and took the late answer too.
    QXNETSDK_SEARCH_DEVICE cached{};
    EXPECT_TRUE(devices::discoveryCache().find("key-8", cached));
    ASSERT_EQ(SDK_Init(&DisconnectRecorder::onDisconnect, 0), SDK_OK);
}

}  // namespace
}  // namespace keldan::test
