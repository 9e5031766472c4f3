// Plans of video-wall decoder screens: one ordinary plan is applied at once; scheduled plans
// go to the login's CMultiPlanThread in PlanRegistry (login handle -> scheduler, guarded by
// PlanRegistryLock, always taken exclusively).
#pragma once

#include <cstdint>
#include <memory>

#include "decoder/multi_plan_thread.h"
#include "keldan.h"

namespace keldan::decoder {

// Serves SDK_SetNvdPlan.
int64_t setPlans(int64_t login, const char* screen, const SDK_NVD_PLAN* plans, int64_t count);
// Serves SDK_StopNvdPlan.
int64_t stopPlans(int64_t login, const char* screen);

// Removes the login's plan scheduler and stops its thread (at logout).
void RemovePlanScheduler(int64_t login);
// Stops every plan scheduler (every stop flag first, then every join) and empties the
// registry (at cleanup, before the device library stops).
void StopAllPlanSchedulers();

// The login's scheduler, or null; and how many run (for tests and benchmarks).
std::shared_ptr<CMultiPlanThread> planSchedulerOf(int64_t login);
size_t planSchedulerCount();

}  // namespace keldan::decoder
