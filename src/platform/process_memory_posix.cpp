#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "platform/process_memory.h"

namespace keldan::platform {

MemoryUse currentMemoryUse() {
    MemoryUse use;
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) == 2)
            use.residentBytes = static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
        std::fclose(statm);
    }
    // Small blocks in the heap's arenas, and the large ones it maps one by one.
    const struct mallinfo2 heap = mallinfo2();
    use.allocatedBytes = static_cast<int64_t>(heap.uordblks + heap.hblkhd);
    return use;
}

void limitHeapArenas(int arenas) {
    mallopt(M_ARENA_MAX, arenas);
}

void releaseFreeHeapPages() {
    malloc_trim(0);
}

}  // namespace keldan::platform
