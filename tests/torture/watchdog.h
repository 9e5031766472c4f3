// Ends the process when a torture rerun does not finish in time, naming the rerun, and names
// the rerun when the process dies of a crash or a sanitizer report.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace keldan::test::torture {

class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // A rerun starts: it must end (disarm) within the limit.
    void arm(const std::string& rerun);
    void disarm();

  private:
    void watch();

    const std::chrono::seconds limit_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::string rerun_;
    std::thread thread_;
};

}  // namespace keldan::test::torture
