// The records the stand-in kept with its journal entries, for tests that check what the
// adapter handed the library byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace keldan::test {

// The record kept with the `occurrence`-th (0-based) call of `function`; empty when there is
// no such call. A negative occurrence counts from the end: -1 is the last call.
std::vector<uint8_t> recordOf(const char* function, int32_t occurrence = -1);

// A value of the record at `offset`; zero where the record is shorter.
template <class Value>
Value valueAt(const std::vector<uint8_t>& record, size_t offset) {
    static_assert(std::is_trivially_copyable_v<Value>);
    Value value{};
    if (offset <= record.size() && sizeof value <= record.size() - offset)
        std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// The bytes of a field of `width` at `offset`, as a string (NUL bytes included).
std::string bytesAt(const std::vector<uint8_t>& record, size_t offset, size_t width);

// The text of a field: up to its NUL or its end.
std::string textAt(const std::vector<uint8_t>& record, size_t offset, size_t width);

// Whether every byte in [from, to) is zero.
bool zeroBetween(const std::vector<uint8_t>& record, size_t from, size_t to);

}  // namespace keldan::test
