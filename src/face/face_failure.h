// How the face functions end when the device refuses: the library's error number goes to
// standard output in lowercase hexadecimal, without a line end, and the result is -1. Hosts
// of these devices read the number there.
#pragma once

#include <cstdint>

#include "frame/standard_output.h"
#include "keldan.h"

namespace keldan::face {

inline int64_t failAtDevice() {
    frame::printLibraryError(frame::ErrorText::kHex);
    return SDK_FAILED;
}

}  // namespace keldan::face
