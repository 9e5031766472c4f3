// Percentages of position reports, and the speed steps of a playback speed change.
#pragma once

#include <cstdint>

namespace keldan::media {

// played x 100 / total in 64 bits; 0 while the total is 0 (nothing known yet).
constexpr uint64_t playbackPercent(uint32_t total, uint32_t played) {
    return total == 0 ? 0 : uint64_t{played} * 100 / total;
}

constexpr uint32_t kDownloadFinished = 0xFFFFFFFFu;
constexpr uint32_t kDownloadFailed = 0xFFFFFFFEu;

// 100 when finished, all bits set when the device failed, else done x 100 / total (0 while
// the total is 0).
constexpr uint64_t downloadPercent(uint32_t total, uint32_t done) {
    if (done == kDownloadFinished) return 100;
    if (done == kDownloadFailed) return UINT64_MAX;
    return total == 0 ? 0 : uint64_t{done} * 100 / total;
}

// A playback speed is b / a with a and b in 1..8.
struct Speed {
    uint64_t a = 1;
    uint64_t b = 1;
    bool operator==(const Speed&) const = default;
};

// The speed the host asks for: each value at most 8; a 0 in either asks for normal speed.
constexpr Speed requestedSpeed(uint64_t a, uint64_t b) {
    if (a == 0 || b == 0) return Speed{};
    return Speed{a < 8 ? a : 8, b < 8 ? b : 8};
}

// How many times the library's speed must be doubled (faster) or halved to get from one speed
// to the other: once for every power of two up to the ratio of the two speeds.
struct SpeedSteps {
    bool faster = false;
    int count = 0;
    bool operator==(const SpeedSteps&) const = default;
};

constexpr SpeedSteps speedSteps(Speed from, Speed to) {
    const uint64_t x = to.a * from.b;
    const uint64_t y = to.b * from.a;
    SpeedSteps steps;
    steps.faster = y > x;
    const uint64_t ratio = steps.faster ? y / x : x / y;
    for (uint64_t s = 2; s <= ratio; s *= 2)
        ++steps.count;
    return steps;
}

}  // namespace keldan::media
