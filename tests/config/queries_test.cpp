// Capability and state queries against the stand-in.
#include "config/queries.h"
#include "config_fixture.h"

namespace keldan::test {
namespace {

using config::ByteRecord;

class QueriesTest : public ConfigTest {};

TEST_F(QueriesTest, CapabilityQuerySendsChannelAndReplySize) {
    std::vector<uint8_t> reply(400, 0);
    const uint32_t size = 400;
    std::memcpy(reply.data(), &size, 4);
    reply[4] = 1;
    store(configKey(QXSIM_CONFIG_CAPABILITY, 25, 1), reply.data(), 400);

    ByteRecord caps(400);
    caps.set<int32_t>(8, 99);  // zeroed before the query
    ASSERT_TRUE(config::queryCapabilities({login, 1, 5000}, 25, caps));
    EXPECT_EQ(caps.i32(4), 1);
    EXPECT_EQ(caps.i32(8), 0);
    uint8_t request[8];
    ASSERT_EQ(QXSIM_JournalRecord(QXSIM_JournalFind("QXNETSDK_GetDevCaps", 0), request, 8), 8u);
    EXPECT_EQ(ConfigTest::i32At(std::vector<uint8_t>(request, request + 8), 0), 8);
    EXPECT_EQ(ConfigTest::i32At(std::vector<uint8_t>(request, request + 8), 4), 1);

    ByteRecord wrongSize(64);
    EXPECT_FALSE(config::queryCapabilities({login, 1, 5000}, 25, wrongSize));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_BUFFER_SMALL);
    ByteRecord otherChannel(400);
    EXPECT_FALSE(config::queryCapabilities({login, 7, 5000}, 25, otherChannel));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_SUPPORTED);
}

TEST_F(QueriesTest, DeviceStateRepliesAreBoundedByTheBuffer) {
    std::vector<uint8_t> disks(3076, 0);
    disks[0] = 2;
    disks[4 + 8] = 0x35;
    // The query takes no channel, so its entry is kept under channel -1.
    store(configKey(QXSIM_CONFIG_DEVICE_STATE, 4, -1), disks.data(), 3076);
    ByteRecord reply(3076);
    uint32_t returned = 0;
    ASSERT_TRUE(config::queryDeviceState(login, 4, reply, returned, 1000));
    EXPECT_EQ(returned, 3076u);
    EXPECT_EQ(reply.i32(0), 2);
    EXPECT_EQ(reply.u8(12), 0x35);
    ByteRecord small(100);
    // returned still holds 3076 from the first query, so the 0 below shows that a failed query
    // resets it.
    EXPECT_FALSE(config::queryDeviceState(login, 4, small, returned, 1000));
    EXPECT_EQ(returned, 0u);
}

TEST_F(QueriesTest, DeviceInfoRepliesComeByTypeAndChannel) {
    std::vector<uint8_t> counts = subRecord(12, 1, {2});  // one microphone, two line inputs
    store(configKey(QXSIM_CONFIG_DEVICE_INFO, 32, 3), counts.data(), 12);
    ByteRecord request(8);
    request.set<uint32_t>(0, 8);
    // The channel travels inside the request, and this 3 has to match the channel in the key
    // above.
    request.set<int32_t>(4, 3);
    ByteRecord reply(12);
    reply.set<uint32_t>(0, 12);
    ASSERT_TRUE(config::queryDeviceInfo(login, 32, request, reply, 1000));
    EXPECT_EQ(reply.i32(4), 1);
    EXPECT_EQ(reply.i32(8), 2);
    EXPECT_EQ(callsOf("QXNETSDK_QueryDevInfo")[0].args[2], 0);  // reserved
}

TEST_F(QueriesTest, SystemInfoIsParsedOnTheMethodName) {
    const std::string text = "[devVideoInput.getFocusStatus]\n@4=2a\n";
    QXSIM_CONFIG_KEY key = configKey(QXSIM_CONFIG_SYSTEM_INFO, 0, 0);
    std::strncpy(key.name, "devVideoInput.getFocusStatus", sizeof key.name - 1);
    store(key, text.data(), static_cast<uint32_t>(text.size()));
    auto status = config::querySystemInfo({login, 0, 3000}, config::kFocusStatusQuery);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->bytes[4], 0x2A);
    const auto calls = callsOf("QXNETSDK_QueryNewSystemInfo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[2], 4096);
    EXPECT_STREQ(callsOf("QXNETSDK_ParseData")[0].texts[0], "devVideoInput.getFocusStatus");

    std::strncpy(key.name, "ptz.getCurrentProtocolCaps", sizeof key.name - 1);
    ASSERT_TRUE(QXSIM_RemoveConfigEntry(camera, &key));  // a method the device does not answer
    EXPECT_FALSE(config::querySystemInfo({login, 0, 3000}, config::kProtocolCapsQuery));
    QXSIM_FailCall("QXNETSDK_ParseData", 1, QXNETSDK_ERROR_PARAMETER);
    EXPECT_FALSE(config::querySystemInfo({login, 0, 3000}, config::kFocusStatusQuery));
}

}  // namespace
}  // namespace keldan::test
