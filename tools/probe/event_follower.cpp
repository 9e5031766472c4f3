#include "event_follower.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

const char* alarmClassName(int32_t alarmClass) {
    static constexpr const char* names[] = {"",           "motion",     "alarm input", "video loss",
                                            "tampering",  "disk full",  "disk error",  "",
                                            "disk alarm", "disk alarm", "device alarm"};
    if (alarmClass < 1 || alarmClass > 10 || !*names[alarmClass]) return "alarm";
    return names[alarmClass];
}

void showEvent(const SDK_EVENT_INFO& event) {
    const auto& when = event.dateTime;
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
        static constexpr const char* kWasteBin[] = {"TrashGarbagebin", "TrashGarbage",
                                                    "TrashOverflow"};
        say("    waste bin: %s, %u picture", kWasteBin[event.eventCode - 86], event.pictureCount);
    }
    if (event.eventCode == 84) {
        say("    plate \"%.32s\" type %u colour %u, vehicle colour %u, kind %u, brand %u, "
            "%u pictures",
            vehicle.plate, vehicle.plateType, vehicle.plateColour, vehicle.vehicleColour,
            vehicle.vehicleKind, vehicle.brand, event.pictureCount);
    }
}

// Writes each picture as <event id>-<n>-role<r>.jpg; the number of files written.
int savePictures(const std::filesystem::path& folder, const SDK_EVENT_PICTURES& set) {
    int written = 0;
    for (uint32_t i = 0; i < set.count && i < SDK_MAX_EVENT_PICTURES; ++i) {
        const SDK_EVENT_PICTURE& picture = set.pictures[i];
        if (!picture.data || picture.size <= 0) continue;
        char name[96];
        std::snprintf(name, sizeof name, "%.32s-%u-role%lld.jpg", set.eventId, i,
                      static_cast<long long>(picture.role));
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(picture.data), picture.size);
        if (file) {
            ++written;
            say("    %s: %lld bytes", name, static_cast<long long>(picture.size));
        }
    }
    return written;
}

}  // namespace

void EventFollower::onEvent(int64_t kind, void* record, uint64_t user) {
    auto& follower = *reinterpret_cast<EventFollower*>(user);
    const EventPlan& plan = follower.plan_;
    std::lock_guard<std::mutex> guard(follower.lock_);
    switch (kind) {
        case SDK_KIND_EVENT:
            if (follower.events_++ < plan.eventsShown)
                showEvent(*static_cast<const SDK_EVENT_INFO*>(record));
            break;
        case SDK_KIND_EVENT_PICTURES:
            if (follower.pictureSets_++ < plan.eventsShown)
                follower.pictures_ +=
                    savePictures(plan.folder, *static_cast<SDK_EVENT_PICTURES*>(record));
            break;
        case SDK_KIND_ALARM_STATE:
            if (follower.states_++ < plan.statesShown) {
                const auto& state = *static_cast<const SDK_ALARM_STATE*>(record);
                say("  alarm state: %s %lld %s", alarmClassName(state.alarmClass),
                    static_cast<long long>(state.index), state.state ? "active" : "inactive");
            }
            break;
        default:
            break;
    }
    follower.changed_.notify_all();
}

bool EventFollower::enough() const {
    return events_ >= plan_.events && pictureSets_ >= plan_.pictureSets && states_ >= plan_.states;
}

int64_t EventFollower::follow(const AdapterApi& api, int64_t login) {
    std::error_code error;
    if (plan_.clearFolder) std::filesystem::remove_all(plan_.folder, error);
    std::filesystem::create_directories(plan_.folder, error);

    say("SDK_SetMessCallback: %s",
        describeResult(api.setMessCallback(login, &onEvent, reinterpret_cast<uint64_t>(this)))
            .c_str());
    const uint8_t options[2] = {0, static_cast<uint8_t>(plan_.pictures ? 1 : 0)};
    const int64_t listening = api.startIvaListen(login, options);
    say("SDK_StartIvaListen%s: %s", plan_.pictures ? " with pictures" : "",
        describeResult(listening).c_str());
    if (listening != SDK_OK) return listening;
    if (plan_.produce) plan_.produce(true);
    {
        std::unique_lock<std::mutex> guard(lock_);
        if (!changed_.wait_for(guard, plan_.limit, [&] { return enough(); }) && plan_.produce)
            say("  (fewer events than expected in %lld s)",
                static_cast<long long>(plan_.limit.count()));
    }
    if (plan_.produce) plan_.produce(false);
    say("SDK_StopListen: %s", describeResult(api.stopListen(login)).c_str());
    return listening;
}

void EventFollower::printCounts() const {
    std::lock_guard<std::mutex> guard(lock_);
    say("  %d events, %d alarm states; %d pictures written to %s", events_, states_, pictures_,
        plan_.folder.string().c_str());
}

int EventFollower::events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
}

}  // namespace probe
