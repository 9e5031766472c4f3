/*
 * Gives a device a thread of its own that raises generated vehicle, object and motion events at a
 * steady pace. setEventSchedule starts a schedule and registers it in the simulator's map; run
 * then waits on a condition variable and calls tick once per period until stop sets the flag.
 * Schedules are taken out of the map under the simulator's lock but joined only after its release:
 * tick takes that lock too, so joining under it could deadlock. Closing without a join parks them
 * in a retired list, which joinRetiredSchedules empties later.
 */
#include "sim/events/event_schedule.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/thread.h"
#include "sim/events/device_messages.h"
#include "sim/events/event_records.h"
#include "sim/events/picture_subscription.h"
#include "sim/frame/simulator.h"

namespace qxsim {

namespace {

constexpr uint64_t kMotionEvery = 5;  // periods

// N comes from the array itself, so the cut and the final NUL fit whichever field is passed; a
// text longer than N - 1 loses its end.
template <size_t N>
void copyText(char (&field)[N], const std::string& text) {
    const size_t length = std::min(text.size(), N - 1);
    text.copy(field, length);
    field[length] = '\0';
}

template <size_t N>
const char* pick(std::minstd_rand& random, const char* const (&choices)[N]) {
    return choices[random() % N];
}

}  // namespace

// The random generator is seeded from the device handle, so the same handle gives the same series
// of choices.
EventSchedule::EventSchedule(int64_t device, uint32_t periodMs, uint32_t kinds)
    : device_(device), periodMs_(periodMs), kinds_(kinds), random_(static_cast<uint32_t>(device)) {}

EventSchedule::~EventSchedule() {
    stop(false);
    if (!thread_.joinable()) return;
    // A thread can't join itself, so on its own thread it is detached. Destroying a std::thread
    // that is still joinable would end the process.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

// Kept apart from the constructor so that a thread that can't be started is reported by
// std::system_error, which setEventSchedule catches.
void EventSchedule::start() {
    thread_ = keldan::platform::startThread("qxsim-schedule", [this] { run(); });
}

void EventSchedule::stop(bool join) {
    {
        // Without the lock, the flag could change between run's test of it and its going to sleep;
        // the notification would then be missed until the period ends.
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Without join this only signals, and a later call with join can still wait. A call from the
    // schedule's own thread never waits for itself.
    if (join && thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void EventSchedule::run() {
    using Steady = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(periodMs_);
    auto next = Steady::now() + period;
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        // True means stopping, false that the period has passed. The predicate keeps a spurious
        // wake-up from causing an early tick.
        if (changed_.wait_until(guard, next, [&] { return stopping_; })) return;
        // Keeps the pace without bursts after a slow period.
        next += period;
        // Take a period of 100 ms and a tick lasting from 200 to 450. The wait for 300 ends at
        // once, next becomes 400, which has passed, and is moved to 550.
        if (const auto now = Steady::now(); next < now) next = now + period;
        // Released so that stop can set the flag during a slow tick; the loop sees it at the next
        // wait.
        guard.unlock();
        tick();
        guard.lock();
    }
}

void EventSchedule::tick() {
    ++periods_;
    const bool vehicles = kinds_ & QXSIM_SCHEDULE_VEHICLES;
    const bool objects = kinds_ & QXSIM_SCHEDULE_OBJECTS;
    // With both kinds on, odd periods raise a vehicle and even ones an object pair. With one kind
    // on, every period raises that kind.
    if (vehicles && (!objects || periods_ % 2 == 1))
        raiseVehicle();
    else if (objects)
        raiseObjects();
    // Motion doesn't depend on the kinds and comes in addition to the event above.
    if (periods_ % kMotionEvery == 0) raiseMotion();
}

void EventSchedule::raiseVehicle() {
    const auto subscriptions = subscriptionsOfDevice(device_);
    if (subscriptions.empty()) return;
    // The turn counter is shared with raiseObjects, so both kinds move through the subscriptions
    // together. The remainder uses the current count: turn 4 among three subscriptions picks index
    // 1.
    const auto& target = subscriptions[turn_++ % subscriptions.size()];
    target->raise({vehicleEvent(target->channel(), nextVehicle(), nextEventNumber())}, false);
}

void EventSchedule::raiseObjects() {
    const auto subscriptions = subscriptionsOfDevice(device_);
    if (subscriptions.empty()) return;
    const auto& target = subscriptions[turn_++ % subscriptions.size()];
    // One event in six loses its second picture on the way.
    const int32_t pictures = random_() % 6 == 0 ? 1 : 2;
    target->raise(
        twoPictureEvents(target->channel(), nextEventNumber(), pictures, random_() % 2 == 0),
        false);
}

void EventSchedule::raiseMotion() {
    std::vector<int64_t> logins;
    uint8_t channels = 0;
    {
        Simulator& sim = simulator();
        // Only collects the logins; the messages go out after the release because raiseMessage
        // takes the same lock.
        std::lock_guard<std::mutex> guard(sim.lock);
        auto device = sim.devices.find(device_);
        if (device == sim.devices.end()) return;
        channels = device->second.description.channels;
        for (const auto& [login, session] : sim.sessions) {
            if (session.device == device_) logins.push_back(login);
        }
    }
    // Every channel's state flips from one change to the next, neighbours in turn.
    const uint64_t change = periods_ / kMotionEvery;
    // In period 15 the change is 3, so four channels read 1, 0, 1, 0; in period 20 they read 0, 1,
    // 0, 1.
    std::vector<uint8_t> states(channels);
    for (size_t channel = 0; channel < states.size(); ++channel)
        states[channel] = static_cast<uint8_t>((change + channel) % 2);
    for (const int64_t login : logins) {
        raiseMessage(login, static_cast<int32_t>(QXNETSDK_MESSAGE_MOTION_STATES), states.data(),
                     static_cast<uint32_t>(states.size()), false);
    }
}

// The draws follow a fixed order, so adding, removing or moving one changes every later vehicle of
// the same seed.
QXSIM_VEHICLE EventSchedule::nextVehicle() {
    static constexpr const char* plateTypes[] = {"Normal", "Yellow", "Police", "Moto"};
    static constexpr const char* plateColours[] = {"Blue", "Yellow", "White", "YellowGreen"};
    static constexpr const char* vehicleColours[] = {"White", "Gray", "Black", "Red", "Blue"};
    static constexpr const char* kinds[] = {"SaloonCar", "Bus", "LargeTruck", "Motorcycle",
                                            "PassengerCar"};
    static constexpr const char* brands[] = {"Toyota", "Volkswagen", "Honda", "BYD", "VolvoBus"};
    static constexpr const char* rules[] = {"TrafficJunction0", "MotorDetection"};

    QXSIM_VEHICLE vehicle{};
    // "B 7KL21": the letters stay, the digits change.
    const auto digits = static_cast<uint32_t>(random_() % 1000);
    copyText(vehicle.plate, "B " + std::to_string(digits / 100) + "KL" +
                                std::to_string(digits / 10 % 10) + std::to_string(digits % 10));
    // Now and then a plate type or a brand the adapter does not know.
    copyText(vehicle.plateType, random_() % 8 == 0 ? "NoSuchPlateType" : pick(random_, plateTypes));
    copyText(vehicle.plateColour, pick(random_, plateColours));
    copyText(vehicle.vehicleColour, pick(random_, vehicleColours));
    copyText(vehicle.vehicleKind, pick(random_, kinds));
    copyText(vehicle.brand, random_() % 8 == 0 ? "NoSuchBrand" : pick(random_, brands));
    copyText(vehicle.rule, pick(random_, rules));
    vehicle.plateCutout = random_() % 5 != 0;
    return vehicle;  // no number or time of its own: the next number, now
}

// The old schedule is stopped and joined before the new one starts, so their events don't mix.
// False means an unknown device, a thread that didn't start, or a device removed during the call.
bool setEventSchedule(int64_t device, uint32_t periodMs, uint32_t kinds) {
    Simulator& sim = simulator();
    std::shared_ptr<EventSchedule> replaced;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        if (sim.devices.count(device) == 0) return false;
        if (auto found = sim.events.schedules.find(device); found != sim.events.schedules.end()) {
            replaced = std::move(found->second);
            sim.events.schedules.erase(found);
        }
    }
    if (replaced) replaced->stop(true);
    if (periodMs == 0 || kinds == 0) return true;

    auto schedule = std::make_shared<EventSchedule>(device, periodMs, kinds);
    try {
        schedule->start();
    } catch (const std::system_error&) {
        // The previous schedule is already gone here, so the device is left with none.
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        // The lock was free while the old thread was joined and the new one started, so the device
        // must be looked up again.
        if (sim.devices.count(device) == 0) {
            // The move leaves schedule null, which makes the final return false; the new thread is
            // stopped below, outside the lock.
            replaced = std::move(schedule);  // removed meanwhile
        } else {
            // Another schedule set meanwhile gives way to this one.
            replaced = std::move(sim.events.schedules[device]);
            sim.events.schedules[device] = schedule;
        }
    }
    if (replaced) replaced->stop(true);
    return schedule != nullptr;
}

void stopEventSchedule(int64_t device) {
    Simulator& sim = simulator();
    std::shared_ptr<EventSchedule> schedule;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        auto found = sim.events.schedules.find(device);
        if (found == sim.events.schedules.end()) return;
        schedule = std::move(found->second);
        sim.events.schedules.erase(found);
    }
    schedule->stop(true);
}

void closeEventSchedules(bool join) {
    Simulator& sim = simulator();
    std::map<int64_t, std::shared_ptr<EventSchedule>> open;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        // Empties the map in one step, so that the waiting below needs no lock.
        open.swap(sim.events.schedules);
    }
    for (auto& [device, schedule] : open)
        schedule->stop(false);  // all of them at once, then wait for each
    if (join) {
        for (auto& [device, schedule] : open)
            schedule->stop(true);
        // Also waits for schedules that an earlier call without join had parked.
        joinRetiredSchedules();
        return;
    }
    std::lock_guard<std::mutex> guard(sim.lock);
    // The list keeps the schedules alive. If the last references went with open, their destructors
    // would join here, the very wait this path avoids.
    for (auto& [device, schedule] : open)
        sim.events.retiredSchedules.push_back(std::move(schedule));
}

void joinRetiredSchedules() {
    std::vector<std::shared_ptr<EventSchedule>> retired;
    {
        Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        // Taken out under the lock but destroyed after it, because a thread still in its tick may
        // need the lock to finish.
        retired.swap(sim.events.retiredSchedules);
    }
    retired.clear();  // each destructor joins its thread
}

}  // namespace qxsim
