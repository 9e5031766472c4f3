// Scheduled plans of video-wall decoders.
#pragma once

#include <cstdint>

namespace keldan::decoder {

// Removes the login's plan scheduler, which stops its thread (at logout).
void RemovePlanScheduler(int64_t login);

}  // namespace keldan::decoder
