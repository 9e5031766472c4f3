// Reads the device library's event records and messages: little-endian values at fixed
// offsets, never past the end the record is known to have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "qxnetsdk/qxnetsdk.h"

namespace keldan::events {

class RecordReader {
  public:
    RecordReader(const void* record, size_t size)
        : bytes_(static_cast<const uint8_t*>(record)), size_(record ? size : 0) {}

    size_t size() const { return size_; }
    // True when `length` bytes at `offset` lie inside the record.
    bool holds(size_t offset, size_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

    template <class Value>
    Value at(size_t offset) const {
        Value value{};
        if (holds(offset, sizeof value)) std::memcpy(&value, bytes_ + offset, sizeof value);
        return value;
    }
    uint8_t u8(size_t offset) const { return at<uint8_t>(offset); }
    uint16_t u16(size_t offset) const { return at<uint16_t>(offset); }
    uint32_t u32(size_t offset) const { return at<uint32_t>(offset); }
    int32_t i32(size_t offset) const { return at<int32_t>(offset); }

    // The text of a field: up to its NUL, the field's end or the record's end.
    std::string_view text(size_t offset, size_t field) const {
        if (offset >= size_) return {};
        const size_t limit = field < size_ - offset ? field : size_ - offset;
        const auto* start = reinterpret_cast<const char*>(bytes_ + offset);
        const void* nul = std::memchr(start, '\0', limit);
        return std::string_view(start, nul ? static_cast<const char*>(nul) - start : limit);
    }

    // Copies `length` bytes at `offset` (zeros for what lies outside the record).
    void copy(size_t offset, void* destination, size_t length) const {
        std::memset(destination, 0, length);
        if (offset >= size_) return;
        const size_t available = length < size_ - offset ? length : size_ - offset;
        std::memcpy(destination, bytes_ + offset, available);
    }

    // Nine u32 values at `offset`: year, month, day, hour, minute, second and three more.
    void dateTime(size_t offset, uint32_t (&block)[9]) const {
        for (size_t i = 0; i < 9; ++i)
            block[i] = u32(offset + 4 * i);
    }

  private:
    const uint8_t* bytes_;
    size_t size_;
};

}  // namespace keldan::events
