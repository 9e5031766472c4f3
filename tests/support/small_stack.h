// Runs a call on a thread with a small stack, as some hosts give their threads: a function
// that keeps a large record on its stack overflows it there.
#pragma once

#include <cstddef>
#include <functional>

namespace keldan::test {

// Runs `body` on a new thread with `stackBytes` of stack and waits for it; false when no such
// thread could be started.
bool runOnSmallStack(size_t stackBytes, const std::function<void()>& body);

}  // namespace keldan::test
