#include "config/record_plan.h"

#include "config/device_config.h"

namespace keldan::config {

namespace {

constexpr uint32_t kRecordPlanCommand = 5;
constexpr uint32_t kRecordPlanSize = 1184;
constexpr int32_t kRecordPlanWaitMs = 5000;
constexpr size_t kFirstDay = 4;
constexpr size_t kDayBytes = 4 * SDK_RECORD_PLAN_VALUES;
constexpr size_t kFirstFlag = 1180;

// Seven days of 42 values take 7 * 168 = 1176 bytes, so the flags start at 4 + 1176 = 1180.
static_assert(kFirstDay + SDK_RECORD_PLAN_DAYS * kDayBytes == kFirstFlag);

// Day 1, value 2 lies at 4 + 168 + 8 = 180.
constexpr size_t valueOffset(size_t day, size_t value) {
    return kFirstDay + day * kDayBytes + 4 * value;
}

}  // namespace

int64_t readRecordPlan(int64_t login, int64_t channel, SDK_RECORD_PLAN* plan) {
    if (!plan) return SDK_FAILED;
    DeviceConfigBuffer record(kRecordPlanSize, SizeField::kSet);
    if (!getDeviceConfig({login, channel, kRecordPlanWaitMs}, kRecordPlanCommand, record))
        return SDK_FAILED;
    for (size_t k = 0; k < 3; ++k)
        plan->flags[k] = record.u8(kFirstFlag + k);
    for (size_t day = 0; day < SDK_RECORD_PLAN_DAYS; ++day) {
        for (size_t value = 0; value < SDK_RECORD_PLAN_VALUES; ++value)
            plan->days[day][value] = record.i32(valueOffset(day, value));
    }
    return SDK_OK;
}

int64_t writeRecordPlan(int64_t login, int64_t channel, const SDK_RECORD_PLAN* plan) {
    if (!plan) return SDK_FAILED;
    DeviceConfigBuffer record(kRecordPlanSize, SizeField::kSet);
    for (size_t day = 0; day < SDK_RECORD_PLAN_DAYS; ++day) {
        for (size_t value = 0; value < SDK_RECORD_PLAN_VALUES; ++value)
            record.set<uint32_t>(valueOffset(day, value),
                                 static_cast<uint32_t>(plan->days[day][value]));
    }
    for (size_t k = 0; k < 3; ++k)
        record.set<uint8_t>(kFirstFlag + k, static_cast<uint8_t>(plan->flags[k]));
    return setDeviceConfig({login, channel, kRecordPlanWaitMs}, kRecordPlanCommand, record)
               ? SDK_OK
               : SDK_FAILED;
}

}  // namespace keldan::config
