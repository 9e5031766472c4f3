#include "config/numbered_config.h"

#include "frame/traced_call.h"

namespace keldan::config {

NumberedRecord::NumberedRecord(uint32_t subSize, uint32_t count, int32_t firstIndex)
    : ByteRecord(static_cast<size_t>(subSize) * count), subSize_(subSize), count_(count) {
    // With subSize 64 and count 3, the sizes go to offsets 0, 64 and 128 and the indexes to 4, 68
    // and 132, so a sub-record needs at least 8 bytes.
    for (uint32_t k = 0; k < count; ++k) {
        set<uint32_t>(offsetOf(k), subSize);
        set<int32_t>(offsetOf(k) + 4, firstIndex + static_cast<int32_t>(k));
    }
}

bool getNumberedConfig(const ConfigTarget& target, uint32_t command, ByteRecord& record) {
    return traced<&QXNETSDK_GetConfig>(target.login, command, libraryChannel(target.channel),
                                       record.data(), record.size(), target.readWaitMs(),
                                       nullptr) != 0;
}

bool setNumberedConfig(const ConfigTarget& target, uint32_t command, const ByteRecord& record) {
    return traced<&QXNETSDK_SetConfig>(target.login, command, libraryChannel(target.channel),
                                       record.data(), record.size(), target.writeWaitMs(), nullptr,
                                       nullptr) != 0;
}

}  // namespace keldan::config
