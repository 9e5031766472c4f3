// The process's memory use, for benchmarks that report memory per object.
#pragma once

#include <cstdint>

namespace keldan::platform {

struct MemoryUse {
    int64_t residentBytes = 0;   // pages in memory
    int64_t allocatedBytes = 0;  // heap bytes in use (private bytes where the heap cannot say)
};

MemoryUse currentMemoryUse();

}  // namespace keldan::platform
