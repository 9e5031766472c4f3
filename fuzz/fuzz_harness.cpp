/*
 * Puts a single shared set of state under the direct fuzz targets and acts as the host that
 * receives what the adapter delivers. The targets call prepare() first, since resetDevice() and
 * tickWorker() use the context, clock and worker it installs. Adapter code run by a target then
 * calls back into host(), which reads the record and the buffers it points to and, while keeping
 * is on, appends a comparable text to a process-wide list. A target that compares readings turns
 * keeping on, runs one reading, takes the list, and repeats.
 */
#include "fuzz_harness.h"

#include <atomic>
#include <cstring>
#include <memory>

#include "events/alarm_thread.h"
#include "events/listen.h"
#include "frame/adapter_context.h"
#include "frame/message_callback.h"
#include "fuzz_checks.h"
#include "platform/clock.h"

namespace keldan::fuzz {

namespace {

// Time moves only when the harness says; nobody ever sleeps.
class FuzzClock final : public platform::Clock {
  public:
    // Starts at one second, so the first calendar reading is 1772366400 + 1 = 1772366401.
    int64_t steadyNanos() override { return steady.load(); }
    int64_t calendarSeconds() override { return 1'772'366'400 + steady.load() / 1'000'000'000; }
    // A sleep jumps the clock to its deadline and returns at once. A failed exchange reloads
    // `now`, so the loop ends without a write if another thread has already moved time to the
    // deadline or past it; time never runs backwards here.
    bool sleepUntil(platform::StopSignal&, int64_t deadline) override {
        int64_t now = steady.load();
        while (now < deadline && !steady.compare_exchange_weak(now, deadline)) {
        }
        return true;
    }
    void wakeSleepers() override {}

    std::atomic<int64_t> steady{1'000'000'000};
};

FuzzClock& fuzzClock() {
    // Allocated and never deleted, so the installed pointer stays valid through static destruction
    // at exit.
    static FuzzClock* const clock = new FuzzClock;
    return *clock;
}

void touch(const void* data, size_t size) {
    readBytes(data, size);
}

// Neither of these is locked, so deliveries have to arrive on the thread that switches keeping and
// takes the list.
bool keeping = false;
std::vector<std::string> kept;

void keep(int64_t kind, const void* record, size_t size) {
    if (!keeping) return;
    std::string text = std::to_string(kind) + ":";
    text.append(static_cast<const char*>(record), size);
    kept.push_back(std::move(text));
}

void keepEvent(const SDK_EVENT_INFO& event) {
    SDK_EVENT_INFO copy;
    // Copied as raw bytes because the kept text is the whole record, padding included; the host's
    // record itself stays unchanged.
    std::memcpy(&copy, &event, sizeof copy);
    std::memset(copy.eventId, 0, sizeof copy.eventId);
    keep(SDK_KIND_EVENT, &copy, sizeof copy);
}

// Built field by field because the record holds pointers, whose values can differ between two
// readings of equal pictures. One picture of channel 3, role 0, kind 2 and bytes "ab" for device 1
// becomes "21:1:1:3,0,2,ab".
void keepPictures(const SDK_EVENT_PICTURES& pictures) {
    if (!keeping) return;
    std::string text =
        "21:" + std::to_string(pictures.hostDeviceId) + ":" + std::to_string(pictures.count);
    for (uint32_t i = 0; i < pictures.count && i < SDK_MAX_EVENT_PICTURES; ++i) {
        const SDK_EVENT_PICTURE& picture = pictures.pictures[i];
        text += ":" + std::to_string(picture.channel) + "," + std::to_string(picture.role) + "," +
                std::to_string(picture.kind) + ",";
        text.append(reinterpret_cast<const char*>(picture.data), static_cast<size_t>(picture.size));
    }
    kept.push_back(std::move(text));
}

// The host reads everything it is given.
void host(int64_t kind, void* record, uint64_t) {
    switch (kind) {
        case SDK_KIND_EVENT: {
            auto* event = static_cast<SDK_EVENT_INFO*>(record);
            touch(event, sizeof *event);
            if (event->eventCode == 14 && event->detail.person.inner)
                touch(event->detail.person.inner, event->detail.person.innerSize);
            keepEvent(*event);
            break;
        }
        case SDK_KIND_EVENT_PICTURES: {
            auto* pictures = static_cast<SDK_EVENT_PICTURES*>(record);
            touch(pictures, sizeof *pictures);
            for (uint32_t i = 0; i < pictures->count; ++i)
                touch(pictures->pictures[i].data, static_cast<size_t>(pictures->pictures[i].size));
            keepPictures(*pictures);
            break;
        }
        case SDK_KIND_ALARM_STATE:
            touch(record, sizeof(SDK_ALARM_STATE));
            keep(kind, record, sizeof(SDK_ALARM_STATE));
            break;
        case SDK_KIND_PLAYBACK_POSITION:
            touch(record, sizeof(SDK_PLAYBACK_POSITION));
            keep(kind, record, sizeof(SDK_PLAYBACK_POSITION));
            break;
        case SDK_KIND_DOWNLOAD_POSITION:
            touch(record, sizeof(SDK_DOWNLOAD_POSITION));
            keep(kind, record, sizeof(SDK_DOWNLOAD_POSITION));
            break;
        // Stream data is read but not kept, so a comparison of deliveries doesn't cover it.
        case SDK_KIND_PLAYBACK_DATA: {
            auto* data = static_cast<SDK_PLAYBACK_DATA*>(record);
            touch(data, sizeof *data);
            touch(data->data, data->length);
            break;
        }
        case SDK_KIND_DOWNLOAD_DATA: {
            auto* data = static_cast<SDK_DOWNLOAD_DATA*>(record);
            touch(data, sizeof *data);
            touch(data->data, data->length);
            break;
        }
        case SDK_KIND_REGISTRATION:
            touch(record, sizeof(DEVSDK_RevRegist));
            keep(kind, record, sizeof(DEVSDK_RevRegist));
            break;
        default:
            break;
    }
}

}  // namespace

void prepare() {
    // The static's initializer runs the setup on the first call only. The context is published
    // before resetDevice() and the inserts below, which all acquire it.
    static const bool prepared = [] {
        platform::installClock(&fuzzClock());
        frame::publishContext();
        resetDevice(DeviceCounts{});
        frame::ContextRef context = frame::acquireContext();
        frame::setMessageCallback(kLogin, &host, 0);
        frame::setListenSwitches(kLogin, 1, 0);
        auto entry = std::make_shared<events::ListenEntry>();
        entry->handles[kListen] = std::make_shared<events::JQ_ALALM_LISTEN>();
        events::listenRegistry().insert(kLogin, entry);
        events::setAlarmWorker(std::make_shared<events::CAlarmThread>());  // ticked by hand
        const frame::JobCallbacks callbacks{&host, 0, &host, 0};
        context->playbacks.insert(kPlaybackId, std::make_shared<frame::ORBA_PLAYBACKCB>(
                                                   frame::ORBA_PLAYBACKCB{callbacks, kPlaybackId}));
        context->downloads.insert(kDownloadId, std::make_shared<frame::ORBA_DOWNLOADCB>(
                                                   frame::ORBA_DOWNLOADCB{callbacks, kDownloadId}));
        context->registrationNotice.set(&host, 0);
        return true;
    }();
    (void)prepared;
}

void resetDevice(const DeviceCounts& counts) {
    auto device = std::make_shared<frame::AX_DeviceInfo>();
    device->hostDeviceId = 1;
    device->login = kLogin;
    device->alarmInputs = counts.alarmInputs;
    device->channels = counts.channels;
    device->additionalChannels = counts.additionalChannels;
    device->deviceType = counts.deviceType;
    frame::acquireContext()->devices.insert(kLogin, std::move(device));
}

void advanceClock(int64_t nanos) {
    fuzzClock().steady += nanos;
}

void tickWorker() {
    // Six seconds in nanoseconds, added before the tick so that the worker sees the later time.
    advanceClock(6'000'000'000);
    events::alarmWorker()->AlarmWorkerTick();
}

void keepDeliveries(bool keep) {
    keeping = keep;
    // Switching on leaves the list as it is; switching off empties it.
    if (!keep) kept.clear();
}

std::vector<std::string> takeDeliveries() {
    std::vector<std::string> taken;
    // The swap leaves the list empty while keeping stays on, so the next reading starts from
    // nothing.
    taken.swap(kept);
    return taken;
}

}  // namespace keldan::fuzz
