// The common ground of decoder tests: a logged-in stand-in decoder on the manual clock, whose
// window switches are journalled on that clock, and plans, windows and sources built in a few
// words.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "adapter_fixture.h"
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

class DecoderTest : public ClockedAdapterTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in another decoder of the fleet; its login handle.
    int64_t loginDecoder(const char* address, int64_t* deviceId = nullptr);
    // Gives the decoder these walls and reads its screens again (a login does the same).
    void useWalls(const MonitorWallRecord* walls, int32_t count);

    std::vector<QXSIM_DECODER_SWITCH> switches() const;
    std::vector<QXSIM_DECODER_WINDOW> windowsOf(int32_t channel) const;
    std::vector<TourSourceRecord> sourcesOf(int32_t channel, uint32_t window) const;
    int32_t openWindow(int32_t channel, uint32_t left = 0, uint32_t top = 0, uint32_t right = 4096,
                       uint32_t bottom = 4096) const;

    // The record kept with the `occurrence`-th call of `function`; empty when there is none.
    static std::vector<uint8_t> recordOf(const char* function, int32_t occurrence = 0);
    template <class Record>
    static Record recordAs(const char* function, int32_t occurrence = 0, size_t offset = 0) {
        Record record{};
        const std::vector<uint8_t> bytes = recordOf(function, occurrence);
        if (bytes.size() >= offset + sizeof record)
            std::memcpy(&record, bytes.data() + offset, sizeof record);
        return record;
    }
    // The OperateSplit types the adapter asked for, in order.
    static std::vector<int64_t> splitTypes();

    // Moves the manual clock on one second at a time, so the tours step once a second.
    [[nodiscard]] bool advanceSeconds(int seconds);
    // Waits until this many decoder workers (tours and schedulers) sleep on the clock, besides
    // the alarm worker; and how many sleep now.
    [[nodiscard]] bool settle(int workers) { return clock->waitForSleepers(workers + 1); }
    int decoderSleepers() { return clock->waitForSleepers(1) ? clock->sleepers() - 1 : -1; }

    int64_t decoder = 0;
    int64_t login = 0;
};

}  // namespace keldan::test
