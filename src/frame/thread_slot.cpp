#include "frame/thread_slot.h"

#include "platform/thread_exit.h"

namespace keldan::frame {

namespace {

SlotOwners& owners() {
    static SlotOwners instance;
    return instance;
}

void releaseSlot(uintptr_t slotPlusOne) {
    owners().release(slotPlusOne - 1);
}

}  // namespace

void claimSlot(ThreadState& state) {
    static platform::ThreadExitHook releaseAtExit(&releaseSlot);
    state.slot = owners().claim();
    releaseAtExit.arm(state.slot + 1);
}

}  // namespace keldan::frame
