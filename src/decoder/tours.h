// Window tours of video-wall decoders.
#pragma once

#include <cstdint>

namespace keldan::decoder {

// Gives every running tour the decoder's new login handle.
void RebindTours(int64_t login);
// Stops every tour thread and forgets the tours (at cleanup).
void StopAllTours();

}  // namespace keldan::decoder
