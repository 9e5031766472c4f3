/*
 * Routes plan calls for decoder screens: a single ordinary plan is applied in the calling thread,
 * and other valid sets of plans go to one scheduler per login, created when first needed. The
 * registry lock covers finding, changing and starting a scheduler, but it is released before a
 * plan is applied here or a scheduler is joined. Schedulers are shared pointers, so one taken out
 * of the registry lives until its last holder lets go.
 */
#include "decoder/plans.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "decoder/plan_apply.h"
#include "decoder/screens.h"

namespace keldan::decoder {

namespace {

// PlanRegistry and PlanRegistryLock. Never destroyed: a process may exit with schedulers
// running.
struct PlanTable {
    std::mutex lock;
    std::map<int64_t, std::shared_ptr<CMultiPlanThread>> schedulers;
};

PlanTable& planTable() {
    static PlanTable* const instance = new PlanTable;
    return *instance;
}

bool ordinaryPlan(const SDK_NVD_PLAN& plan) {
    return plan.type != SDK_NVD_PLAN_TIME_OF_DAY && plan.type != SDK_NVD_PLAN_ROTATION;
}

// Takes the login's scheduler out of the registry.
std::shared_ptr<CMultiPlanThread> takeScheduler(int64_t login) {
    PlanTable& table = planTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.schedulers.find(login);
    if (found == table.schedulers.end()) return nullptr;
    std::shared_ptr<CMultiPlanThread> scheduler = std::move(found->second);
    table.schedulers.erase(found);
    return scheduler;
}

}  // namespace

int64_t setPlans(int64_t login, const char* screen, const SDK_NVD_PLAN* plans, int64_t count) {
    if (login == 0 || !screen || !plans || count < 1) return SDK_FAILED;
    const std::string screenId(hostScreenId(screen));
    PlanTable& table = planTable();
    if (count == 1 && ordinaryPlan(plans[0])) {
        {
            // The scheduler lets go of the screen before the plan goes up.
            std::lock_guard<std::mutex> guard(table.lock);
            // Otherwise the scheduler could later put one of its own plans over the one applied
            // below.
            const auto found = table.schedulers.find(login);
            if (found != table.schedulers.end()) found->second->RemoveScreenPlans(screenId);
        }
        return ApplyPlan(login, screenId, storePlan(plans[0]));
    }
    // Kept before any lock is taken.
    const auto copies = CMultiPlanThread::copyPlans(plans, count);
    // A failed copy leaves the screen's current plans in place, since the registry has not been
    // touched yet.
    if (!copies) return SDK_FAILED;
    std::lock_guard<std::mutex> guard(table.lock);
    // operator[] adds an empty entry for a new login. It is filled below and erased again when the
    // thread cannot start.
    std::shared_ptr<CMultiPlanThread>& scheduler = table.schedulers[login];
    if (scheduler) {
        scheduler->SetScreenPlans(screenId, std::move(*copies));
        return SDK_OK;
    }
    scheduler = std::make_shared<CMultiPlanThread>(login);
    // Handed over before the start, so that the thread has its plans from the beginning.
    scheduler->SetScreenPlans(screenId, std::move(*copies));
    if (scheduler->start()) return SDK_OK;
    table.schedulers.erase(login);
    return SDK_FAILED;
}

int64_t stopPlans(int64_t login, const char* screen) {
    if (!screen) return SDK_FAILED;
    const std::string screenId(hostScreenId(screen));
    PlanTable& table = planTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.schedulers.find(login);
    // A login without a scheduler has nothing to stop, and that counts as success.
    if (found != table.schedulers.end()) found->second->RemoveScreenPlans(screenId);
    return SDK_OK;
}

void RemovePlanScheduler(int64_t login) {
    // Stopped once it is out of the registry, so that plan calls for other decoders do not
    // wait for its last step.
    const std::shared_ptr<CMultiPlanThread> scheduler = takeScheduler(login);
    if (scheduler) scheduler->Stop();
}

void StopAllPlanSchedulers() {
    std::map<int64_t, std::shared_ptr<CMultiPlanThread>> stopping;
    {
        PlanTable& table = planTable();
        std::lock_guard<std::mutex> guard(table.lock);
        // The swap empties the registry in one step, and the waiting below happens without its
        // lock.
        stopping.swap(table.schedulers);
    }
    // Every thread is told to stop before the first is waited for, so their last steps run out
    // side by side rather than one after another.
    for (auto& [login, scheduler] : stopping)
        scheduler->RequestStop();
    for (auto& [login, scheduler] : stopping)
        scheduler->Join();
}

std::shared_ptr<CMultiPlanThread> planSchedulerOf(int64_t login) {
    PlanTable& table = planTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.schedulers.find(login);
    // The caller gets its own reference, so the scheduler outlives a removal that happens
    // meanwhile.
    return found == table.schedulers.end() ? nullptr : found->second;
}

size_t planSchedulerCount() {
    PlanTable& table = planTable();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.schedulers.size();
}

}  // namespace keldan::decoder
