// The entries a stand-in device's log starts with, and how a device packs an entry's time.
#include <array>
#include <cstdio>

#include "sim/frame/field_text.h"
#include "sim/logs/log_state.h"

namespace qxsim {

namespace {

// Kinds of the device's log besides the video kind.
constexpr uint32_t kSystemKind = 1;
constexpr uint32_t kAlarmKind = 2;
constexpr uint32_t kOperationKind = 3;
constexpr uint32_t kVideoKind = QXNETSDK_LOG_KIND_VIDEO;
constexpr uint32_t kVideoTampering = 795;  // a video entry that is no loss

struct DefaultEntry {
    uint32_t kind;
    uint32_t type;
    uint32_t channel;  // counted from 1; 0: none
    const char* source;
    const char* title;
    const char* text;
};

// A row's position sets its time through entryTime, so the rows must stay in the order of events,
// and a row put in the middle moves each later one by kMinutesApart.
constexpr std::array<DefaultEntry, 16> kDefaultEntries{{
    {kSystemKind, 257, 0, "system", "Device started", "Firmware 3.2.1 started"},
    {kOperationKind, 513, 0, "admin", "Login", "User admin logged in from 10.20.0.2"},
    {kVideoKind, QXNETSDK_LOG_VIDEO_LOST, 1, "system", "Video lost", "Video signal lost"},
    {kVideoKind, QXNETSDK_LOG_VIDEO_BACK, 1, "system", "Video back", "Video signal restored"},
    {kOperationKind, 769, 2, "admin", "Configuration", "Main stream set to 1920x1080"},
    {kVideoKind, QXNETSDK_LOG_VIDEO_LOST, 2, "system", "Video lost", "Video signal lost"},
    {kAlarmKind, 1025, 1, "system", "Motion", "Motion detected"},
    {kVideoKind, kVideoTampering, 1, "system", "Video tampering", "Lens covered"},
    {kVideoKind, QXNETSDK_LOG_VIDEO_BACK, 2, "system", "Video back", "Video signal restored"},
    {kSystemKind, 258, 0, "system", "Disk check", "Disk 1 healthy"},
    {kVideoKind, QXNETSDK_LOG_VIDEO_LOST, 1, "system", "Video lost", "Video signal lost"},
    {kOperationKind, 770, 1, "operator", "PTZ", "Preset 3 called"},
    {kVideoKind, QXNETSDK_LOG_VIDEO_BACK, 1, "system", "Video back", "Video signal restored"},
    {kOperationKind, 514, 0, "admin", "Logout", "User admin logged out"},
    {kOperationKind, 513, 0, "operator", "Login", "User operator logged in from 10.20.0.7"},
    {kAlarmKind, 1026, 2, "system", "Alarm input", "Alarm input 1 closed"},
}};

constexpr uint32_t kMinutesApart = 6;

// Counts from 08:00 on a fixed day, so the default log is the same on every run. Index 10 gives 60
// minutes, hence 09:00; the last row, index 15, gives 90 minutes, hence 09:30. The day is never
// carried over, which holds as long as the table ends before midnight, at index 160.
QXNETSDK_TIME entryTime(size_t index) {
    const auto minutes = static_cast<uint32_t>(index) * kMinutesApart;
    return QXNETSDK_TIME{2024, 5, 17, 8 + minutes / 60, minutes % 60, 0};
}

}  // namespace

std::vector<QXSIM_LOG_ENTRY> defaultLogEntries() {
    std::vector<QXSIM_LOG_ENTRY> entries;
    for (size_t i = 0; i < kDefaultEntries.size(); ++i) {
        const DefaultEntry& from = kDefaultEntries[i];
        // The reference is good only for this round of the loop, since the next emplace_back may
        // move the entries.
        QXSIM_LOG_ENTRY& entry = entries.emplace_back();
        entry.kind = from.kind;
        entry.type = from.type;
        entry.time = entryTime(i);
        entry.values[0] = from.channel;
        putField(entry.source, from.source);
        putField(entry.title, from.title);
        // Rows with a channel get it appended to the text, such as "Video signal lost
        // <Channel:1>"; snprintf cuts a text that is too long and still ends it with a zero.
        if (from.channel > 0)
            std::snprintf(entry.text, sizeof entry.text, "%s <Channel:%u>", from.text,
                          from.channel);
        else
            std::snprintf(entry.text, sizeof entry.text, "%s", from.text);
    }
    return entries;
}

// Decides by the flag and not by emptiness, so a log set to no entries stays empty. The reference
// points into `log`, so use it only while the lock is held.
std::vector<QXSIM_LOG_ENTRY>& logEntries(DeviceLog& log) {
    if (!log.set) {
        log.entries = defaultLogEntries();
        log.set = true;
    }
    return log.entries;
}

uint32_t packLogTime(const QXNETSDK_TIME& time) {
    // Six bits hold the years 2000 to 2063; 2064 would wrap round to 0.
    const uint32_t year = (time.year - 2000) & 0x3F;
    // From the top: 6 bits of year, 4 of month, 5 of day, 5 of hour, 6 of minute, 6 of second.
    // With the largest unit highest, packed times compare in time order within those years.
    // 2024-05-17 08:06:00 packs as 24, 5, 17, 8, 6, 0, which makes 1633845632.
    return year << 26 | (time.month & 0xF) << 22 | (time.day & 0x1F) << 17 |
           (time.hour & 0x1F) << 12 | (time.minute & 0x3F) << 6 | (time.second & 0x3F);
}

}  // namespace qxsim
