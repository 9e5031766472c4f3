#include "logs/video_loss_text.h"

#include <limits>

namespace keldan::logs {

namespace {

struct BitField {
    unsigned shift;
    unsigned width;
};

constexpr BitField kSecond{0, 6};
constexpr BitField kMinute{6, 6};
constexpr BitField kHour{12, 5};
constexpr BitField kDay{17, 5};
constexpr BitField kMonth{22, 4};
constexpr BitField kYear{26, 6};

int64_t fieldOf(uint32_t packed, BitField field) {
    return (packed >> field.shift) & ((1u << field.width) - 1);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

uint64_t leadingNumber(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();
    uint64_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const auto digit = static_cast<uint64_t>(text[at] - '0');
        if (number > (kLargest - digit) / 10) return kLargest;
        number = number * 10 + digit;
    }
    return number;
}

}  // namespace

PackedTime unpackLogTime(uint32_t packed) {
    return PackedTime{fieldOf(packed, kYear), fieldOf(packed, kMonth),  fieldOf(packed, kDay),
                      fieldOf(packed, kHour), fieldOf(packed, kMinute), fieldOf(packed, kSecond)};
}

uint64_t channelNumberOf(std::string_view text) {
    const size_t open = text.find('<');
    std::string_view part = open == std::string_view::npos ? text : text.substr(open + 1);
    part = part.substr(0, part.find('>'));
    const size_t colon = part.find(':');
    if (colon != std::string_view::npos) part = part.substr(colon + 1);
    return leadingNumber(part);
}

}  // namespace keldan::logs
