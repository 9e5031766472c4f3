// Picture sizes of the host's resolution codes the simulated cameras offer.
#pragma once

#include <cstdint>

namespace probe {

// "1920x1080" for 28; "?" for a code the probe does not name.
const char* pictureSizeOf(int32_t code);

}  // namespace probe
