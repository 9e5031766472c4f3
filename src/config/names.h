// Names of video channels (device configuration command 3, one 340-byte record per channel),
// alarm inputs ("Alarm") and alarm outputs ("AlarmOut").
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::config {

// Channel >= 0: that channel's name as entry 0. Channel < 0: every channel of the login, as
// many as the device returns. 0, or -1 for a null list, an unknown login or a failed read.
// Serves SDK_GetChannelName.
int64_t readChannelNames(int64_t login, int64_t channel, SDK_NAME_LIST* names);
// 0, or -1 for a null name, a name longer than 32 characters or a failure.
// Serves SDK_SetChannelName.
int64_t writeChannelName(int64_t login, int64_t channel, const char* name);

// 0, or -1 for a negative index, a null list or a failed read.
// Serves SDK_GetAlarmInName.
int64_t readAlarmInputName(int64_t login, int64_t index, SDK_NAME_LIST* names);
// Serves SDK_GetAlarmOutName.
int64_t readAlarmOutputName(int64_t login, int64_t index, SDK_NAME_LIST* names);
// 0, or -1 for a negative index, a null name, a name that does not fit the device's field
// (with its NUL) or a failure.
// Serves SDK_SetAlarmInName.
int64_t writeAlarmInputName(int64_t login, int64_t index, const char* name);
// Serves SDK_SetAlarmOutName.
int64_t writeAlarmOutputName(int64_t login, int64_t index, const char* name);

}  // namespace keldan::config
