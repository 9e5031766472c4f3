#include "config/device_config.h"

#include "frame/traced_call.h"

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

bool getDeviceConfig(const ConfigTarget& target, uint32_t command, DeviceConfigBuffer& buffer) {
    uint32_t returned = 0;
    const bool read = traced<&QXNETSDK_GetDevConfig>(
                          target.login, command, libraryChannel(target.channel), buffer.data(),
                          buffer.size(), &returned, target.readWaitMs()) != 0;
    buffer.setReturned(read ? returned : 0);
    return read;
}

bool setDeviceConfig(const ConfigTarget& target, uint32_t command,
                     const DeviceConfigBuffer& buffer) {
    return traced<&QXNETSDK_SetDevConfig>(target.login, command, libraryChannel(target.channel),
                                          buffer.data(), buffer.size(), target.writeWaitMs()) != 0;
}

}  // namespace keldan::config
