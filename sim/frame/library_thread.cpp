/*
 * Runs queued tasks one at a time, in order, on a single thread. post() adds to the queue and
 * run() takes from it; both share one mutex and one condition variable with stop(), which lets the
 * queue drain first.
 */
#include "sim/frame/library_thread.h"

#include <memory>

#include "platform/thread.h"

namespace qxsim {

LibraryThread::LibraryThread()
    : thread_(keldan::platform::startThread("qxsim-callback", [this] { run(); })) {}

LibraryThread::~LibraryThread() {
    stop(true);
    if (thread_.joinable()) {
        // A thread can't join itself, so a destructor running on it detaches instead.
        if (onThisThread())
            thread_.detach();
        else
            thread_.join();
    }
}

void LibraryThread::post(std::function<void()> task, bool wait) {
    // Queueing and waiting here would deadlock, as this thread would wait for itself.
    if (onThisThread()) {
        task();
        return;
    }
    auto done = std::make_shared<bool>(false);
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (stopping_) return;  // the library is shutting down: the device action is lost
        if (wait) {
            tasks_.push_back([this, task = std::move(task), done] {
                task();
                std::lock_guard<std::mutex> finished(lock_);
                *done = true;
                changed_.notify_all();
            });
        } else {
            tasks_.push_back(std::move(task));
        }
    }
    // Waiting posters and the worker share this condition, so waking just one could wake the wrong
    // one.
    changed_.notify_all();
    if (!wait) return;
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&] { return *done; });
}

void LibraryThread::stop(bool wait) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (wait && thread_.joinable() && !onThisThread()) thread_.join();
}

void LibraryThread::run() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        changed_.wait(guard, [&] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Unlocked while the task runs, so others can post meanwhile.
        guard.unlock();
        task();
        guard.lock();
    }
}

}  // namespace qxsim
