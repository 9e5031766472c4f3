// Texts into the device's face records: the field is cleared and receives at most its width
// less one characters and a NUL, so that its last byte is always NUL.
#pragma once

#include <cstddef>
#include <string_view>

#include "frame/byte_view.h"
#include "frame/text.h"

namespace keldan::face {

template <size_t N>
void putText(char (&field)[N], std::string_view text) {
    frame::MutableByteView(field, N).setText(0, N, text);
}

// A host's text argument, read no further than the device field it goes to can take.
template <size_t N>
std::string_view hostTextFor(const char (&)[N], const char* text) {
    return frame::textOf(text, N);
}

}  // namespace keldan::face
