// The overlays a simulated camera starts with on every channel: its protocol capabilities, its
// privacy masks, a time overlay with its text, a channel-name overlay and two text overlays.
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "sim/config/config_defaults.h"
#include "sim/config/config_store.h"
#include "sim/config/config_text.h"
#include "sim/config/privacy_masks.h"

namespace qxsim {

namespace {

constexpr const char* kProtocolCaps = "ptz.getCurrentProtocolCaps";
constexpr size_t kProtocolCapsSize = 1428;

// A record of the overlay commands: size, then values and texts at offsets.
class OverlayRecord {
  public:
    explicit OverlayRecord(uint32_t size, int32_t index = 1) : bytes_(size, 0) {
        put(0, size);
        if (index != 0) put(4, index);
    }
    OverlayRecord& put(size_t offset, int32_t value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    OverlayRecord& put(size_t offset, uint32_t value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    OverlayRecord& text(size_t offset, std::string_view text) {
        std::memcpy(bytes_.data() + offset, text.data(), text.size());
        return *this;
    }
    OverlayRecord& area(size_t offset, std::array<int32_t, 4> values) {
        for (size_t i = 0; i < values.size(); ++i)
            put(offset + 4 * i, values[i]);
        return *this;
    }
    ConfigBytes bytes() const { return bytes_; }

  private:
    ConfigBytes bytes_;
};

void putNumbered(ConfigStore& store, uint32_t command, int32_t channel, int32_t index,
                 const OverlayRecord& record) {
    store.put(recordKey(QXSIM_CONFIG_NUMBERED, command, channel, index), record.bytes());
}

}  // namespace

void seedOverlaySettings(ConfigStore& store, int32_t channel) {
    ConfigBytes caps(kProtocolCapsSize, 0);
    caps[0] = 1;  // the camera speaks the current PTZ protocol
    caps[4] = 2;
    const std::string capsText = packRecord(*schemaOf(kProtocolCaps), caps.data());
    store.put(textKey(QXSIM_CONFIG_SYSTEM_INFO, kProtocolCaps, channel),
              ConfigBytes(capsText.begin(), capsText.end()));

    OverlayRecord videoIn(QXNETSDK_VIDEO_IN_CAPS_SIZE, 0);
    videoIn.put(QXNETSDK_VIDEO_IN_CAPS_MASKS, int32_t{1});
    store.put(recordKey(QXSIM_CONFIG_DEVICE_INFO, QXNETSDK_QUERY_VIDEO_IN_CAPS, channel),
              videoIn.bytes());
    seedPrivacyMasks(store, channel);

    // The time overlay (1000) with its text (1108), the channel title (1001), the text list.
    putNumbered(store, 1000, channel, 1,
                OverlayRecord(60).put(8, int32_t{1}).area(44, {16, 16, 420, 48}));
    putNumbered(store, 1108, channel, 0, OverlayRecord(260, 0).text(4, "%Y-%m-%d %H:%M:%S"));
    putNumbered(
        store, 1001, channel, 1,
        OverlayRecord(64).put(8, int32_t{1}).area(44, {16, 1020, 360, 1060}).put(60, int32_t{1}));
    const std::string lane = "Lane " + std::to_string(channel + 1);
    putNumbered(store, 1002, channel, 1,
                OverlayRecord(12780)
                    .put(8, int32_t{2})
                    .put(12, int32_t{1})
                    .area(12 + 36, {1500, 16, 1900, 48})
                    .text(12 + 52, lane)
                    .put(12 + 1076, int32_t{3})
                    .put(12 + 1080, int32_t{0})
                    .put(12 + 1596, int32_t{0})
                    .area(12 + 1596 + 36, {1500, 60, 1900, 92})
                    .text(12 + 1596 + 52, "Speed limit 50")
                    .put(12 + 1596 + 1076, int32_t{3})
                    .put(12 + 1596 + 1080, int32_t{1}));
}

}  // namespace qxsim
