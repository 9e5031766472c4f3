// Exported entries of PTZ control and the lens's focus.
#include "devices/ptz.h"
#include "devices/ptz_lists.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace devices = keldan::devices;

KELDAN_EXPORT int64_t SDK_PtzControl(uint64_t login, int64_t channel, int32_t command, uint8_t stop,
                                     int64_t param1, int64_t param2, uint32_t param3,
                                     uint64_t param4) {
    return guarded(__func__, login, SDK_E_PTZ, [&] {
        return devices::controlPtz(login, channel, command, stop, param1, param2, param3, param4);
    });
}

KELDAN_EXPORT int64_t SDK_QueryPresetPointInfo(uint64_t login, int64_t channel,
                                               SDK_PRESET_INFO* presets) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return devices::readPresets(login, channel, presets); });
}

KELDAN_EXPORT int64_t SDK_QueryPatternInfo(uint64_t login, int64_t channel,
                                           SDK_PATTERN_INFO* patterns) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return devices::readPatterns(login, channel, patterns); });
}

KELDAN_EXPORT int64_t SDK_QueryLoopInfo(uint64_t login, int64_t channel, SDK_LOOP_INFO* loops) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return devices::readLoops(login, channel, loops); });
}

KELDAN_EXPORT int64_t SDK_ElectronicFocusControl(uint64_t login, int64_t channel, uint32_t mode,
                                                 int32_t focus, int32_t second) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return devices::controlFocus(login, channel, mode, focus, second); });
}

KELDAN_EXPORT int64_t SDK_ElectronicFocusStatus(uint64_t login, int64_t channel,
                                                SDK_FOCUS_STATUS* status) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return devices::readFocusStatus(login, channel, status); });
}
