// Follows a login's events: subscribes, lets the device raise them, prints the events and alarm
// states as they arrive and writes each event's pictures as .jpg files into a folder. The
// events command and the demo share it.
#pragma once

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>

#include "adapter_api.h"

namespace probe {

struct EventPlan {
    std::filesystem::path folder;  // where the pictures go; made when missing
    bool clearFolder = false;      // empty it first (the demo's own folders only)
    bool pictures = true;          // ask for pictures
    // Stop waiting once this many events, picture sets and alarm states have arrived, or at the
    // limit.
    int events = 0;
    int pictureSets = 0;
    int states = 0;
    std::chrono::seconds limit{10};
    // Print the first so many events (with their pictures) and alarm states.
    int eventsShown = INT_MAX;
    int statesShown = INT_MAX;
    // produce(true) makes the device send events, produce(false) stops it; may be empty.
    std::function<void(bool)> produce;
};

class EventFollower {
  public:
    explicit EventFollower(EventPlan plan) : plan_(std::move(plan)) {}

    // Registers the message callback, starts listening, waits as the plan says and stops
    // listening; SDK_StartIvaListen's result. Log the device out before the follower goes: alarm
    // states may still come until then.
    int64_t follow(const AdapterApi& api, int64_t login);
    // Whether as many arrived as the plan waits for.
    bool enough() const;

    // "  20 events, 7 alarm states; 9 pictures written to <folder>".
    void printCounts() const;
    int events() const;

  private:
    static void onEvent(int64_t kind, void* record, uint64_t user);

    EventPlan plan_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    int events_ = 0;
    int pictureSets_ = 0;
    int pictures_ = 0;
    int states_ = 0;
};

}  // namespace probe
