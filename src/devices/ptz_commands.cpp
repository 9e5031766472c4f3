#include "devices/ptz_commands.h"

#include <array>

namespace keldan::devices {

namespace {

enum class StopRule : uint8_t {
    kCarried,    // the device command as it stands; stop goes along
    kAdded,      // the device command is the base plus stop; stop goes along
    kAddedFold,  // the same, except that base plus stop 43 becomes 44 with stop 0
};

struct PtzCommand {
    int32_t host;
    uint32_t device;
    StopRule stop = StopRule::kCarried;
    bool extended = false;
};

constexpr std::array kPtzCommands{
    PtzCommand{1, 0},
    PtzCommand{2, 1},
    PtzCommand{3, 2},
    PtzCommand{4, 3},
    PtzCommand{5, 32},
    PtzCommand{6, 34},
    PtzCommand{7, 33},
    PtzCommand{8, 35},
    PtzCommand{9, 5},
    PtzCommand{10, 4},
    PtzCommand{11, 6},
    PtzCommand{12, 7},
    PtzCommand{13, 8},
    PtzCommand{14, 9},
    PtzCommand{15, 10},
    PtzCommand{16, 11, StopRule::kCarried, true},
    PtzCommand{17, 12},
    PtzCommand{18, 13},
    PtzCommand{19, 43, StopRule::kAdded},
    PtzCommand{20, 41},
    PtzCommand{21, 42},
    PtzCommand{23, 51},
    PtzCommand{24, 14},
    PtzCommand{27, 52},
    PtzCommand{28, 53},
    PtzCommand{29, 54},
    PtzCommand{30, 55},
    PtzCommand{31, 57},
    PtzCommand{32, 58},
    PtzCommand{33, 59},
    PtzCommand{34, 60},
    PtzCommand{35, 61},
    PtzCommand{36, 56},
    PtzCommand{41, 36},
    PtzCommand{42, 37},
    PtzCommand{43, 38},
    PtzCommand{49, 39, StopRule::kAddedFold},
};

// Command 49 with stop 4 would land on 43, which is another command's; the device takes 44
// without a stop there instead.
constexpr uint32_t kFoldedFrom = 43;
constexpr uint32_t kFoldedTo = 44;

}  // namespace

std::optional<DevicePtzCommand> devicePtzCommand(int32_t hostCommand, uint8_t stop) {
    for (const PtzCommand& row : kPtzCommands) {
        if (row.host != hostCommand) continue;
        if (row.stop == StopRule::kCarried) return DevicePtzCommand{row.device, stop, row.extended};
        const uint32_t command = row.device + stop;
        if (row.stop == StopRule::kAddedFold && command == kFoldedFrom)
            return DevicePtzCommand{kFoldedTo, 0, false};
        return DevicePtzCommand{command, stop, false};
    }
    return std::nullopt;
}

}  // namespace keldan::devices
