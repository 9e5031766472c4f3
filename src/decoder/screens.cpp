#include "decoder/screens.h"

namespace keldan::decoder {

// Decoder screens arrive with the video-wall family.
void RefreshDecoderScreens(int64_t) {}

}  // namespace keldan::decoder
