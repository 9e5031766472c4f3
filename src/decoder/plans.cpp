#include "decoder/plans.h"

namespace keldan::decoder {

// Plans arrive with the video-wall family; until then no scheduler runs.
void RemovePlanScheduler(int64_t) {}

}  // namespace keldan::decoder
