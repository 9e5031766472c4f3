// CMultiPlanThread: the plan scheduler of one decoder login. Every 50 ms it decides, per
// screen, whether another of the screen's plans is due, by the local time of day (time-of-day
// plans) or by rotating through the plans, each for its own duration (rotation plans), and
// applies it.
//
// Plans are kept as shared, never-changed StoredPlans: a step picks the plan to apply under the
// shared lock and applies it after releasing the lock, without copying it. A screen whose
// plans are replaced meanwhile is not touched by that step.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "decoder/stored_plan.h"
#include "decoder/worker_thread.h"
#include "keldan.h"

namespace keldan::decoder {

// What the scheduler last applied on a screen.
struct PlanScreenState {
    int64_t start = 0;  // the applied time-of-day plan's window (0 for rotation)
    int64_t end = 0;
    int64_t duration = 0;    // seconds of the applied rotation plan
    int64_t lastSwitch = 0;  // seconds since the scheduler was created
    int64_t position = 0;    // of the applied rotation plan in the screen's list
};

class CMultiPlanThread {
  public:
    static constexpr int64_t kStepPeriodNanos = 50 * platform::kNanosPerMilli;

    explicit CMultiPlanThread(int64_t login);
    ~CMultiPlanThread();
    CMultiPlanThread(const CMultiPlanThread&) = delete;
    CMultiPlanThread& operator=(const CMultiPlanThread&) = delete;

    // Keeps what applications read of `count` host plans. Null when they cannot be kept (more
    // than an array can hold, or no memory).
    static std::unique_ptr<std::vector<SharedPlan>> copyPlans(const SDK_NVD_PLAN* plans,
                                                              int64_t count);

    // Gives a screen its plans, replacing what it had, and forgets its state, so that it
    // starts over. Nothing for an empty identifier or no plans.
    void SetScreenPlans(const std::string& screenId, std::vector<SharedPlan> plans);
    // Forgets a screen's plans and state.
    void RemoveScreenPlans(const std::string& screenId);

    bool start();
    void RequestStop() { worker_.requestStop(); }
    // Joins the worker and forgets every screen.
    void Join();
    void Stop() {
        RequestStop();
        Join();
    }
    bool running() const { return worker_.running(); }

    // One scheduler step; run by the thread every 50 ms, public for tests and benchmarks.
    void Step();

    int64_t login() const { return login_; }
    // The state of a screen (a copy), if it has one; and its number of plans.
    bool StateOf(const std::string& screenId, PlanScreenState& state) const;
    size_t PlanCount(const std::string& screenId) const;

  private:
    enum class Mode { kTimeOfDay, kRotation };

    struct Screen {
        std::vector<SharedPlan> plans;
        uint64_t generation = 0;  // changes whenever the plans are replaced or removed
        bool hasState = false;
        PlanScreenState state;
    };

    struct Due {
        std::string screenId;
        uint64_t generation;
        PlanScreenState state;
        SharedPlan plan;
    };

    bool pickDue(const std::string& screenId, Mode mode, Due& due) const;
    bool storeState(const Due& due);
    int64_t secondsSinceCreated() const;

    const int64_t login_;
    const int64_t created_;
    mutable std::shared_mutex lock_;  // guards screens_ and nextGeneration_
    std::map<std::string, Screen> screens_;
    uint64_t nextGeneration_ = 1;
    WorkerThread worker_;
};

// Seconds after local midnight of the clock's current calendar time.
int64_t localTimeOfDay();

}  // namespace keldan::decoder
