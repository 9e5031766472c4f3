// Exported entries of the record plan.
#include "config/record_plan.h"
#include "exports/export.h"
#include "frame/guarded.h"

using keldan::guarded;
namespace config = keldan::config;

KELDAN_EXPORT int64_t SDK_GetRecordPlan(int64_t login, int64_t channel, SDK_RECORD_PLAN* plan) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::readRecordPlan(login, channel, plan); });
}

KELDAN_EXPORT int64_t SDK_SetRecordPlan(int64_t login, int64_t channel,
                                        const SDK_RECORD_PLAN* plan) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return config::writeRecordPlan(login, channel, plan); });
}
