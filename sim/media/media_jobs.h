// Open streams and jobs (live view, playback, download, talk, picture subscriptions, upgrades,
// device searches): each runs
// on a thread of its own. A job either delivers at its own pace (rate > 0, in real time) or only
// when the control API posts work to it (rate 0). Once stopped it delivers nothing more;
// stopping from another thread joins the thread, stopping from the job's own callback only
// marks it stopped and the thread, which holds the job, ends when the callback returns.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "sim/frame/simulator.h"

namespace qxsim {

class Job : public std::enable_shared_from_this<Job> {
  public:
    enum class Kind { live, playback, download, talk, picture, upgrade, search };

    // `rate`: paced steps per second, 0 for none.
    Job(Kind kind, int64_t handle, int64_t device, uint32_t rate);
    virtual ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    Kind kind() const { return kind_; }
    int64_t handle() const { return handle_; }
    int64_t device() const { return device_; }

    // Starts the job's thread; std::system_error when the system has no thread left.
    void start();
    // Runs the task on the job's thread; with `wait`, returns once it has run (on the job's
    // thread itself the task then runs at once). False when the job has stopped.
    bool post(std::function<void()> task, bool wait);
    // No deliveries from now on, and the thread ends; with `join`, waits for it to end unless
    // called on it.
    void stop(bool join);
    // Waits for the thread to end, unless called on it.
    void join();
    bool stopped() const { return stopped_.load(); }
    bool onThisThread() const;

  protected:
    // One step at the job's own pace, on its thread.
    virtual void paced() {}
    // On the job's thread, as it ends.
    virtual void ended() {}

    // Calls a callback of the job unless it is null or the job has stopped; whether it did.
    template <class Function, class... Args>
    bool deliver(Function function, Args... args) {
        if (!function || stopped()) return false;
        function(args...);
        return true;
    }

    mutable std::mutex stateLock_;  // guards the state subclasses keep

  private:
    struct Task {
        std::function<void()> run;
        std::shared_ptr<bool> done;  // set once run, or dropped; null when nobody waits
    };

    void run();

    const Kind kind_;
    const int64_t handle_;
    const int64_t device_;
    const uint32_t rate_;
    std::atomic<bool> stopped_{false};

    mutable std::mutex queueLock_;
    std::condition_variable changed_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread::id threadId_;

    std::mutex joinLock_;
    std::thread thread_;
};

// The registry of open jobs, in the simulator's state. None of these may be called with the
// simulator's lock held.

// Files a started job under its handle; false (and the job is stopped) when the library was
// cleaned up meanwhile.
bool fileJob(const std::shared_ptr<Job>& job);
// The open job of a handle and kind, or null.
std::shared_ptr<Job> findJob(int64_t handle, Job::Kind kind);
template <class T>
std::shared_ptr<T> findJobAs(int64_t handle, Job::Kind kind) {
    return std::static_pointer_cast<T>(findJob(handle, kind));
}
// Takes the job of a handle and kind out of the registry, or null.
std::shared_ptr<Job> takeJob(int64_t handle, Job::Kind kind);
// Stops a job taken out of the registry and waits for its thread; from the job's own thread,
// it is retired instead and joined later.
void endJob(const std::shared_ptr<Job>& job);
// Closes every job and frame search (the library's cleanup). Without `join` the jobs' threads
// are retired instead of joined.
void closeMedia(bool join);
// Joins the threads of retired jobs (except the calling thread's own).
void joinRetiredJobs();
int32_t countJobs(Job::Kind kind);

}  // namespace qxsim
