#include "decoder/tours.h"

namespace keldan::decoder {

// Tours arrive with the video-wall family; until then none runs.
void RebindTours(int64_t) {}

void StopAllTours() {}

}  // namespace keldan::decoder
