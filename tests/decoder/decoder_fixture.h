// The common ground of decoder tests: a logged-in stand-in decoder on the manual clock, whose
// window switches are journalled on that clock.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "decoder_plans.h"
#include "keldan.h"
#include "qxsim.h"

namespace keldan::test {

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
