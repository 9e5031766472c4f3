// What the threads of a stress test are doing, for the watchdog: the test's step, each host
// thread's progress, and every adapter call in progress on any thread (host threads and the
// library's callback threads alike). A stress test that hangs is ended by its watchdog with
// this board printed, instead of hanging the run.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace keldan::test {

class StressBoard {
  public:
    static constexpr size_t kCallSlots = 256;

    static StressBoard& instance();

    // The step the test is in (a literal; set by the test's own thread).
    void step(const char* name) { step_.store(name); }
    // Forgets the steps, progress lines and calls of an earlier test.
    void reset();

    // A host thread's progress line: its name and iteration.
    struct Progress {
        std::string name;
        std::atomic<int64_t> iteration{0};
        std::atomic<bool> finished{false};
    };
    Progress& addProgress(std::string name);

    // Notes an adapter call (a literal) on the calling thread until release(slot); the slot, or
    // -1 when every slot is taken (the call then goes unnoted).
    int claimCall(const char* function);
    void releaseCall(int slot);

    std::string report() const;

  private:
    struct CallSlot {
        std::atomic<const char*> function{nullptr};
        std::atomic<uint64_t> thread{0};
        std::atomic<const char*> label{nullptr};
    };

    std::atomic<const char*> step_{"(not started)"};
    mutable std::mutex progressLock_;
    std::vector<std::unique_ptr<Progress>> progress_;
    CallSlot calls_[kCallSlots];
};

// Names the calling thread on the board (a literal); threads not named show their id.
void labelThisThread(const char* label);

// Runs `call` as the adapter call `function` on the board.
template <class Call>
auto inside(const char* function, Call&& call) {
    StressBoard& board = StressBoard::instance();
    const int slot = board.claimCall(function);
    struct Release {
        StressBoard& board;
        int slot;
        ~Release() { board.releaseCall(slot); }
    } release{board, slot};
    return call();
}

// Ends the process with the board's report when the test has not finished within `bound`.
class Watchdog {
  public:
    Watchdog(std::string test, std::chrono::seconds bound);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool finished_ = false;
    std::thread thread_;
};

// Host threads of a stress test: `count` threads run body(index, progress) and are joined by
// join() (or the destructor).
class HostThreads {
  public:
    using Body = std::function<void(int index, StressBoard::Progress& progress)>;
    HostThreads(int count, const char* label, Body body);
    ~HostThreads() { join(); }
    HostThreads(const HostThreads&) = delete;
    HostThreads& operator=(const HostThreads&) = delete;
    void join();

  private:
    std::vector<std::thread> threads_;
};

}  // namespace keldan::test
