#include "probe_time.h"

#include <cstdio>
#include <ctime>

#include "platform/local_time.h"

namespace probe {

namespace {

SDK_TIME sdkTimeOf(const std::tm& local) {
    return SDK_TIME{sizeof(SDK_TIME), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,    local.tm_min,         local.tm_sec};
}

// The broken-down local time of a text as parseTime reads it.
std::optional<std::tm> parseLocalTime(const std::string& text, bool endOfDay) {
    std::tm local{};
    if (text == "now") {
        if (!keldan::platform::localTimeOf(static_cast<int64_t>(std::time(nullptr)), local))
            return std::nullopt;
        return local;
    }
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
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // as the calendar says for that date
    return local;
}

}  // namespace

SDK_TIME localTime(int64_t calendarSeconds) {
    std::tm local{};
    keldan::platform::localTimeOf(calendarSeconds, local);
    return sdkTimeOf(local);
}

SDK_TIME now() {
    return localTime(static_cast<int64_t>(std::time(nullptr)));
}

std::optional<SDK_TIME> parseTime(const std::string& text, bool endOfDay) {
    const auto local = parseLocalTime(text, endOfDay);
    if (!local) return std::nullopt;
    return sdkTimeOf(*local);
}

std::string formatTime(const SDK_TIME& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                  static_cast<long long>(time.year), static_cast<long long>(time.month),
                  static_cast<long long>(time.day), static_cast<long long>(time.hour),
                  static_cast<long long>(time.minute), static_cast<long long>(time.second));
    return text;
}

int64_t calendarOf(const std::string& text) {
    if (text == "now") return static_cast<int64_t>(std::time(nullptr));
    const auto local = parseLocalTime(text, false);
    return local ? keldan::platform::calendarOfLocalTime(*local) : -1;
}

}  // namespace probe
