/*
 * Reads resident memory from /proc/self/statm and heap use from the C library's allocator.
 */
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "platform/process_memory.h"

namespace keldan::platform {

MemoryUse currentMemoryUse() {
    MemoryUse use;
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second field counts resident pages; if it can't be read, residentBytes stays 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) == 2)
            use.residentBytes = static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
        std::fclose(statm);
    }
    use.allocatedBytes = static_cast<int64_t>(mallinfo2().uordblks);
    return use;
}

}  // namespace keldan::platform
