// The host's PTZ command numbers of SDK_PtzControl that the probe uses, by name.
#pragma once

#include <cstdint>

namespace probe {

constexpr int32_t kPtzTiltUp = 1;
constexpr int32_t kPtzPanRight = 4;
constexpr int32_t kPtzStorePreset = 15;
constexpr int32_t kPtzGotoPreset = 16;
constexpr int32_t kPtzClearPreset = 17;

struct PtzCommandName {
    const char* name;
    int32_t command;
};

// Continuous moves: started, then ended with stop 1.
constexpr PtzCommandName kPtzMoves[] = {
    {"up", 1},        {"down", 2},     {"left", 3},       {"right", 4},    {"up-left", 5},
    {"down-left", 6}, {"up-right", 7}, {"down-right", 8}, {"zoom-out", 9}, {"zoom-in", 10},
};

// Preset commands, with the preset's number as the second parameter.
constexpr PtzCommandName kPtzPresetCommands[] = {
    {"store", kPtzStorePreset},
    {"goto", kPtzGotoPreset},
    {"clear", kPtzClearPreset},
};

}  // namespace probe
