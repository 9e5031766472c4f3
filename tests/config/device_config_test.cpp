// Device configuration by command against the stand-in: per channel, the whole device, all
// channels at once, and no write after a failed read.
#include "config/device_config.h"
#include "config_fixture.h"

namespace keldan::test {
namespace {

using config::DeviceConfigBuffer;

// Fixture that gives each test a small, known set of device records on top of what ConfigTest
// prepares: three channel records for command 3, one device-wide record for command 29, and
// nothing under commands 5 and 91. The tests rely on the gaps as much as on the records, since a
// missing key is how they provoke a refusal.
class DeviceConfigTest : public ConfigTest {
  protected:
    void SetUp() override {
        // The base set-up runs first because the removals and stores below work on the camera it
        // provides.
        ConfigTest::SetUp();
        // Three named channels and a time zone; no record plan or network settings.
        for (const QXSIM_CONFIG_KEY& key :
             {configKey(QXSIM_CONFIG_DEVICE, 3, 3), configKey(QXSIM_CONFIG_DEVICE, 5, 0),
              configKey(QXSIM_CONFIG_DEVICE, 91, 0)})
            ASSERT_TRUE(QXSIM_RemoveConfigEntry(camera, &key));
        // Each record carries its channel in byte 0, a name in the 32 bytes from offset 4 and a
        // marker in its last byte, so a read of the wrong channel or a lost tail shows up.
        for (int32_t channel = 0; channel < 3; ++channel) {
            std::vector<uint8_t> record(340, 0);
            record[0] = static_cast<uint8_t>(channel);
            std::snprintf(reinterpret_cast<char*>(record.data() + 4), 32, "Camera %d", channel);
            record[339] = 0xC3;  // a byte of the device's own
            store(configKey(QXSIM_CONFIG_DEVICE, 3, channel), record.data(), 340);
        }
        // Channel -1 in the key stands for the whole device. Byte 4 is the low byte of the
        // little-endian value that the read test expects as i32(4) == 8.
        std::vector<uint8_t> zone(308, 0);
        zone[4] = 8;
        store(configKey(QXSIM_CONFIG_DEVICE, 29, -1), zone.data(), 308);
    }
};

TEST_F(DeviceConfigTest, ReadsOneChannelTheWholeDeviceOrAllChannels) {
    DeviceConfigBuffer name(340);
    ASSERT_TRUE(config::getDeviceConfig({login, 1, 3000}, 3, name));
    EXPECT_EQ(name.text(4, 32), "Camera 1");
    EXPECT_EQ(name.returned(), 340u);

    DeviceConfigBuffer zone(308);
    ASSERT_TRUE(config::getDeviceConfig({login, -1, 3000}, 29, zone));
    EXPECT_EQ(zone.i32(4), 8);

    // There is room for 16 records but three are stored, so 3 * 340 = 1020 bytes come back and the
    // rest of the buffer is not counted.
    DeviceConfigBuffer all(16 * 340);
    ASSERT_TRUE(config::getDeviceConfig({login, -1, 3000}, 3, all));
    EXPECT_EQ(all.returned(), 3u * 340);
    EXPECT_EQ(all.text(2 * 340 + 4, 32), "Camera 2");

    DeviceConfigBuffer two(2 * 340 + 100);  // only whole records
    ASSERT_TRUE(config::getDeviceConfig({login, -1, 3000}, 3, two));
    // 780 bytes hold two records of 340; the remaining 100 cannot take a third, so 680 is reported
    // and the call still succeeds.
    EXPECT_EQ(two.returned(), 2u * 340);

    const auto calls = callsOf("QXNETSDK_GetDevConfig");
    ASSERT_EQ(calls.size(), 4u);
    // Calls are journalled in order: index 1 is the device-wide read, index 2 the read of all
    // channels, which passes the full buffer size and not the size that came back.
    EXPECT_EQ(calls[1].args[2], -1);
    EXPECT_EQ(calls[2].args[3], 16 * 340);
}

TEST_F(DeviceConfigTest, SizeFieldIsSetWhereTheCommandHasOne) {
    DeviceConfigBuffer info(212, config::SizeField::kSet);
    EXPECT_EQ(info.u32(0), 212u);
    // Wiping the size by hand and then resetting proves that reset() writes it again, so a reused
    // buffer still starts with 212.
    info.set<uint32_t>(0, 0);
    info.reset();
    EXPECT_EQ(info.u32(0), 212u);
    EXPECT_EQ(DeviceConfigBuffer(308).u32(0), 0u);
}

struct DeviceFailureCase {
    uint32_t command;
    int32_t channel;
    uint32_t size;
    uint32_t error;
};

TEST_F(DeviceConfigTest, ReadsTheDeviceCannotAnswerFail) {
    constexpr DeviceFailureCase kCases[] = {
        {3, 7, 340, QXNETSDK_ERROR_NOT_SUPPORTED},    // no such channel
        {91, 0, 3040, QXNETSDK_ERROR_NOT_SUPPORTED},  // not configured
        {3, 0, 100, QXNETSDK_ERROR_BUFFER_SMALL},
        {3, -1, 100, QXNETSDK_ERROR_BUFFER_SMALL},
    };
    // A 100-byte buffer is too small for one 340-byte record, whether one channel or all channels
    // are asked for. A failed read must also report zero returned bytes.
    for (const DeviceFailureCase& c : kCases) {
        DeviceConfigBuffer buffer(c.size);
        EXPECT_FALSE(config::getDeviceConfig({login, c.channel, 100}, c.command, buffer))
            << c.command;
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error) << c.command;
        EXPECT_EQ(buffer.returned(), 0u);
    }
}

TEST_F(DeviceConfigTest, UpdateWritesTheRecordAsReadWithTheChange) {
    DeviceConfigBuffer name(340);
    ASSERT_TRUE(config::updateDeviceConfig(
        {login, 2, 3000, 500}, 3, name,
        [](DeviceConfigBuffer& b) { b.setField(4, 32, std::string(40, 'x')); }));
    // setField fills all 32 bytes, 4 to 35, from the 40 given and adds no NUL. Byte 36 must stay
    // 0, which shows the excess was cut at the field's end.
    const auto stored = entry(configKey(QXSIM_CONFIG_DEVICE, 3, 2));
    ASSERT_EQ(stored.size(), 340u);
    EXPECT_EQ(std::string(stored.begin() + 4, stored.begin() + 36), std::string(32, 'x'));
    EXPECT_EQ(stored[36], 0);
    EXPECT_EQ(stored[339], 0xC3);  // carried as read
    const auto set = callsOf("QXNETSDK_SetDevConfig");
    ASSERT_EQ(set.size(), 1u);
    // The write uses the fourth value of the target, 500, as its wait, not the 3000 of the read.
    EXPECT_EQ(set[0].args[4], 500);
}

TEST_F(DeviceConfigTest, NoWriteFollowsAFailedRead) {
    const auto before = entry(configKey(QXSIM_CONFIG_DEVICE, 3, 0));
    // The count of 1 makes just the next read fail, so the update has to stop before its change
    // could reach the device.
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    DeviceConfigBuffer name(340);
    EXPECT_FALSE(config::updateDeviceConfig({login, 0, 3000, 500}, 3, name,
                                            [](DeviceConfigBuffer& b) { b.setText(4, 32, "y"); }));
    EXPECT_EQ(callsOf("QXNETSDK_SetDevConfig").size(), 0u);
    EXPECT_EQ(entry(configKey(QXSIM_CONFIG_DEVICE, 3, 0)), before);
}

// Two different refusals: 300 bytes against a stored record of 340 is a parameter error, while
// command 5 has no record since SetUp removed it, so it is not supported.
TEST_F(DeviceConfigTest, WritesOfAnotherSizeOrAMissingRecordAreRefused) {
    DeviceConfigBuffer shorter(300);
    EXPECT_FALSE(config::setDeviceConfig({login, 0, 500}, 3, shorter));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    DeviceConfigBuffer plan(1184, config::SizeField::kSet);
    EXPECT_FALSE(config::setDeviceConfig({login, 0, 500}, 5, plan));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_SUPPORTED);
    EXPECT_EQ(entry(configKey(QXSIM_CONFIG_DEVICE, 3, 0)).size(), 340u);
}

}  // namespace
}  // namespace keldan::test
