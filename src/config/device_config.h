// Device configuration by command, the older binary interface. Channel -1 addresses the whole
// device (time zone) or all channels at once (channel names).
//
//     DeviceConfigBuffer info(212, SizeField::kSet);          // u32 size = 212 at offset 0
//     if (getDeviceConfig(login, 1, 0, info, 5000)) type = info.u8(148);
//
//     DeviceConfigBuffer channelName(340);
//     updateDeviceConfig(login, 3, channel, channelName, 500, [&](DeviceConfigBuffer& b) {
//         b.setField(4, 32, name);
//     });                                                     // no write when the read failed
#pragma once

#include <cstdint>
#include <type_traits>

#include "config/byte_record.h"
#include "config/config_records.h"

namespace keldan::config {

enum class SizeField { kNone, kSet };

class DeviceConfigBuffer : public ByteRecord {
  public:
    // A zeroed buffer; with SizeField::kSet its first u32 holds its size.
    explicit DeviceConfigBuffer(uint32_t size, SizeField field = SizeField::kNone);

    // Zeroes the buffer again (and rewrites the size field when it has one).
    void reset();
    // Bytes the device returned by the last read, never more than the buffer holds.
    uint32_t returned() const { return returned_; }
    void setReturned(uint32_t returned) { returned_ = returned < size() ? returned : size(); }

  private:
    SizeField field_;
    uint32_t returned_ = 0;
};

// Reads into the buffer as it stands (zeroed, size field set where the command has one).
bool getDeviceConfig(int64_t login, uint32_t command, int64_t channel, DeviceConfigBuffer& buffer,
                     int32_t wait);
bool setDeviceConfig(int64_t login, uint32_t command, int64_t channel,
                     const DeviceConfigBuffer& buffer, int32_t wait);

// Read, change, write back. Nothing is written when the read fails (or when a change that
// returns bool returns false); the write waits `writeWait`. True when the write succeeded.
template <class Change>
bool updateDeviceConfig(int64_t login, uint32_t command, int64_t channel,
                        DeviceConfigBuffer& buffer, int32_t readWait, int32_t writeWait,
                        Change&& change) {
    if (!getDeviceConfig(login, command, channel, buffer, readWait)) return false;
    if constexpr (std::is_same_v<std::invoke_result_t<Change&, DeviceConfigBuffer&>, bool>) {
        if (!change(buffer)) return false;
    } else {
        change(buffer);
    }
    return setDeviceConfig(login, command, channel, buffer, writeWait);
}

}  // namespace keldan::config
