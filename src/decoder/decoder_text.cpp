#include "decoder/decoder_text.h"

#include <limits>

namespace keldan::decoder {

int32_t leadingNumber(const char* field, size_t width) {
    size_t i = 0;
    const auto at = [&](size_t index) { return index < width ? field[index] : '\0'; };
    while (at(i) == ' ' || (at(i) >= '\t' && at(i) <= '\r'))
        ++i;
    bool negative = false;
    if (at(i) == '+' || at(i) == '-') negative = field[i++] == '-';
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; at(i) >= '0' && at(i) <= '9'; ++i) {
        value = value * 10 + (at(i) - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(value < kLimit ? value : kLimit - 1);
}

}  // namespace keldan::decoder
