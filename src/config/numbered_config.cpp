/*
 * Lays out size-headed records and hands them to the library's get and set calls, turning a
 * nonzero result into true.
 */
#include "config/numbered_config.h"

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

bool getNumberedConfig(int64_t login, uint32_t command, int64_t channel, ByteRecord& record,
                       int32_t wait) {
    return QXNETSDK_GetConfig(login, command, libraryChannel(channel), record.data(), record.size(),
                              wait, nullptr) != 0;
}

bool setNumberedConfig(int64_t login, uint32_t command, int64_t channel, const ByteRecord& record,
                       int32_t wait) {
    return QXNETSDK_SetConfig(login, command, libraryChannel(channel), record.data(), record.size(),
                              wait, nullptr, nullptr) != 0;
}

}  // namespace keldan::config
