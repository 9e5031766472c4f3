// The rules by which a plan scheduler picks a screen's plan: time-of-day windows (a window
// whose start lies after its end spans midnight) and the rotation order.
#pragma once

#include <cstdint>
#include <limits>

namespace keldan::decoder {

constexpr int64_t kSecondsPerDay = 24 * 3600;

// Whether a plan of [start, end) is due at `t` seconds after local midnight.
inline bool dueAt(int64_t start, int64_t end, int64_t t) {
    if (start <= end) return start <= t && t < end;
    return t >= start || t < end;
}

// Whether the plan applied for [start, end] stays at `t`: its end counts as inside.
inline bool staysAt(int64_t start, int64_t end, int64_t t) {
    if (start <= end) return start <= t && t <= end;
    return t >= start || t <= end;
}

// The position after `position` in a list of `count` plans: the first again after the last,
// and the first for a list of one or a position not yet in the list (-1, -2).
inline int64_t nextRotationPosition(int64_t count, int64_t position) {
    if (count <= 1 || position == -1 || position == -2) return 0;
    const int64_t next = position + 1;
    return next < count ? next : 0;
}

// A rotation plan's duration in seconds, saturated: minutes beyond what 64 bits hold stay as
// good as forever.
inline int64_t rotationSeconds(int64_t minutes) {
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 60;
    if (minutes > kLimit) return std::numeric_limits<int64_t>::max();
    if (minutes < -kLimit) return std::numeric_limits<int64_t>::min();
    return minutes * 60;
}

}  // namespace keldan::decoder
