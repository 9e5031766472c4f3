/*
 * Keeps the per-thread pointer in a plain thread_local, separate for each thread.
 */
#include "platform/thread_pointer.h"

namespace keldan::platform {

namespace {
thread_local void* pointer = nullptr;
}  // namespace

void* threadPointer() {
    return pointer;
}

void setThreadPointer(void* value) {
    pointer = value;
}

}  // namespace keldan::platform
