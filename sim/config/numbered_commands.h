// The numbered configuration commands the stand-in knows, and whether each sub-record names a
// stream, profile or index in its i32 at offset 4 (the others keep one record per channel).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qxsim {

struct NumberedCommand {
    uint32_t command;
    bool indexed;
};

inline constexpr std::array kNumberedCommands{
    NumberedCommand{1000, true},  NumberedCommand{1001, true},  NumberedCommand{1002, true},
    NumberedCommand{1100, true},  NumberedCommand{1102, true},  NumberedCommand{1103, true},
    NumberedCommand{1106, true},  NumberedCommand{1108, false}, NumberedCommand{1200, false},
    NumberedCommand{1201, false}, NumberedCommand{1202, false}, NumberedCommand{1203, false},
    NumberedCommand{1301, true},  NumberedCommand{1302, true},  NumberedCommand{1303, true},
    NumberedCommand{1306, true},  NumberedCommand{1309, true},  NumberedCommand{1312, true},
    NumberedCommand{1315, true},  NumberedCommand{1316, true},  NumberedCommand{1318, true},
    NumberedCommand{1320, true},  NumberedCommand{7004, false},
};

constexpr std::optional<NumberedCommand> numberedCommand(uint32_t command) {
    for (const NumberedCommand& known : kNumberedCommands) {
        if (known.command == command) return known;
    }
    return std::nullopt;
}

}  // namespace qxsim
