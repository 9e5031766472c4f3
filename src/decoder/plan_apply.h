// Putting a plan on a decoder screen: the screen's tour and windows are replaced by the plan's
// scenes, each laid out in turn, and the tour of the windows' sources is started.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "decoder/stored_plan.h"

namespace keldan::decoder {

// Applies one plan under the apply lock. 0, or -1 when a scene has no window (the screen is
// then cleared and has no tour) or the tour cannot be started. Device failures are not
// reported: the tour starts all the same. `stillWanted`, when given, is asked once the apply
// lock is held: a plan that is no longer wanted then (its screen's plans were replaced while
// it waited) is not applied, and the result is 0.
int64_t ApplyPlan(int64_t login, std::string_view screenId, const StoredPlan& plan,
                  const std::function<bool()>& stillWanted = {});

}  // namespace keldan::decoder
