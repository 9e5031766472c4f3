/*
 * Runs the events demo on one login: it registers a message callback, starts listening, has the
 * plan's source send events and waits until enough have come or ten seconds have passed. The
 * callback gets the address of an EventLog as its user value, counts each delivery there and wakes
 * the waiting thread. The log is a local of the run, so the login is logged out before the
 * function returns and the log goes away. One lock guards the counters between the callback and
 * the demo.
 */
#include "event_demo.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

using namespace std::chrono_literals;

constexpr int kEventsShown = 5;
constexpr int kStatesShown = 6;

// What the host's message callback saw, for the demo to wait on.
struct EventLog {
    std::filesystem::path folder;
    std::mutex lock;
    std::condition_variable changed;
    // Counts every event, including those beyond the limit that are not printed.
    int events = 0;
    int pictureSets = 0;
    // Files written, which covers only the first kEventsShown picture sets.
    int pictures = 0;
    int states = 0;
    int pictureSetsWanted = 0;
    int statesWanted = 0;

    // Call with the lock held. A wanted count of 0 is met from the start, so a plan can wait for
    // pictures alone or for states alone.
    bool enough() const { return pictureSets >= pictureSetsWanted && states >= statesWanted; }
};

// Classes outside 1 to 10, and class 7 with its empty name, come out as plain "alarm"; 3 gives
// "video loss". Index 0 only pads the table so that a class is its own index.
const char* alarmClassName(int32_t alarmClass) {
    static constexpr const char* names[] = {"",           "motion",     "alarm input", "video loss",
                                            "tampering",  "disk full",  "disk error",  "",
                                            "disk alarm", "disk alarm", "device alarm"};
    if (alarmClass < 1 || alarmClass > 10 || !*names[alarmClass]) return "alarm";
    return names[alarmClass];
}

void showEvent(const SDK_EVENT_INFO& event) {
    const auto& when = event.dateTime;
    // Read only under code 84; the other codes use another member of detail or none.
    const SDK_EVENT_VEHICLE& vehicle = event.detail.vehicle;
    say("  event %s: code %u, channel %lld, %04lld-%02lld-%02lld %02lld:%02lld:%02lld",
        event.eventId, event.eventCode, static_cast<long long>(event.channel),
        static_cast<long long>(when[0]), static_cast<long long>(when[1]),
        static_cast<long long>(when[2]), static_cast<long long>(when[3]),
        static_cast<long long>(when[4]), static_cast<long long>(when[5]));
    if (event.eventCode == 13) {
        const SDK_EVENT_OBJECT& object = event.detail.object;
        say("    object %lld of type %u in (%u, %u)-(%u, %u), %u pictures",
            static_cast<long long>(object.objectId), object.objectType, object.box[0],
            object.box[1], object.box[2], object.box[3], event.pictureCount);
    }
    if (event.eventCode >= 86 && event.eventCode <= 88) {
        // The code less 86 is the index, so 87 picks "TrashGarbage". Widening the range above
        // needs a longer table.
        static constexpr const char* kWasteBin[] = {"TrashGarbagebin", "TrashGarbage",
                                                    "TrashOverflow"};
        say("    waste bin: %s, %u picture", kWasteBin[event.eventCode - 86], event.pictureCount);
    }
    if (event.eventCode == 84) {
        // The precision stops the read after 32 characters even if the plate text has no
        // terminating zero.
        say("    plate \"%.32s\" type %u colour %u, vehicle colour %u, kind %u, brand %u, "
            "%u pictures",
            vehicle.plate, vehicle.plateType, vehicle.plateColour, vehicle.vehicleColour,
            vehicle.vehicleKind, vehicle.brand, event.pictureCount);
    }
}

// Writes each picture as <event id>-<n>-role<r>.jpg; the number of files written.
int savePictures(const std::filesystem::path& folder, const SDK_EVENT_PICTURES& set) {
    int written = 0;
    // Bounded by the array size as well as by the count in the record, so a larger count cannot
    // run past pictures.
    for (uint32_t i = 0; i < set.count && i < SDK_MAX_EVENT_PICTURES; ++i) {
        const SDK_EVENT_PICTURE& picture = set.pictures[i];
        // Skipped entries still use up their index, so the numbers in the file names can have
        // gaps.
        if (!picture.data || picture.size <= 0) continue;
        char name[96];
        std::snprintf(name, sizeof name, "%.32s-%u-role%lld.jpg", set.eventId, i,
                      static_cast<long long>(picture.role));
        // A failed open leaves the stream in a failed state; the write then does nothing and the
        // picture is not counted.
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(picture.data), picture.size);
        if (file) {
            ++written;
            say("    %s: %lld bytes", name, static_cast<long long>(picture.size));
        }
    }
    return written;
}

void onEvent(int64_t kind, void* record, uint64_t user) {
    // The user value is the EventLog address that runEventDemo passed with the callback, so that
    // log must outlive the registration.
    auto& log = *reinterpret_cast<EventLog*>(user);
    std::lock_guard<std::mutex> guard(log.lock);
    switch (kind) {
        case SDK_KIND_EVENT:
            // The increment happens whether or not the event is shown: with a limit of 5 the sixth
            // event only raises the counter.
            if (log.events++ < kEventsShown) showEvent(*static_cast<const SDK_EVENT_INFO*>(record));
            break;
        case SDK_KIND_EVENT_PICTURES:
            if (log.pictureSets++ < kEventsShown)
                log.pictures += savePictures(log.folder, *static_cast<SDK_EVENT_PICTURES*>(record));
            break;
        case SDK_KIND_ALARM_STATE:
            if (log.states++ < kStatesShown) {
                const auto& state = *static_cast<const SDK_ALARM_STATE*>(record);
                say("  alarm state: %s %lld %s", alarmClassName(state.alarmClass),
                    static_cast<long long>(state.index), state.state ? "active" : "inactive");
            }
            break;
        default:
            break;
    }
    // Sent for other kinds too, which is harmless because the waiter tests enough() again after
    // each wake-up.
    log.changed.notify_all();
}

}  // namespace

void runEventDemo(const AdapterApi& api, const SimControl& sim, int64_t login, int64_t device,
                  uint32_t kinds, const char* folder) {
    EventDemoPlan plan;
    plan.folder = folder;
    plan.pictureSets = kEventsShown;
    plan.states = kStatesShown;
    // The lambda refers to this function's arguments, which stay alive because the call below
    // finishes before they go.
    plan.produce = [&](bool on) {
        sim.setEventSchedule(device, on ? 150 : 0, on ? kinds : 0);  // an event every 150 ms
    };
    runEventDemo(api, login, plan);
}

void runEventDemo(const AdapterApi& api, int64_t login, const EventDemoPlan& plan) {
    EventLog log;
    log.pictureSetsWanted = plan.pictureSets;
    log.statesWanted = plan.states;
    const char* folder = plan.folder;
    log.folder = std::filesystem::temp_directory_path() / folder;
    std::error_code error;
    // Clears what an earlier run left, so the folder holds only this run's pictures. The
    // error-code overloads do not throw; if the folder cannot be made, the picture writes fail and
    // the final count shows it.
    std::filesystem::remove_all(log.folder, error);
    std::filesystem::create_directories(log.folder, error);

    say("SDK_SetMessCallback: %s",
        describeResult(api.setMessCallback(login, &onEvent, reinterpret_cast<uint64_t>(&log)))
            .c_str());
    const uint8_t options[2] = {0, 1};  // pictures on
    const int64_t listening = api.startIvaListen(login, options);
    say("SDK_StartIvaListen with pictures: %s", describeResult(listening).c_str());
    // Only 0 counts as success here, unlike logins, where a positive handle does. After a failed
    // start the demo still logs out and prints its totals.
    if (listening == 0) {
        plan.produce(true);
        {
            std::unique_lock<std::mutex> guard(log.lock);
            // The wait gives up the lock while it sleeps, which lets onEvent in. The block ends
            // before the source is stopped, so a callback still running can take the lock and
            // finish.
            if (!log.changed.wait_for(guard, 10s, [&] { return log.enough(); }))
                say("  (fewer events than expected in 10 s)");
        }
        plan.produce(false);
        say("SDK_StopListen: %s", describeResult(api.stopListen(login)).c_str());
    }
    // Motion messages still on their way find no callback once the login has gone.
    say("SDK_Logout: %s", describeResult(api.logout(login)).c_str());
    std::lock_guard<std::mutex> guard(log.lock);
    say("  %d events, %d alarm states; %d pictures written to %s", log.events, log.states,
        log.pictures, log.folder.string().c_str());
}

}  // namespace probe
