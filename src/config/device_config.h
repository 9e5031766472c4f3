// Device configuration by command, the older binary interface. Channel -1 addresses the whole
// device (time zone) or all channels at once (channel names).
//
//     DeviceConfigBuffer info(212, SizeField::kSet);          // u32 size = 212 at offset 0
//     if (getDeviceConfig({login, 0, 5000}, 1, info)) type = info.u8(148);
//
//     DeviceConfigBuffer channelName(340);
//     updateDeviceConfig({login, channel, 3000, 500}, 3, channelName, [&](DeviceConfigBuffer& b) {
//         b.setField(4, 32, name);
//     });                                    // read waits 3000, write 500; none after a failed
//     read
#pragma once

#include <cstdint>

#include "config/byte_record.h"
#include "config/config_records.h"
#include "config/config_target.h"
#include "config/read_change_write.h"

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

// Reads into the buffer as it stands (zeroed, size field set where the command has one),
// waiting the target's read wait.
bool getDeviceConfig(const ConfigTarget& target, uint32_t command, DeviceConfigBuffer& buffer);
// Writes the buffer, waiting the target's write wait.
bool setDeviceConfig(const ConfigTarget& target, uint32_t command,
                     const DeviceConfigBuffer& buffer);

// Read, change, write back. True when the write succeeded.
template <class Change>
bool updateDeviceConfig(const ConfigTarget& target, uint32_t command, DeviceConfigBuffer& buffer,
                        Change&& change) {
    return readChangeWrite(
        buffer, [&](DeviceConfigBuffer& read) { return getDeviceConfig(target, command, read); },
        change,
        [&](const DeviceConfigBuffer& changed) {
            return setDeviceConfig(target, command, changed);
        });
}

}  // namespace keldan::config
