// A plan as the adapter keeps it: what an application reads of the host's 19,432,432-byte
// record (its type and times, and the counted scenes, windows and sources), without the
// record's empty room. Kept plans are never changed, so they are shared rather than copied.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "keldan.h"

namespace keldan::decoder {

struct PlanWindow {
    int64_t number = 0;
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    std::vector<SDK_NVD_SOURCE> sources;
};

struct PlanScene {
    std::vector<PlanWindow> windows;  // empty for a scene without windows
};

struct StoredPlan {
    int64_t type = 0;
    int64_t start = 0;
    int64_t end = 0;
    int64_t minutes = 0;
    std::vector<PlanScene> scenes;
};

using SharedPlan = std::shared_ptr<const StoredPlan>;

// The counted part of a host plan; counts are kept inside the record's room (8 scenes, 128
// windows a scene, 48 sources a window). Raises std::bad_alloc when memory runs out.
StoredPlan storePlan(const SDK_NVD_PLAN& plan);

}  // namespace keldan::decoder
