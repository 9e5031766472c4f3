// Exported entries of alarm outputs and the strobe light.
#include "events/alarm_outputs.h"
#include "events/strobe.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace events = keldan::events;

KELDAN_EXPORT int64_t SDK_ControlIOData(int64_t login, int64_t index, uint16_t state) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return events::controlAlarmOutput(login, index, state); });
}

KELDAN_EXPORT int64_t SDK_GetIOStateData(int64_t login, SDK_IO_STATE* states) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return events::readAlarmOutputs(login, states); });
}

KELDAN_EXPORT int64_t SDK_OpenStrobe(int64_t login, const SDK_STROBE_OPEN* strobe) {
    return guarded(__func__, login, SDK_FAILED, [&] { return events::openStrobe(login, strobe); });
}

KELDAN_EXPORT int64_t SDK_CloseStrobe(int64_t login, const uint32_t* value) {
    return guarded(__func__, login, SDK_FAILED, [&] { return events::closeStrobe(login, value); });
}
