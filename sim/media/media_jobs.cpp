#include "sim/media/media_jobs.h"

#include <chrono>
#include <vector>

#include "platform/thread.h"

namespace qxsim {

Job::Job(Kind kind, int64_t handle, int64_t device, uint32_t rate)
    : kind_(kind), handle_(handle), device_(device), rate_(rate) {}

Job::~Job() {
    if (!thread_.joinable()) return;
    if (onThisThread())
        thread_.detach();  // the thread let go of the job last; it ends right after
    else
        thread_.join();
}

void Job::start() {
    static constexpr const char* names[] = {"qxsim-live",  "qxsim-playback", "qxsim-download",
                                            "qxsim-talk",  "qxsim-picture",  "qxsim-upgrade",
                                            "qxsim-search"};
    std::shared_ptr<Job> self = shared_from_this();
    // The thread starts by taking the queue lock, so it sees its own id set.
    std::lock_guard<std::mutex> guard(queueLock_);
    thread_ =
        keldan::platform::startThread(names[static_cast<int>(kind_)], [self] { self->run(); });
    threadId_ = thread_.get_id();
}

bool Job::onThisThread() const {
    std::lock_guard<std::mutex> guard(queueLock_);
    return threadId_ == std::this_thread::get_id();
}

bool Job::post(std::function<void()> task, bool wait) {
    if (stopped()) return false;
    if (wait && onThisThread()) {
        task();
        return true;
    }
    auto done = wait ? std::make_shared<bool>(false) : nullptr;
    std::unique_lock<std::mutex> guard(queueLock_);
    if (stopping_) return false;
    tasks_.push_back(Task{std::move(task), done});
    changed_.notify_all();
    if (!wait) return true;
    changed_.wait(guard, [&] { return *done; });
    return true;
}

void Job::stop(bool join) {
    stopped_.store(true);
    {
        std::lock_guard<std::mutex> guard(queueLock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (join) this->join();
}

void Job::join() {
    if (onThisThread()) return;
    std::lock_guard<std::mutex> guard(joinLock_);
    if (thread_.joinable()) thread_.join();
}

void Job::run() {
    using Steady = std::chrono::steady_clock;
    const auto period =
        rate_ > 0 ? std::chrono::nanoseconds(1'000'000'000 / rate_) : std::chrono::nanoseconds(0);
    auto next = Steady::now() + period;
    std::unique_lock<std::mutex> guard(queueLock_);
    const auto woken = [&] { return stopping_ || !tasks_.empty(); };
    while (!stopping_) {
        if (!tasks_.empty()) {
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            guard.unlock();
            task.run();
            task.run = nullptr;
            guard.lock();
            if (task.done) {
                *task.done = true;
                changed_.notify_all();
            }
            continue;
        }
        if (rate_ == 0) {
            changed_.wait(guard, woken);
            continue;
        }
        if (changed_.wait_until(guard, next, woken)) continue;
        // Keeps the pace without bursts after a slow callback.
        next += period;
        if (const auto now = Steady::now(); next < now) next = now + period;
        guard.unlock();
        paced();
        guard.lock();
    }
    std::deque<Task> dropped;
    dropped.swap(tasks_);
    for (Task& task : dropped) {
        if (task.done) *task.done = true;
    }
    guard.unlock();
    changed_.notify_all();
    dropped.clear();
    ended();
}

bool fileJob(const std::shared_ptr<Job>& job) {
    Simulator& sim = simulator();
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        if (sim.initialised) {
            sim.media.jobs[job->handle()] = job;
            return true;
        }
    }
    job->stop(true);
    return false;
}

std::shared_ptr<Job> findJob(int64_t handle, Job::Kind kind) {
    Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.media.jobs.find(handle);
    if (found == sim.media.jobs.end() || found->second->kind() != kind) return nullptr;
    return found->second;
}

std::shared_ptr<Job> takeJob(int64_t handle, Job::Kind kind) {
    Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.media.jobs.find(handle);
    if (found == sim.media.jobs.end() || found->second->kind() != kind) return nullptr;
    std::shared_ptr<Job> job = std::move(found->second);
    sim.media.jobs.erase(found);
    return job;
}

void endJob(const std::shared_ptr<Job>& job) {
    if (!job->onThisThread()) {
        job->stop(true);
        return;
    }
    job->stop(false);
    Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    sim.media.retiredJobs.push_back(job);
}

void closeMedia(bool join) {
    Simulator& sim = simulator();
    std::map<int64_t, std::shared_ptr<Job>> open;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        open.swap(sim.media.jobs);
        sim.media.searches.clear();
        sim.media.capturing = false;
    }
    for (auto& [handle, job] : open)
        job->stop(false);  // all of them at once, then wait for each
    if (join) {
        for (auto& [handle, job] : open)
            job->join();
        joinRetiredJobs();
        return;
    }
    std::lock_guard<std::mutex> guard(sim.lock);
    for (auto& [handle, job] : open)
        sim.media.retiredJobs.push_back(std::move(job));
}

void joinRetiredJobs() {
    Simulator& sim = simulator();
    std::vector<std::shared_ptr<Job>> retired;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        retired.swap(sim.media.retiredJobs);
    }
    std::vector<std::shared_ptr<Job>> own;  // the calling job's own thread cannot join itself
    for (auto& job : retired) {
        if (job->onThisThread())
            own.push_back(std::move(job));
        else
            job->join();
    }
    if (own.empty()) return;
    std::lock_guard<std::mutex> guard(sim.lock);
    for (auto& job : own)
        sim.media.retiredJobs.push_back(std::move(job));
}

int32_t countJobs(Job::Kind kind) {
    Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    int32_t count = 0;
    for (const auto& [handle, job] : sim.media.jobs)
        count += job->kind() == kind;
    return count;
}

}  // namespace qxsim
