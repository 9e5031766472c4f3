// Times as the probe reads and prints them: the host's SDK_TIME in the computer's local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "keldan.h"

namespace probe {

// The local time of calendar seconds.
SDK_TIME localTime(int64_t calendarSeconds);
SDK_TIME now();
// "now", "YYYY-MM-DD" (its first second, or its last with `endOfDay`), "YYYY-MM-DD HH:MM" or
// "YYYY-MM-DD HH:MM:SS" (a 'T' may stand for the space); empty when the text is none of them.
std::optional<SDK_TIME> parseTime(const std::string& text, bool endOfDay);
// "YYYY-MM-DD HH:MM:SS".
std::string formatTime(const SDK_TIME& time);
// Calendar seconds of a time as parseTime reads it (a date alone is its first second), -1 when
// it has none.
int64_t calendarOf(const std::string& text);

}  // namespace probe
