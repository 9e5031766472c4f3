// The one lock that serialises every change that replaces a screen's windows and tours: plan
// applications by the scheduler and by host calls, and a new wall layout. Taken before
// TourRegistryLock.
#pragma once

#include <mutex>

namespace keldan::decoder {

std::mutex& planApplyLock();

}  // namespace keldan::decoder
