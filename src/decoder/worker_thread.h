// The thread of a decoder worker (tours, plan schedulers): it runs a step, then sleeps on the
// clock seam until one period after the step ended, until it is asked to stop. A stop request
// wakes it at once; the step itself checks stopRequested() between the items it works on.
//
// The owner stops and joins it; the worker holds no reference to its owner, so it never
// releases the last one and never joins itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/clock.h"

namespace keldan::decoder {

class WorkerThread {
  public:
    WorkerThread(const char* name, int64_t periodNanos);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Clears the stop request and starts the loop; a worker that runs already is left as it
    // is (true). False when no thread could be started.
    bool start(std::function<void()> step);
    // Sets the stop flag and wakes the sleeping loop; returns at once.
    void requestStop();
    // Waits until the loop has ended (nothing when it does not run).
    void join();
    void stop() {
        requestStop();
        join();
    }

    bool stopRequested() const { return signal_.requested(); }
    bool running() const { return running_.load(); }

  private:
    void loop(const std::function<void()>& step);

    const char* name_;
    const int64_t periodNanos_;
    platform::StopSignal signal_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace keldan::decoder
