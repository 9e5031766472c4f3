// The process's memory use, for benchmarks that report memory per object.
#pragma once

#include <cstdint>

namespace keldan::platform {

struct MemoryUse {
    int64_t residentBytes = 0;   // pages in memory
    int64_t allocatedBytes = 0;  // heap bytes in use (private bytes where the heap cannot say)
};

MemoryUse currentMemoryUse();

// For long runs that watch the resident figure: at most `arenas` heap arenas for the whole
// process (where the heap keeps several), so that which thread lands on which arena does not
// move the figure; and, before a reading, the free pages the heap keeps in reserve given back.
// Both do nothing where the heap has no such control.
void limitHeapArenas(int arenas);
void releaseFreeHeapPages();

}  // namespace keldan::platform
