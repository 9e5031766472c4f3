// Exported entries of channel, alarm input and alarm output names.
#include "config/names.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetChannelName(uint64_t login, int64_t channel, SDK_NAME_LIST* names) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::readChannelNames(static_cast<int64_t>(login), channel, names);
    });
}

KELDAN_EXPORT int64_t SDK_SetChannelName(uint64_t login, uint64_t channel, const char* name) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return config::writeChannelName(static_cast<int64_t>(login), static_cast<int64_t>(channel),
                                        name);
    });
}

KELDAN_EXPORT int64_t SDK_GetAlarmInName(int64_t login, int64_t index, SDK_NAME_LIST* names) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::readAlarmInputName(login, index, names); });
}

KELDAN_EXPORT int64_t SDK_SetAlarmInName(int64_t login, int64_t index, const char* name) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::writeAlarmInputName(login, index, name); });
}

KELDAN_EXPORT int64_t SDK_GetAlarmOutName(int64_t login, int64_t index, SDK_NAME_LIST* names) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::readAlarmOutputName(login, index, names); });
}

KELDAN_EXPORT int64_t SDK_SetAlarmOutName(int64_t login, int64_t index, const char* name) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::writeAlarmOutputName(login, index, name); });
}
