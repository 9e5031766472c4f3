// The stream and snapshot settings a simulated camera starts with, beside its "Encode"
// configuration: the numbered records of its streams and snapshot formats and its stream text.
#include <cstring>
#include <string>

#include "sim/config/config_defaults.h"
#include "sim/config/config_store.h"

namespace qxsim {

namespace {

// Seeds a channel's stream and snapshot settings as byte images of fixed-size records. SubRecord
// builds such an image from a header and values at explicit offsets, streamEncoding and snapFormat
// fill it for their commands, and putNumbered stores it under a key of command, channel and index.
// The index goes separately into the header and into the key, so callers must pass the same number
// to both.
constexpr uint32_t kStreamEncodeCommand = 1100;
constexpr uint32_t kStreamValueCommand = 1102;
constexpr uint32_t kCodecOptionCommand = 1103;
constexpr uint32_t kSnapFormatCommand = 1106;
constexpr uint32_t kStreamTextCommand = 20;
constexpr size_t kStreamTextSize = 4752;

// A numbered sub-record headed by its size and index.
class SubRecord {
  public:
    // The size is both the buffer length and the value at offset 0, so the two cannot disagree.
    // Bytes that are not put later stay zero.
    SubRecord(uint32_t size, int32_t index) : bytes_(size, 0) {
        put(0, size);
        put(4, index);
    }
    // Value's type decides how many bytes are written, which is why literals are spelled
    // int32_t{1}. The caller must keep offset plus sizeof value within the record's size.
    template <class Value>
    SubRecord& put(size_t offset, Value value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
        return *this;
    }
    ConfigBytes bytes() const { return bytes_; }

  private:
    ConfigBytes bytes_;
};

void putNumbered(ConfigStore& store, uint32_t command, int32_t channel, int32_t index,
                 const SubRecord& record) {
    store.put(recordKey(QXSIM_CONFIG_NUMBERED, command, channel, index), record.bytes());
}

// Command 1100 of a stream as the camera's "Encode" describes it; +28 is the device's own.
SubRecord streamEncoding(const QXNETSDK_STREAM_FORMAT& format, int32_t index) {
    // The slots lie four bytes apart; the last starts at 40 and ends with the record at 44.
    SubRecord record(44, index);
    record.put(8, format.videoEnabled)
        .put(12, format.videoCodec)
        .put(16, format.width)
        .put(20, format.height)
        .put(24, format.bitRateControl)
        .put(28, int32_t{3})
        .put(32, format.frameRate)
        .put(36, format.valueB)
        .put(40, format.modeOneValue);
    return record;
}

// One snapshot format: picture size, pictures per second and the two values it carries.
SubRecord snapFormat(int32_t index, int32_t width, int32_t height, float perSecond, int32_t first,
                     int32_t second) {
    SubRecord record(36, index);
    record.put(16, width).put(20, height).put(24, perSecond).put(28, first).put(32, second);
    return record;
}

}  // namespace

void seedStreamSettings(ConfigStore& store, int32_t channel) {
    const QXNETSDK_ENCODE encode = defaultEncode();
    // Main stream k gets number k + 1 and extra stream k gets k + 4, so more than three main
    // streams would share keys with the extra ones.
    for (int32_t k = 0; k < encode.mainCount; ++k) {
        const QXNETSDK_STREAM_FORMAT& format = encode.mainStreams[k];
        putNumbered(store, kStreamEncodeCommand, channel, k + 1, streamEncoding(format, k + 1));
        putNumbered(store, kCodecOptionCommand, channel, k + 1,
                    SubRecord(12, k + 1).put(8, format.codecOption));
        // Main streams alone get this record; the loop over the extra streams writes none.
        putNumbered(store, kStreamValueCommand, channel, k + 1,
                    SubRecord(12, k + 1).put(8, int32_t{1}));
    }
    for (int32_t k = 0; k < encode.extraCount; ++k) {
        const QXNETSDK_STREAM_FORMAT& format = encode.extraStreams[k];
        putNumbered(store, kStreamEncodeCommand, channel, k + 4, streamEncoding(format, k + 4));
        putNumbered(store, kCodecOptionCommand, channel, k + 4,
                    SubRecord(12, k + 4).put(8, format.codecOption));
    }
    ConfigBytes text(kStreamTextSize, 0);
    const uint32_t enabled = 1;
    std::memcpy(text.data() + 4, &enabled, sizeof enabled);
    const std::string name = "Camera " + std::to_string(channel + 1);
    // The copied length includes the terminating zero: channel 0 gives "Camera 1", nine bytes at
    // offsets 16 to 24.
    std::memcpy(text.data() + 16, name.c_str(), name.size() + 1);
    store.put(recordKey(QXSIM_CONFIG_DEVICE, kStreamTextCommand, channel), std::move(text));
}

void seedSnapshotSettings(ConfigStore& store, int32_t channel) {
    putNumbered(store, kSnapFormatCommand, channel, 1, snapFormat(1, 1920, 1080, 0.5f, 80, 1));
    putNumbered(store, kSnapFormatCommand, channel, 2, snapFormat(2, 704, 576, 1.0f, 60, 0));
}

}  // namespace qxsim
