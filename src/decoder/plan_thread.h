// CPlanThread: the tour of one decoder screen. It holds the list of sources of each of the
// screen's windows and, once a second, switches every window whose source has been shown for
// its dwell time to the window's next source.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "decoder/worker_thread.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::decoder {

// The tour state of one window.
struct _stru_current_play_info {
    int64_t lastSwitch = 0;  // ms since the thread's start time
    int64_t dwell = 0;       // seconds to stay on the current source; 0 or less: paused
    int64_t position = -1;   // the current source in the window's list; -1: not started
};

class CPlanThread {
  public:
    static constexpr int64_t kStepPeriodNanos = platform::kNanosPerSecond;
    static constexpr int32_t kSwitchWaitMs = 1000;

    CPlanThread();
    ~CPlanThread();
    CPlanThread(const CPlanThread&) = delete;
    CPlanThread& operator=(const CPlanThread&) = delete;

    // Appends a source to the window's list and restarts the window's tour.
    void AddSource(int64_t window, const TourSourceRecord& source);
    // Starts the tour with the login and screen it switches; a tour that runs already is left
    // as it is. False when its thread cannot be started.
    bool Start(int64_t login, std::string screenId);
    // Stops the tour: the flag first (RequestStop), then the join (Join), then the tour states
    // are forgotten; the source lists stay.
    void Stop();
    void RequestStop() { worker_.requestStop(); }
    void Join();
    // Forgets every source list and tour state.
    void Clear();

    // Pauses (false) or resumes (true) a window; false when the window has no tour state.
    bool SetWindowEnabled(int64_t window, bool enabled);
    // The login the tour switches with; written without the thread's lock (RebindTours).
    void Rebind(int64_t login) { login_.store(login); }
    int64_t login() const { return login_.load(); }
    bool running() const { return worker_.running(); }

    // One step of the tour: starts windows not started yet and advances those whose dwell time
    // is over. Run by the thread once a second; public for tests.
    void Step();
    // The tour state of a window (a copy), if it has one.
    bool StateOf(int64_t window, _stru_current_play_info& state);

  private:
    int64_t elapsedMs() const;
    void show(int64_t window, const TourSourceRecord& source);

    std::atomic<int64_t> login_{0};
    std::string screenId_;  // written by Start before the thread runs, read by it
    std::mutex lock_;       // guards the two maps
    std::map<int64_t, std::vector<TourSourceRecord>> sources_;
    std::map<int64_t, _stru_current_play_info> states_;
    std::atomic<int64_t> startTime_;
    WorkerThread worker_;
};

}  // namespace keldan::decoder
