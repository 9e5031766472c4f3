// Fixed-size text fields of the stand-in's records and of its callers' records: read up to
// their NUL or their end, written NUL-padded.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace qxsim {

// The text of a field, which need not end with a NUL.
inline std::string_view fieldText(const char* field, size_t size) {
    return std::string_view(field,
                            static_cast<size_t>(std::find(field, field + size, '\0') - field));
}

template <size_t N>
std::string_view fieldText(const char (&field)[N]) {
    return fieldText(field, N);
}

// Clears the field and copies up to N characters into it: a text of N characters or more fills
// it without a NUL.
template <size_t N>
void putField(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

}  // namespace qxsim
