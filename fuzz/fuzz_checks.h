// What targets check of what the adapter made of an input: a failed check aborts, which the
// fuzzer reports as a finding with the input that caused it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace keldan::fuzz {

inline void check(bool holds) {
    if (!holds) std::abort();
}

// Host records are filled with this before a call, so that what the adapter did not write
// shows.
constexpr uint8_t kUntouched = 0xA5;

inline bool untouched(const void* bytes, size_t size) {
    const auto* at = static_cast<const uint8_t*>(bytes);
    return std::all_of(at, at + size, [](uint8_t byte) { return byte == kUntouched; });
}

// Reads every byte, as a host does with what it is handed, so that a record or buffer reaching
// outside its memory shows.
inline void readBytes(const void* bytes, size_t size) {
    static volatile uint64_t checksum = 0;
    const auto* at = static_cast<const uint8_t*>(bytes);
    uint64_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += at[i];
    checksum = checksum + sum;
}

}  // namespace keldan::fuzz
