// Writes the event-specific fields of SDK_EVENT_INFO at their offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "events/record_reader.h"
#include "keldan.h"

namespace keldan::events {

// Zeroes the whole record when constructed, then copies values into it byte by byte, so offsets
// need no alignment. Offsets are not checked: the caller must keep offset plus size inside the
// record, and the record must outlive the writer, which holds only a pointer to it.
class EventWriter {
  public:
    explicit EventWriter(SDK_EVENT_INFO& event) : bytes_(reinterpret_cast<uint8_t*>(&event)) {
        std::memset(&event, 0, sizeof event);
    }

    // The argument's type decides how many bytes are written: put(8, 1) writes the four of an int.
    // The named variants below fix the width.
    template <class Value>
    void put(size_t offset, Value value) {
        static_assert(sizeof(Value) <= sizeof(SDK_EVENT_INFO));
        std::memcpy(bytes_ + offset, &value, sizeof value);
    }
    void putI64(size_t offset, int64_t value) { put(offset, value); }
    void putU64(size_t offset, uint64_t value) { put(offset, value); }
    void putU32(size_t offset, uint32_t value) { put(offset, value); }
    void putByte(size_t offset, uint8_t value) { bytes_[offset] = value; }

    // Copies `length` bytes of the record.
    void putBytes(size_t offset, const RecordReader& record, size_t from, size_t length) {
        record.copy(from, bytes_ + offset, length);
    }
    // A text of at most `maxCharacters`, always NUL-terminated in its field.
    void putText(size_t offset, std::string_view text, size_t maxCharacters) {
        // The field needs maxCharacters + 1 bytes: "abc" with a maximum of 2 writes 'a', 'b' and
        // the NUL.
        const size_t length = text.size() < maxCharacters ? text.size() : maxCharacters;
        std::memcpy(bytes_ + offset, text.data(), length);
        bytes_[offset + length] = 0;
    }
    void clear(size_t offset, size_t length) { std::memset(bytes_ + offset, 0, length); }

  private:
    uint8_t* bytes_;
};

}  // namespace keldan::events
