/*
 * Keeps the per-thread pointer in one TLS slot.
 */
#include <windows.h>

#include "platform/thread_pointer.h"

namespace keldan::platform {

namespace {

DWORD slot() {
    // Allocated once on first use, then shared by all threads.
    static const DWORD index = TlsAlloc();
    return index;
}

}  // namespace

void* threadPointer() {
    return TlsGetValue(slot());
}

void setThreadPointer(void* value) {
    TlsSetValue(slot(), value);
}

}  // namespace keldan::platform
