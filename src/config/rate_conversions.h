// Conversions between the device's float rates and the host's whole numbers. Every conversion
// is defined: a value that is not finite or lies outside the target's range never reaches an
// integer cast.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace keldan::config {

// A float truncated toward zero into an integer type, clamped to its range; NaN gives 0.
template <class Integer>
Integer clampedInteger(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= lowest) return std::numeric_limits<Integer>::lowest();
    if (value >= highest) return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

// A frame rate as whole frames per second.
inline int32_t wholeFrames(float rate) {
    return clampedInteger<int32_t>(rate);
}

// Seconds between pictures at `rate` pictures per second, rounded; 0 when the rate is 0 or not
// finite, since no interval answers it.
inline int16_t intervalOf(float rate) {
    if (!std::isfinite(rate) || rate == 0.0f) return 0;
    return clampedInteger<int16_t>(std::round(1.0 / static_cast<double>(rate)));
}

// The rate of an interval in seconds; nothing for an interval below one second, which names
// no rate.
inline std::optional<float> rateOf(int16_t interval) {
    if (interval < 1) return std::nullopt;
    return static_cast<float>(1.0 / interval);
}

}  // namespace keldan::config
