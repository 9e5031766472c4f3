#include "config/device_time.h"

#include <ctime>
#include <limits>

#include "config/device_config.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "platform/clock.h"

namespace keldan::config {

namespace {

constexpr int32_t kTimeQueryWaitMs = 5000;

constexpr uint32_t kTimeZoneCommand = 29;
constexpr int64_t kWholeDevice = -1;
constexpr uint32_t kTimeZoneSize = 308;
constexpr int32_t kTimeZoneReadWaitMs = 3000;
constexpr int32_t kTimeZoneWriteWaitMs = 500;

// Fields of the command 29 record.
constexpr size_t kFlag = 0;
constexpr size_t kValue = 4;
constexpr size_t kFirstText = 8;
constexpr size_t kFirstTextSize = 32;
constexpr size_t kSecondText = 40;
constexpr size_t kSecondTextSize = 128;
// Three 4-byte values follow the second text, which ends at 40 + 128 = 168; they lie at 168, 172
// and 176.
constexpr size_t kFirstValue = 168;

// The time zone is the whole device's, read and written with waits of its own.
ConfigTarget timeZoneOf(int64_t login) {
    return {login, kWholeDevice, kTimeZoneReadWaitMs, kTimeZoneWriteWaitMs};
}

// A device field less an offset as a broken-down time field; false when it does not fit.
bool tmField(uint32_t field, int64_t less, int& out) {
    // The unsigned field is taken as signed, so 0xFFFFFFFF counts as -1. Subtracting in 64 bits
    // cannot overflow, which lets the range check below see the true result.
    const int64_t value = int64_t{static_cast<int32_t>(field)} - less;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

// A broken-down time field plus an offset as a device field; false when it does not fit.
bool deviceField(int field, int64_t plus, uint32_t& out) {
    // Widened before adding, because a tm_year close to the int limit would overflow when 1900 is
    // added.
    const int64_t value = int64_t{field} + plus;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<uint32_t>(static_cast<int32_t>(value));
    return true;
}

}  // namespace

// std::tm counts years from 1900 and months from 0, so 5 March 2024 becomes tm_year 124, tm_mon 2
// and tm_mday 5. The other fields need no offset, only the range check.
bool calendarOfDeviceTime(const QXNETSDK_TIME& time, int64_t& seconds) {
    std::tm local{};
    if (!tmField(time.year, 1900, local.tm_year) || !tmField(time.month, 1, local.tm_mon) ||
        !tmField(time.day, 0, local.tm_mday) || !tmField(time.hour, 0, local.tm_hour) ||
        !tmField(time.minute, 0, local.tm_min) || !tmField(time.second, 0, local.tm_sec))
        return false;
    // A negative tm_isdst says that daylight saving is not known and must be worked out from the
    // date. The 0 left by the initialiser would claim standard time and could shift summer dates
    // by the daylight-saving offset.
    local.tm_isdst = -1;
    return platform::clock().localToCalendar(local, seconds);
}

bool deviceTimeOf(int64_t seconds, QXNETSDK_TIME& time) {
    std::tm local{};
    if (!platform::clock().toLocal(seconds, local)) return false;
    // Built in a local first, so the caller's time changes only when all six fields fit.
    QXNETSDK_TIME converted{};
    if (!deviceField(local.tm_year, 1900, converted.year) ||
        !deviceField(local.tm_mon, 1, converted.month) ||
        !deviceField(local.tm_mday, 0, converted.day) ||
        !deviceField(local.tm_hour, 0, converted.hour) ||
        !deviceField(local.tm_min, 0, converted.minute) ||
        !deviceField(local.tm_sec, 0, converted.second))
        return false;
    time = converted;
    return true;
}

int64_t readDeviceTime(int64_t login, uint64_t* time) {
    if (!time) return SDK_FAILED;
    QXNETSDK_TIME device{};
    if (!traced<&QXNETSDK_QueryDeviceTime>(login, &device, kTimeQueryWaitMs))
        return SDK_E_DEVICE_QUERY;
    int64_t seconds = 0;
    if (!calendarOfDeviceTime(device, seconds)) return SDK_E_DEVICE_QUERY;
    *time = static_cast<uint64_t>(seconds);
    return SDK_OK;
}

int64_t writeDeviceTime(int64_t login, uint64_t time) {
    QXNETSDK_TIME device{};
    if (!deviceTimeOf(static_cast<int64_t>(time), device)) return SDK_E_SET_TIME;
    return traced<&QXNETSDK_SetupDeviceTime>(login, &device) ? SDK_OK : SDK_E_SET_TIME;
}

int64_t readTimeZone(int64_t login, SDK_TIME_ZONE* zone) {
    if (!zone) return SDK_FAILED;
    DeviceConfigBuffer record(kTimeZoneSize);
    if (!getDeviceConfig(timeZoneOf(login), kTimeZoneCommand, record)) return SDK_FAILED;
    zone->flag = record.i32(kFlag) != 0 ? 1 : 0;
    zone->value = record.i32(kValue);
    const std::string_view first = record.text(kFirstText, kFirstTextSize);
    frame::copyText(zone->firstText, first.data(), first.size());
    const std::string_view second = record.text(kSecondText, kSecondTextSize);
    frame::copyText(zone->secondText, second.data(), second.size());
    for (size_t k = 0; k < 3; ++k)
        zone->values[k] = record.i32(kFirstValue + 4 * k);
    return SDK_OK;
}

int64_t writeTimeZone(int64_t login, const SDK_TIME_ZONE* zone) {
    if (!zone) return SDK_FAILED;
    DeviceConfigBuffer record(kTimeZoneSize);
    record.set<int32_t>(kFlag, zone->flag);
    record.set<uint32_t>(kValue, static_cast<uint32_t>(zone->value));
    record.setText(kFirstText, kFirstTextSize, frame::textOf(zone->firstText));
    record.setText(kSecondText, kSecondTextSize, frame::textOf(zone->secondText));
    for (size_t k = 0; k < 3; ++k)
        record.set<uint32_t>(kFirstValue + 4 * k, static_cast<uint32_t>(zone->values[k]));
    return setDeviceConfig(timeZoneOf(login), kTimeZoneCommand, record) ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::config
