/*
 * Turns an event's text into a map of fields, checks the few that a record needs, then fills,
 * delivers and returns the record. ParseEventText runs the steps in that order and gives up before
 * writing anything if a check fails, so a rejected text leaves the record zeroed. The views
 * valueOf returns point into the map and hold only while it lives.
 */
#include "events/event_text.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "events/event_delivery.h"
#include "frame/lookup.h"

namespace keldan::events {

namespace {

constexpr std::array kEventCodes{
    std::pair<std::string_view, uint32_t>{"TrashGarbagebin", 86},
    std::pair<std::string_view, uint32_t>{"TrashGarbage", 87},
    std::pair<std::string_view, uint32_t>{"TrashOverflow", 88},
};

using Fields = std::map<std::string, std::string, std::less<>>;

// Lines split at line feeds, carriage returns removed, each split at its first '='; a later key
// replaces an earlier one.
Fields fieldsOf(std::string_view text) {
    Fields fields;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::erase(line, '\r');
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". A line without one,
        // such as a blank line, is passed over; spaces stay part of the key and the value.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        fields.insert_or_assign(line.substr(0, equals), line.substr(equals + 1));
    }
    return fields;
}

// A whole decimal 32-bit number, sign allowed.
std::optional<int32_t> numberOf(const Fields& fields, std::string_view key) {
    const auto found = fields.find(key);
    if (found == fields.end()) return std::nullopt;
    const std::string& text = found->second;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // The whole value must be used up: "12x" stops at the x and gives nothing, and so does
    // 2147483648, which is out of range.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::string_view valueOf(const Fields& fields, std::string_view key) {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string_view() : std::string_view(found->second);
}

// Year, month, day, hour, minute, second of seconds since 1970 in UTC.
void setUtcDateTime(int64_t seconds, int64_t (&dateTime)[6]) {
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds(seconds)};
    // Rounds down, not towards zero, so times before 1970 keep a clock of 0 to 23 hours: -1 gives
    // 1969-12-31 23:59:59.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    dateTime[0] = static_cast<int>(date.year());
    dateTime[1] = static_cast<unsigned>(date.month());
    dateTime[2] = static_cast<unsigned>(date.day());
    dateTime[3] = clock.hours().count();
    dateTime[4] = clock.minutes().count();
    dateTime[5] = clock.seconds().count();
}

}  // namespace

SDK_EVENT_INFO ParseEventText(std::string_view text, int64_t login) {
    SDK_EVENT_INFO event;
    std::memset(&event, 0, sizeof event);
    const Fields fields = fieldsOf(text);
    // A missing Action reads as an empty view, which differs from "Start" and is turned away like
    // any other action.
    if (fields.empty() || valueOf(fields, "Events[0].EventBaseInfo.Action") != "Start")
        return event;
    const auto channel = numberOf(fields, "Events[0].Channel");
    const auto utc = numberOf(fields, "Events[0].UTC");
    const auto index = numberOf(fields, "Events[0].EventBaseInfo.Index");
    if (!channel || !utc || !index) return event;

    event.eventCode =
        frame::lookup(kEventCodes, valueOf(fields, "Events[0].EventBaseInfo.Code"), uint32_t{0});
    event.channel = *channel;
    setUtcDateTime(*utc, event.dateTime);
    event.pictureCount = 1;
    event.one = 1;
    // The serial is drawn only after all checks, so rejected texts use none up. Serial 7 with
    // index 3 gives "7_3".
    std::snprintf(event.eventId, sizeof event.eventId, "%" PRIu64 "_%d", nextEventSerial(), *index);
    DeliverRecords(login, &event, nullptr);
    return event;
}

}  // namespace keldan::events
