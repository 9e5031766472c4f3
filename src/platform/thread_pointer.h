// One pointer per thread for the adapter's per-thread record, read on every delivery. Where
// the toolchain emulates thread_local (Windows), the system's own thread-local storage is much
// cheaper, so the choice lives here.
#pragma once

namespace keldan::platform {

// The calling thread's pointer; null until set.
void* threadPointer();
void setThreadPointer(void* pointer);

}  // namespace keldan::platform
