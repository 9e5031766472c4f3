#include "decoder/multi_plan_thread.h"

#include <climits>
#include <ctime>
#include <mutex>
#include <new>
#include <utility>

#include "decoder/plan_apply.h"
#include "decoder/plan_schedule.h"

namespace keldan::decoder {

int64_t localTimeOfDay() {
    platform::Clock& clock = platform::clock();
    std::tm local{};
    if (!clock.toLocal(clock.calendarSeconds(), local)) return -1;
    return int64_t{local.tm_hour} * 3600 + int64_t{local.tm_min} * 60 + local.tm_sec;
}

CMultiPlanThread::CMultiPlanThread(int64_t login)
    : login_(login),
      created_(platform::clock().steadyNanos()),
      worker_("keldan-plans", kStepPeriodNanos) {}

CMultiPlanThread::~CMultiPlanThread() {
    Stop();
}

std::unique_ptr<std::vector<SharedPlan>> CMultiPlanThread::copyPlans(const SDK_NVD_PLAN* plans,
                                                                     int64_t count) {
    if (!plans || count < 1 || static_cast<uint64_t>(count) > SIZE_MAX / sizeof(SDK_NVD_PLAN))
        return nullptr;
    try {
        auto copies = std::make_unique<std::vector<SharedPlan>>();
        copies->reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
            copies->push_back(std::make_shared<const StoredPlan>(storePlan(plans[i])));
        return copies;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CMultiPlanThread::SetScreenPlans(const std::string& screenId, std::vector<SharedPlan> plans) {
    if (screenId.empty() || plans.empty()) return;
    std::vector<SharedPlan> previous;  // let go of outside the lock
    std::unique_lock<std::shared_mutex> guard(lock_);
    Screen& screen = screens_[screenId];
    previous.swap(screen.plans);
    screen.plans = std::move(plans);
    screen.generation = nextGeneration_++;
    screen.hasState = false;
    screen.state = {};
    guard.unlock();
}

void CMultiPlanThread::RemoveScreenPlans(const std::string& screenId) {
    std::vector<SharedPlan> previous;
    std::unique_lock<std::shared_mutex> guard(lock_);
    const auto found = screens_.find(screenId);
    if (found == screens_.end()) return;
    previous.swap(found->second.plans);
    screens_.erase(found);
    guard.unlock();
}

bool CMultiPlanThread::start() {
    return worker_.start([this] { Step(); });
}

void CMultiPlanThread::Join() {
    worker_.join();
    std::map<std::string, Screen> forgotten;
    std::unique_lock<std::shared_mutex> guard(lock_);
    forgotten.swap(screens_);
    guard.unlock();
}

int64_t CMultiPlanThread::secondsSinceCreated() const {
    return (platform::clock().steadyNanos() - created_) / platform::kNanosPerSecond;
}

bool CMultiPlanThread::pickDue(const std::string& screenId, Mode mode, Due& due) const {
    std::shared_lock<std::shared_mutex> guard(lock_);
    const auto found = screens_.find(screenId);
    if (found == screens_.end() || found->second.plans.empty()) return false;
    const Screen& screen = found->second;
    const std::vector<SharedPlan>& plans = screen.plans;
    due.screenId = screenId;
    due.generation = screen.generation;
    if (mode == Mode::kRotation) {
        const int64_t now = secondsSinceCreated();
        if (!screen.hasState) {
            due.plan = plans[0];
            due.state = {0, 0, rotationSeconds(plans[0]->minutes), now, 0};
            return true;
        }
        const PlanScreenState& state = screen.state;
        // A duration of 0 or less stays; the next position is known before any plan is taken.
        if (state.duration <= 0 || now - state.lastSwitch < state.duration) return false;
        const int64_t next =
            nextRotationPosition(static_cast<int64_t>(plans.size()), state.position);
        if (next == state.position) return false;
        due.plan = plans[static_cast<size_t>(next)];
        due.state = {0, 0, rotationSeconds(due.plan->minutes), now, next};
        return true;
    }
    const int64_t t = localTimeOfDay();
    if (t < 0) return false;
    if (screen.hasState && staysAt(screen.state.start, screen.state.end, t)) return false;
    for (const SharedPlan& plan : plans) {
        if (!dueAt(plan->start, plan->end, t)) continue;
        if (screen.hasState && plan->start == screen.state.start && plan->end == screen.state.end)
            return false;
        due.plan = plan;
        due.state = {plan->start, plan->end, 0, 0, 0};
        return true;
    }
    return false;
}

bool CMultiPlanThread::storeState(const Due& due) {
    std::unique_lock<std::shared_mutex> guard(lock_);
    const auto found = screens_.find(due.screenId);
    if (found == screens_.end() || found->second.generation != due.generation) return false;
    found->second.hasState = true;
    found->second.state = due.state;
    return true;
}

void CMultiPlanThread::Step() {
    std::vector<std::pair<std::string, Mode>> scheduled;
    {
        std::shared_lock<std::shared_mutex> guard(lock_);
        for (const auto& [screenId, screen] : screens_) {
            if (screen.plans.empty()) continue;
            // The first plan's type decides how the screen is scheduled, if at all.
            const int64_t type = screen.plans[0]->type;
            if (type == SDK_NVD_PLAN_TIME_OF_DAY)
                scheduled.emplace_back(screenId, Mode::kTimeOfDay);
            else if (type == SDK_NVD_PLAN_ROTATION)
                scheduled.emplace_back(screenId, Mode::kRotation);
        }
    }
    for (const auto& [screenId, mode] : scheduled) {
        // A stop returns at once: it does not wait for the rest of the screens.
        if (worker_.stopRequested()) return;
        Due due;
        if (!pickDue(screenId, mode, due) || !storeState(due)) continue;
        ApplyPlan(login_, screenId, *due.plan, [&] {
            std::shared_lock<std::shared_mutex> guard(lock_);
            const auto found = screens_.find(due.screenId);
            return found != screens_.end() && found->second.generation == due.generation;
        });
    }
}

bool CMultiPlanThread::StateOf(const std::string& screenId, PlanScreenState& state) const {
    std::shared_lock<std::shared_mutex> guard(lock_);
    const auto found = screens_.find(screenId);
    if (found == screens_.end() || !found->second.hasState) return false;
    state = found->second.state;
    return true;
}

size_t CMultiPlanThread::PlanCount(const std::string& screenId) const {
    std::shared_lock<std::shared_mutex> guard(lock_);
    const auto found = screens_.find(screenId);
    return found == screens_.end() ? 0 : found->second.plans.size();
}

}  // namespace keldan::decoder
