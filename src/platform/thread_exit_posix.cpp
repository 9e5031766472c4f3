/*
 * Runs a callback at thread end through the destructor of a pthread key, with the armed record as
 * the thread's value.
 */
#include <pthread.h>

#include "platform/thread_exit.h"

namespace keldan::platform {

namespace {

struct Armed {
    ThreadExitHook::Callback onExit;
    uintptr_t value;
};

void runArmed(void* armed) {
    // The record is copied and freed first, so it doesn't leak if the callback never returns
    // normally.
    const Armed hook = *static_cast<Armed*>(armed);
    delete static_cast<Armed*>(armed);
    hook.onExit(hook.value);
}

}  // namespace

ThreadExitHook::ThreadExitHook(Callback onExit) : onExit_(onExit) {
    pthread_key_t key;
    pthread_key_create(&key, &runArmed);
    key_ = static_cast<uintptr_t>(key);
}

void ThreadExitHook::arm(uintptr_t value) {
    pthread_setspecific(static_cast<pthread_key_t>(key_), new Armed{onExit_, value});
}

}  // namespace keldan::platform
