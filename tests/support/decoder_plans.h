// Decoder plans, windows, sources and walls built in a few words, for the decoder tests and
// the decoder's stress test.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "keldan.h"
#include "qxsim.h"

namespace keldan::test {

// Records the size of a plan live on the heap.
std::unique_ptr<SDK_NVD_PLAN> makePlan(int64_t type = 0);
std::unique_ptr<SDK_NVD_PLAN[]> makePlans(size_t count);

// Appends a window to a plan's scene (counting the scene in when it is new).
SDK_NVD_WINDOW& addWindow(SDK_NVD_PLAN& plan, size_t scene, int64_t number, int64_t left = 0,
                          int64_t top = 0, int64_t right = 4096, int64_t bottom = 4096);
void addSource(SDK_NVD_WINDOW& window, const SDK_NVD_SOURCE& source);

SDK_NVD_SOURCE deviceSource(const char* address, int64_t dwell = 0);
SDK_NVD_SOURCE urlSource(const char* url, int64_t dwell = 0);

// A default wall built in code: `screens` screens laid side by side, each one cell wide and
// high with one output numbered like its channel.
std::unique_ptr<MonitorWallRecord> wallOf(size_t screens, const char* name = "Test wall");
WallBlockRecord& setBlock(MonitorWallRecord& wall, size_t k, const char* id, int32_t firstColumn,
                          int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                          std::vector<int32_t> outputs);

}  // namespace keldan::test
