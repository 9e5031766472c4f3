/*
 * Runs a callback at thread end through a fiber-local storage slot that holds the armed record.
 */
#include <windows.h>

#include "platform/thread_exit.h"

namespace keldan::platform {

namespace {

struct Armed {
    ThreadExitHook::Callback onExit;
    uintptr_t value;
};

// Fiber-local storage calls this when a thread ends.
void WINAPI runArmed(void* armed) {
    // A null slot value means there is no record to run.
    if (!armed) return;
    const Armed hook = *static_cast<Armed*>(armed);
    delete static_cast<Armed*>(armed);
    hook.onExit(hook.value);
}

}  // namespace

ThreadExitHook::ThreadExitHook(Callback onExit) : onExit_(onExit) {
    key_ = FlsAlloc(&runArmed);
}

void ThreadExitHook::arm(uintptr_t value) {
    // Without a slot nothing could free the record, so none is allocated and the callback won't
    // run.
    if (key_ == FLS_OUT_OF_INDEXES) return;
    FlsSetValue(static_cast<DWORD>(key_), new Armed{onExit_, value});
}

}  // namespace keldan::platform
