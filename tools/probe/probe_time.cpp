#include "probe_time.h"

#include <cstdio>
#include <ctime>

#include "platform/local_time.h"

namespace probe {

SDK_TIME localTime(int64_t calendarSeconds) {
    std::tm local{};
    keldan::platform::localTimeOf(calendarSeconds, local);
    return SDK_TIME{sizeof(SDK_TIME), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,    local.tm_min,         local.tm_sec};
}

SDK_TIME now() {
    return localTime(static_cast<int64_t>(std::time(nullptr)));
}

std::optional<SDK_TIME> parseTime(const std::string& text, bool endOfDay) {
    if (text == "now") return now();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char separator = 0, end = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &year, &month, &day,
                                   &separator, &hour, &minute, &second, &end);
    const bool dateOnly = fields == 3;
    const bool withTime = (fields == 6 || fields == 7) && (separator == ' ' || separator == 'T');
    if (!dateOnly && !withTime) return std::nullopt;
    if (dateOnly && endOfDay) {
        hour = 23;
        minute = 59;
        second = 59;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return SDK_TIME{sizeof(SDK_TIME), year, month, day, hour, minute, second};
}

std::string formatTime(const SDK_TIME& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                  static_cast<long long>(time.year), static_cast<long long>(time.month),
                  static_cast<long long>(time.day), static_cast<long long>(time.hour),
                  static_cast<long long>(time.minute), static_cast<long long>(time.second));
    return text;
}

int64_t calendarOf(const SDK_TIME& time) {
    std::tm local{};
    local.tm_year = static_cast<int>(time.year) - 1900;
    local.tm_mon = static_cast<int>(time.month) - 1;
    local.tm_mday = static_cast<int>(time.day);
    local.tm_hour = static_cast<int>(time.hour);
    local.tm_min = static_cast<int>(time.minute);
    local.tm_sec = static_cast<int>(time.second);
    local.tm_isdst = -1;
    return keldan::platform::calendarOfLocalTime(local);
}

}  // namespace probe
