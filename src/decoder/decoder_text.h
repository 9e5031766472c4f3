// Numbers that the decoder's host records carry as decimal text, read back as their leading
// number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace keldan::decoder {

// The leading decimal number of a fixed field, as the C runtime reads one (spaces, a sign,
// digits), never reading past the field; 0 when there is none, saturated to 32 bits.
int32_t leadingNumber(const char* field, size_t width);

template <size_t N>
int32_t leadingNumber(const char (&field)[N]) {
    return leadingNumber(field, N);
}

}  // namespace keldan::decoder
