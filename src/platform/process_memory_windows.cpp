#include <windows.h>

// after windows.h, which it needs
#include <psapi.h>

#include "platform/process_memory.h"

namespace keldan::platform {

MemoryUse currentMemoryUse() {
    MemoryUse use;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    // The size passed tells the call that this is the extended structure, which holds
    // PrivateUsage.
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        use.residentBytes = static_cast<int64_t>(counters.WorkingSetSize);
        use.allocatedBytes = static_cast<int64_t>(counters.PrivateUsage);
    }
    return use;
}

// The process heap has one arena and gives pages back on its own.
void limitHeapArenas(int) {}

void releaseFreeHeapPages() {}

}  // namespace keldan::platform
