// The screens of video-wall decoders.
#pragma once

#include <cstdint>

namespace keldan::decoder {

// Reads a decoder's screens again (after its login).
void RefreshDecoderScreens(int64_t login);

}  // namespace keldan::decoder
