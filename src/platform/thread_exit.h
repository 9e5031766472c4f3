// Running a function when a thread ends, without thread_local destructors (which the Windows
// toolchain's emulated thread-local storage runs after it has freed the storage).
#pragma once

#include <cstdint>

namespace keldan::platform {

class ThreadExitHook {
  public:
    using Callback = void (*)(uintptr_t value);

    explicit ThreadExitHook(Callback onExit);
    ThreadExitHook(const ThreadExitHook&) = delete;
    ThreadExitHook& operator=(const ThreadExitHook&) = delete;

    // When the calling thread ends, onExit(value) runs on it. Once per thread.
    void arm(uintptr_t value);

  private:
    Callback onExit_;
    uintptr_t key_ = 0;
};

}  // namespace keldan::platform
