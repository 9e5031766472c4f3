// A device's event schedule: a thread of its own that, every period, raises a vehicle or an
// object event on one of the device's picture subscriptions in turn, and every fifth period a
// change of its motion alarm states to each of its logins. It never waits for the adapter's
// callbacks, so stopping it is immediate from any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>

#include "qxsim.h"

namespace qxsim {

class EventSchedule {
  public:
    EventSchedule(int64_t device, uint32_t periodMs, uint32_t kinds);
    ~EventSchedule();  // stops and joins the thread
    EventSchedule(const EventSchedule&) = delete;
    EventSchedule& operator=(const EventSchedule&) = delete;

    // Starts the thread; std::system_error when the system has no thread left.
    void start();
    // Ends the thread; with `join`, waits for it to end.
    void stop(bool join);

  private:
    void run();
    void tick();
    void raiseVehicle();
    void raiseObjects();
    void raiseMotion();
    QXSIM_VEHICLE nextVehicle();

    const int64_t device_;
    const uint32_t periodMs_;
    const uint32_t kinds_;

    std::mutex lock_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::thread thread_;

    // The schedule thread's own.
    uint64_t periods_ = 0;
    size_t turn_ = 0;  // the subscription next in turn
    std::minstd_rand random_;
};

// None of these may be called with the simulator's lock held.

// Starts, replaces or (periodMs 0 or no kinds) stops a device's schedule; false for an unknown
// device or when no thread is left.
bool setEventSchedule(int64_t device, uint32_t periodMs, uint32_t kinds);
// Stops a device's schedule, if it has one, and waits for its thread.
void stopEventSchedule(int64_t device);
// Stops every schedule; with `join` waits for their threads, else retires them.
void closeEventSchedules(bool join);
void joinRetiredSchedules();

}  // namespace qxsim
