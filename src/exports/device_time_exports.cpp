// Exported entries of the device's clock and time zone.
#include "config/device_time.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetDeviceTime(uint64_t login, uint64_t* time) {
    return guarded(__func__, login, SDK_E_DEVICE_QUERY,
                   [&] { return config::readDeviceTime(static_cast<int64_t>(login), time); });
}

KELDAN_EXPORT int64_t SDK_SetDeviceTime(int64_t login, uint64_t time) {
    return guarded(__func__, login, SDK_E_SET_TIME,
                   [&] { return config::writeDeviceTime(login, time); });
}

KELDAN_EXPORT int64_t SDK_GetTimeZone(int64_t login, SDK_TIME_ZONE* zone) {
    return guarded(__func__, login, SDK_FAILED, [&] { return config::readTimeZone(login, zone); });
}

KELDAN_EXPORT int64_t SDK_SetTimeZone(int64_t login, const SDK_TIME_ZONE* zone) {
    return guarded(__func__, login, SDK_FAILED, [&] { return config::writeTimeZone(login, zone); });
}
