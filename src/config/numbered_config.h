// Numbered configurations: binary records by command number. A record is one or more
// sub-records, each headed by its u32 size and an i32 stream, profile or index number.
//
//     NumberedRecord option(12, 1, streamIndex);           // {12, streamIndex, 0}
//     if (getNumberedConfig(login, 1103, channel, option, wait)) value = option.i32(8);
//
//     NumberedRecord profiles(64, 3);                       // three sub-records, profiles 0..2
//     updateNumberedConfig(login, 1306, channel, profiles, wait, [&](NumberedRecord& r) {
//         r.set<int32_t>(r.offsetOf(p) + 8, value);          // profile p's field +8
//     });                                                   // no write when the read failed
#pragma once

#include <cstdint>
#include <type_traits>

#include "config/byte_record.h"
#include "config/config_records.h"

namespace keldan::config {

class NumberedRecord : public ByteRecord {
  public:
    // `count` zeroed sub-records of `subSize` bytes; sub-record k is headed by subSize and
    // firstIndex + k.
    explicit NumberedRecord(uint32_t subSize, uint32_t count = 1, int32_t firstIndex = 0);

    uint32_t subSize() const { return subSize_; }
    uint32_t count() const { return count_; }
    // Offset of sub-record k in the record.
    size_t offsetOf(uint32_t k) const { return static_cast<size_t>(k) * subSize_; }
    // The index the device names in sub-record k.
    int32_t indexOf(uint32_t k) const { return i32(offsetOf(k) + 4); }

  private:
    uint32_t subSize_;
    uint32_t count_;
};

bool getNumberedConfig(int64_t login, uint32_t command, int64_t channel, ByteRecord& record,
                       int32_t wait);
bool setNumberedConfig(int64_t login, uint32_t command, int64_t channel, const ByteRecord& record,
                       int32_t wait);

// Read, change, write back with the same size: fields the change leaves keep the device's
// values. When the read fails nothing is written, so a failed read never sends the zeros of a
// fresh record over the device's settings; nothing either when a change that returns bool
// returns false. True when the write succeeded.
template <class Record, class Change>
bool updateNumberedConfig(int64_t login, uint32_t command, int64_t channel, Record& record,
                          int32_t wait, Change&& change) {
    static_assert(std::is_base_of_v<ByteRecord, Record>);
    if (!getNumberedConfig(login, command, channel, record, wait)) return false;
    if constexpr (std::is_same_v<std::invoke_result_t<Change&, Record&>, bool>) {
        if (!change(record)) return false;
    } else {
        change(record);
    }
    return setNumberedConfig(login, command, channel, record, wait);
}

}  // namespace keldan::config
