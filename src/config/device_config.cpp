/*
 * Reads and writes device configuration by command number through a buffer of fixed size, turning
 * the library's result into a bool.
 */
#include "config/device_config.h"

namespace keldan::config {

DeviceConfigBuffer::DeviceConfigBuffer(uint32_t size, SizeField field)
    : ByteRecord(size), field_(field) {
    reset();
}

void DeviceConfigBuffer::reset() {
    // Clearing must come first, or it would wipe the size stored at offset 0.
    clear();
    returned_ = 0;
    if (field_ == SizeField::kSet) set<uint32_t>(0, size());
}

bool getDeviceConfig(int64_t login, uint32_t command, int64_t channel, DeviceConfigBuffer& buffer,
                     int32_t wait) {
    uint32_t returned = 0;
    const bool read = QXNETSDK_GetDevConfig(login, command, libraryChannel(channel), buffer.data(),
                                            buffer.size(), &returned, wait) != 0;
    // A failed read counts as 0 bytes, whatever the library left in the variable.
    buffer.setReturned(read ? returned : 0);
    return read;
}

bool setDeviceConfig(int64_t login, uint32_t command, int64_t channel,
                     const DeviceConfigBuffer& buffer, int32_t wait) {
    return QXNETSDK_SetDevConfig(login, command, libraryChannel(channel), buffer.data(),
                                 buffer.size(), wait) != 0;
}

}  // namespace keldan::config
