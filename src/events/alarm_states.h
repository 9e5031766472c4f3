// Alarm states reported by devices, with the memory that decides what is reported again.
#pragma once

#include <cstdint>

namespace keldan::events {

// Alarm classes of SDK_ALARM_STATE.
enum AlarmClass : int32_t {
    kMotion = 1,
    kAlarmInput = 2,
    kVideoLoss = 3,
    kTampering = 4,
    kDiskFull = 5,
    kDiskError = 6,
    kDiskAlarm8 = 8,
    kDiskAlarm9 = 9,
    kDeviceAlarm = 10,
};

// Reports the states of `count` entries of one alarm class (kind 6); false when the login is
// unknown or has no message callback, or the class is 0.
bool DeliverAlarmStates(int32_t alarmClass, int64_t login, const uint8_t* states, int64_t count,
                        int64_t index);

}  // namespace keldan::events
