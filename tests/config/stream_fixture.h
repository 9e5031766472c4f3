// The stand-in camera's stream settings as tests reach them: its "Encode" record, its encode
// capabilities and the numbered and device records beside them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config_fixture.h"

namespace keldan::test {

class StreamSettingsTest : public ConfigTest {
  protected:
    QXNETSDK_ENCODE encode(int32_t channel = 0) const;
    template <class Change>
    void changeEncode(Change change, int32_t channel = 0) const {
        QXNETSDK_ENCODE record = encode(channel);
        change(record);
        ASSERT_TRUE(QXSIM_SetNamedRecord(camera, "Encode", channel, &record, sizeof record));
    }
    template <class Change>
    void changeCaps(Change change, int32_t channel = 0) const {
        auto reply = std::make_unique<QXNETSDK_ENCODE_CAPS>();
        const QXSIM_CONFIG_KEY key =
            configKey(QXSIM_CONFIG_CAPABILITY, QXNETSDK_CAPS_ENCODE, channel);
        ASSERT_EQ(QXSIM_GetConfigEntry(camera, &key, reply.get(), sizeof *reply),
                  static_cast<int32_t>(sizeof *reply));
        change(*reply);
        store(key, reply.get(), sizeof *reply);
    }

    std::vector<uint8_t> numbered(uint32_t command, int32_t index, int32_t channel = 0) const {
        return entry(configKey(QXSIM_CONFIG_NUMBERED, command, channel, index));
    }
    void storeNumbered(uint32_t command, int32_t index, const std::vector<uint8_t>& record,
                       int32_t channel = 0) const {
        store(configKey(QXSIM_CONFIG_NUMBERED, command, channel, index), record.data(),
              static_cast<uint32_t>(record.size()));
    }

    // Everything of channel 0 that the stream, snapshot and overlay functions may change.
    struct DeviceState {
        std::string encode;
        std::vector<std::vector<uint8_t>> records;
        friend bool operator==(const DeviceState&, const DeviceState&) = default;
    };
    DeviceState deviceState() const;
};

}  // namespace keldan::test
