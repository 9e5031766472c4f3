// Values the host or the device hands over, as the decoder's records take them: counts kept
// inside the slots they index, 64-bit values cut to the 32 bits a record holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace keldan::decoder {

// A count of a host or device record, kept within 0..slots.
inline size_t clampCount(int64_t count, size_t slots) {
    return static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(slots)));
}

// The low 32 bits of a value, signed or unsigned as the record's field is.
inline int32_t low32(int64_t value) {
    return static_cast<int32_t>(value);
}
inline uint32_t lowBits(int64_t value) {
    return static_cast<uint32_t>(value);
}

}  // namespace keldan::decoder
