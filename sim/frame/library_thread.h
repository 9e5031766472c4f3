// The library's own callback thread: device actions are queued here and their callbacks run
// on it, as a real library calls back from its network threads.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qxsim {

class LibraryThread {
  public:
    LibraryThread();
    ~LibraryThread();
    LibraryThread(const LibraryThread&) = delete;
    LibraryThread& operator=(const LibraryThread&) = delete;

    // Runs the task on the library thread; with `wait`, returns once it has run. On the
    // library thread itself the task runs at once.
    void post(std::function<void()> task, bool wait);
    // Lets the queued tasks run, then ends the thread; with `wait`, joins it.
    void stop(bool wait);
    bool onThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    void run();

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace qxsim
