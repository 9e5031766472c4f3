#include "logs_fixture.h"

#include <cstdio>
#include <cstring>

namespace keldan::test {

QXSIM_LOG_ENTRY videoEntry(uint32_t type, const std::string& channelText,
                           const QXNETSDK_TIME& time) {
    QXSIM_LOG_ENTRY entry{};
    entry.kind = QXNETSDK_LOG_KIND_VIDEO;
    entry.type = type;
    entry.time = time;
    std::snprintf(entry.source, sizeof entry.source, "system");
    std::snprintf(entry.title, sizeof entry.title, "Video");
    std::snprintf(entry.text, sizeof entry.text, "Video signal <%s>", channelText.c_str());
    return entry;
}

QXSIM_LOG_ENTRY otherEntry(uint32_t type, const std::string& title) {
    QXSIM_LOG_ENTRY entry{};
    entry.kind = 3;
    entry.type = type;
    entry.time = QXNETSDK_TIME{2024, 5, 17, 10, 15, 45};
    entry.values[0] = 11;
    entry.values[1] = 22;
    entry.values[2] = 33;
    entry.values[3] = 0xFFFFFFFF;
    std::snprintf(entry.source, sizeof entry.source, "admin");
    std::snprintf(entry.title, sizeof entry.title, "%s", title.c_str());
    std::snprintf(entry.text, sizeof entry.text, "Details of %s", title.c_str());
    return entry;
}

SDK_TIME hostTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                  int64_t second) {
    return SDK_TIME{sizeof(SDK_TIME), year, month, day, hour, minute, second};
}

void LogsTest::setLog(const std::vector<QXSIM_LOG_ENTRY>& entries) {
    ASSERT_TRUE(QXSIM_SetDeviceLog(device, entries.data(), static_cast<int32_t>(entries.size())));
}

}  // namespace keldan::test
