// Reading a fuzzer's input as a structure: little-endian numbers and byte runs from the front,
// zeros once the input is used up, so that every input means something and short inputs reach
// every field of a message through the few bytes they have.
//
//     keldan::fuzz::FuzzInput input(data, size);
//     const uint32_t type = input.pick(kTypes);          // one of a table's entries
//     const uint16_t length = input.u16();
//     const std::vector<uint8_t> body = input.bytes(length);   // at most what is left
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace keldan::fuzz {

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    bool empty() const { return at_ >= size_; }
    size_t remaining() const { return size_ - at_; }

    template <class Value>
    Value take() {
        static_assert(std::is_trivially_copyable_v<Value>);
        Value value{};
        const size_t available = remaining() < sizeof value ? remaining() : sizeof value;
        if (available > 0) std::memcpy(&value, data_ + at_, available);
        at_ += available;
        return value;
    }
    uint8_t u8() { return take<uint8_t>(); }
    uint16_t u16() { return take<uint16_t>(); }
    uint32_t u32() { return take<uint32_t>(); }
    int32_t i32() { return take<int32_t>(); }
    bool flag() { return (u8() & 1) != 0; }

    // A copy of at most `count` of the next bytes, in a buffer of exactly their size so that a
    // read past them shows.
    std::vector<uint8_t> bytes(size_t count) {
        const size_t taken = count < remaining() ? count : remaining();
        std::vector<uint8_t> copy(data_ + at_, data_ + at_ + taken);
        at_ += taken;
        return copy;
    }
    std::vector<uint8_t> rest() { return bytes(remaining()); }

    // One entry of a table, chosen by the next byte.
    template <class Entry, size_t N>
    const Entry& pick(const std::array<Entry, N>& table) {
        static_assert(N > 0 && N <= 256);
        return table[u8() % N];
    }
    template <class Entry>
    const Entry& pick(std::span<const Entry> table) {
        return table[u8() % table.size()];
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Copies at most `room` bytes of `bytes` to `destination` (nothing for no bytes).
inline void copyInto(void* destination, size_t room, const std::vector<uint8_t>& bytes) {
    const size_t count = bytes.size() < room ? bytes.size() : room;
    if (count > 0) std::memcpy(destination, bytes.data(), count);
}

// Writes four bytes of the input at an offset of a record (wrapped into it): a short input
// reaches any field of a large record this way.
inline void patchRecord(std::span<uint8_t> record, FuzzInput& input) {
    if (record.empty()) return;
    const size_t offset = input.u32() % record.size();
    const uint32_t value = input.u32();
    const size_t room = record.size() - offset < 4 ? record.size() - offset : 4;
    std::memcpy(record.data() + offset, &value, room);
}

}  // namespace keldan::fuzz
