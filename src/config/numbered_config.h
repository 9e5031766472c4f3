// Numbered configurations: binary records by command number. A record is one or more
// sub-records, each headed by its u32 size and an i32 stream, profile or index number.
//
//     NumberedRecord option(12, 1, streamIndex);           // {12, streamIndex, 0}
//     if (getNumberedConfig(target, 1103, option)) value = option.i32(8);
//
//     NumberedRecord profiles(64, 3);                       // three sub-records, profiles 0..2
//     updateNumberedConfig(target, 1306, profiles, [&](NumberedRecord& r) {
//         r.set<int32_t>(r.offsetOf(p) + 8, value);          // profile p's field +8
//     });                                                   // no write when the read failed
#pragma once

#include <cstdint>
#include <type_traits>

#include "config/byte_record.h"
#include "config/config_records.h"
#include "config/config_target.h"
#include "config/read_change_write.h"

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

bool getNumberedConfig(const ConfigTarget& target, uint32_t command, ByteRecord& record);
bool setNumberedConfig(const ConfigTarget& target, uint32_t command, const ByteRecord& record);

// Read, change, write back with the same size: fields the change leaves keep the device's
// values. True when the write succeeded.
template <class Record, class Change>
bool updateNumberedConfig(const ConfigTarget& target, uint32_t command, Record& record,
                          Change&& change) {
    static_assert(std::is_base_of_v<ByteRecord, Record>);
    return readChangeWrite(
        record, [&](Record& read) { return getNumberedConfig(target, command, read); }, change,
        [&](const Record& changed) { return setNumberedConfig(target, command, changed); });
}

}  // namespace keldan::config
