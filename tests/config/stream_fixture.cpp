/*
 * Takes copies of the camera's stream settings, one channel's "Encode" as a typed record and
 * channel 0 as text and raw bytes, so that tests can compare the device before and after a write.
 */
#include "stream_fixture.h"

namespace keldan::test {

QXNETSDK_ENCODE StreamSettingsTest::encode(int32_t channel) const {
    QXNETSDK_ENCODE record{};
    EXPECT_TRUE(QXSIM_GetNamedRecord(camera, "Encode", channel, &record, sizeof record));
    return record;
}

StreamSettingsTest::DeviceState StreamSettingsTest::deviceState() const {
    DeviceState state;
    state.encode = storedText("Encode", 0);
    for (uint32_t command : {1000u, 1001u, 1002u, 1100u, 1102u, 1103u, 1106u, 1108u}) {
        for (int32_t index = 0; index <= 6; ++index)
            state.records.push_back(numbered(command, index));
    }
    state.records.push_back(entry(configKey(QXSIM_CONFIG_DEVICE, 20, 0)));
    return state;
}

}  // namespace keldan::test
