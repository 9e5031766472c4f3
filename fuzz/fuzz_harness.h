// The ground both fuzz targets stand on: a published adapter context with one logged-in,
// listening device whose host callback reads every byte it is handed, a clock that never
// makes anyone wait, and an alarm worker that is ticked by hand.
#pragma once

#include <cstddef>
#include <cstdint>

namespace keldan::fuzz {

constexpr int64_t kLogin = 4242;
constexpr int64_t kListen = 77;

// Sets everything up once per process.
void prepare();
// Runs the worker's tick, moving the clock past the pending events' timeout first.
void tickWorker();

}  // namespace keldan::fuzz
