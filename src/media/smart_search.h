// Search of recorded motion frames.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::media {

// Serves SDK_SmartSearchPlayBack.
int64_t smartSearch(int64_t login, const SDK_SMART_SEARCH_QUERY* query,
                    SDK_SMART_SEARCH_RESULTS* results);

}  // namespace keldan::media
