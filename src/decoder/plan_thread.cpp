/*
 * Rotates video sources through the windows of one decoder screen on a worker thread that runs
 * Step once a second. AddSource fills a window's list and gives it a fresh tour state; Step
 * advances the states that are due and passes the chosen source to the device through show. One
 * lock guards both maps, while the login is an atomic outside it and can change during a step.
 * Stopping drops the states but keeps the lists, so a window is toured again only after another
 * AddSource.
 */
#include "decoder/plan_thread.h"

#include <utility>

#include "decoder/screens.h"
#include "frame/last_error.h"
#include "frame/traced_call.h"

namespace keldan::decoder {

namespace {

int64_t dwellOf(const TourSourceRecord& source) {
    return source.dwell;
}

}  // namespace

CPlanThread::CPlanThread()
    : startTime_(platform::clock().steadyNanos()), worker_("keldan-tour", kStepPeriodNanos) {}

CPlanThread::~CPlanThread() {
    Stop();
}

int64_t CPlanThread::elapsedMs() const {
    return (platform::clock().steadyNanos() - startTime_.load()) / platform::kNanosPerMilli;
}

void CPlanThread::AddSource(int64_t window, const TourSourceRecord& source) {
    std::lock_guard<std::mutex> guard(lock_);
    sources_[window].push_back(source);
    // Position -1 makes the next step show the list's first source, even when the window was
    // already further along.
    states_[window] = _stru_current_play_info{elapsedMs(), 0, -1};
}

bool CPlanThread::Start(int64_t login, std::string screenId) {
    if (worker_.running()) return true;
    login_.store(login);
    screenId_ = std::move(screenId);
    startTime_.store(platform::clock().steadyNanos());
    return worker_.start([this] { Step(); });
}

void CPlanThread::Join() {
    // Joined before the lock is taken: a running step needs that lock, so waiting for the thread
    // with it held would deadlock.
    worker_.join();
    std::lock_guard<std::mutex> guard(lock_);
    states_.clear();
}

void CPlanThread::Stop() {
    RequestStop();
    Join();
}

void CPlanThread::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    sources_.clear();
    states_.clear();
}

bool CPlanThread::SetWindowEnabled(int64_t window, bool enabled) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto state = states_.find(window);
    if (state == states_.end()) return false;
    if (!enabled) {
        // Step passes over a dwell of 0. The position stays, so resuming can read the dwell time
        // back from the same source.
        state->second.dwell = 0;
        return true;
    }
    // A window whose tour has not started has no current source; its first step sets the
    // dwell time anyway.
    const std::vector<TourSourceRecord>& list = sources_[window];
    const int64_t position = state->second.position;
    // The last switch time is kept: a 10 s source shown at 5000 ms and resumed at 60000 ms is long
    // over, so the next step moves on.
    if (position >= 0 && position < static_cast<int64_t>(list.size()))
        state->second.dwell = dwellOf(list[static_cast<size_t>(position)]);
    return true;
}

bool CPlanThread::StateOf(int64_t window, _stru_current_play_info& state) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = states_.find(window);
    if (found == states_.end()) return false;
    state = found->second;
    return true;
}

void CPlanThread::show(int64_t window, const TourSourceRecord& source) {
    // Looked up at each switch, so a refreshed screen map takes effect without restarting the
    // tour.
    const int32_t channel = LookupScreenChannel(screenId_);
    if (!traced<&QXNETSDK_SetSplitSource>(login_.load(), channel, static_cast<uint32_t>(window),
                                          &source, 1, kSwitchWaitMs))
        frame::consumeLastError();  // not retried: the tour moves on
}

void CPlanThread::Step() {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& [window, state] : states_) {
        // A stop returns at once: it does not wait for the rest of the windows.
        if (worker_.stopRequested()) return;
        const std::vector<TourSourceRecord>& list = sources_[window];
        if (state.position == -1) {
            if (list.empty()) continue;
            state.position = 0;
            state.lastSwitch = elapsedMs();
            state.dwell = dwellOf(list[0]);
            show(window, list[0]);
            continue;
        }
        if (state.dwell <= 0 || list.empty()) continue;
        const int64_t now = elapsedMs();
        // Dwell is in seconds, elapsed time in ms: 10 s is over at a difference of 10000, not at
        // 9999.
        if (static_cast<uint64_t>(now - state.lastSwitch) <
            static_cast<uint64_t>(state.dwell) * 1000)
            continue;
        int64_t next = state.position + 1;
        if (next >= static_cast<int32_t>(list.size())) next = 0;
        state.position = next;
        state.lastSwitch = now;
        state.dwell = dwellOf(list[static_cast<size_t>(next)]);
        show(window, list[static_cast<size_t>(next)]);
    }
}

}  // namespace keldan::decoder
