// The camera's image settings on the stand-in: its profile sub-records, capability replies and
// the two named configurations, read and changed directly, and the calls the adapter made.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "config_fixture.h"

namespace keldan::test {

// Numbered commands of the image groups and their sub-record sizes.
struct CameraCommand {
    uint32_t command;
    uint32_t subSize;
};
inline constexpr CameraCommand kCameraCommands[] = {
    {1301, 64}, {1302, 20}, {1303, 12}, {1306, 64}, {1309, 40},
    {1312, 28}, {1315, 28}, {1316, 20}, {1318, 20}, {1320, 152},
};
inline constexpr uint32_t kCameraCapsTypes[] = {25, 24, 16, 17, 18, 19, 20, 21, 48, 34};

class CameraConfigTest : public ConfigTest {
  protected:
    std::vector<uint8_t> sub(uint32_t command, int32_t profile, int32_t channel = 0) const;
    // Sets i32 values of a stored sub-record (offset, value).
    void changeSub(uint32_t command, int32_t profile,
                   std::initializer_list<std::pair<uint32_t, int32_t>> values) const;
    std::vector<uint8_t> caps(uint32_t type) const;
    void changeCaps(uint32_t type,
                    std::initializer_list<std::pair<uint32_t, int32_t>> values) const;

    std::vector<uint8_t> lighting() const;
    std::vector<uint8_t> videoInOptions() const;
    void storeNamed(const char* name, const std::vector<uint8_t>& record) const;

    // Every stored entry of the image settings of channel 0, by a readable key.
    std::map<std::string, std::vector<uint8_t>> deviceState() const;

    // Names the entries that differ, and the first differing byte of each.
    static void expectSameState(const std::map<std::string, std::vector<uint8_t>>& expected,
                                const std::map<std::string, std::vector<uint8_t>>& actual);

    // SDK_GetCameraConfig of channel 0 that is expected to succeed.
    SDK_CAMERA_CONFIG readCamera(uint64_t wait = 700) const;

    // The commands of the numbered calls of `function` in the journal, in order.
    static std::vector<int64_t> commandsOf(const char* function);
    // The record sent by the `occurrence`-th SetConfig of `command`; empty when there is none.
    static std::vector<uint8_t> sentRecord(uint32_t command, int occurrence = 0);
};

// The i32 at `offset` of a record.
int32_t valueAt(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace keldan::test
