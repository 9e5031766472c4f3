/*
 * Gives the fuzz targets one listening device, a host that reads what it receives, and a clock
 * that moves only on request. The state is built on the first prepare() and kept for the whole
 * process, so earlier inputs can influence later ones. Pending work advances only through
 * tickWorker(), which moves the clock and then runs the alarm worker on the calling thread.
 */
#include "fuzz_harness.h"

#include <cstring>
#include <memory>

#include "events/alarm_thread.h"
#include "events/listen.h"
#include "frame/adapter_context.h"
#include "frame/message_callback.h"
#include "platform/clock.h"

namespace keldan::fuzz {

namespace {

// Time moves only when the harness says; nobody ever sleeps.
class FuzzClock final : public platform::Clock {
  public:
    int64_t steadyNanos() override { return steady.load(); }
    // Follows the steady time in whole seconds, so both clocks advance together.
    int64_t calendarSeconds() override { return 1'772'366'400 + steady.load() / 1'000'000'000; }
    bool sleepUntil(platform::StopSignal&, int64_t deadline) override {
        int64_t now = steady.load();
        // A failed exchange reloads now, so the loop also ends when another thread has already
        // passed the deadline. Time never moves backwards here.
        while (now < deadline && !steady.compare_exchange_weak(now, deadline)) {
        }
        return true;
    }
    void wakeSleepers() override {}

    std::atomic<int64_t> steady{1'000'000'000};
};

FuzzClock& fuzzClock() {
    // Never deleted, so the installed clock remains valid while other static objects are destroyed
    // at exit.
    static FuzzClock* const clock = new FuzzClock;
    return *clock;
}

// Volatile, so the compiler has to keep the store and with it the reads that produce the sum.
volatile uint64_t checksum = 0;

void touch(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    checksum = checksum + sum;
}

// The host reads everything it is given, so reading outside a buffer shows.
void host(int64_t kind, void* record, uint64_t) {
    if (kind == SDK_KIND_EVENT) {
        auto* event = static_cast<SDK_EVENT_INFO*>(record);
        touch(event, sizeof *event);
        // The inner record is a separate buffer that the size of the event does not cover, so it
        // is read on its own when present.
        if (event->eventCode == 14 && event->detail.person.inner)
            touch(event->detail.person.inner, event->detail.person.innerSize);
    } else if (kind == SDK_KIND_EVENT_PICTURES) {
        auto* pictures = static_cast<SDK_EVENT_PICTURES*>(record);
        touch(pictures, sizeof *pictures);
        for (uint32_t i = 0; i < pictures->count; ++i)
            touch(pictures->pictures[i].data, static_cast<size_t>(pictures->pictures[i].size));
    } else if (kind == SDK_KIND_ALARM_STATE) {
        touch(record, sizeof(SDK_ALARM_STATE));
    }
}

}  // namespace

void prepare() {
    // Each input calls prepare(), but the static initialiser runs once. The context is published
    // before it is acquired, and the device is inserted before its callback and switches are set
    // under the same login.
    static const bool prepared = [] {
        platform::installClock(&fuzzClock());
        frame::publishContext();
        frame::ContextRef context = frame::acquireContext();
        auto device = std::make_shared<frame::AX_DeviceInfo>();
        device->hostDeviceId = 1;
        device->login = kLogin;
        device->channels = 16;
        device->alarmInputs = 8;
        context->devices.insert(kLogin, device);
        frame::setMessageCallback(kLogin, &host, 0);
        frame::setListenSwitches(kLogin, 1, 0);
        auto entry = std::make_shared<events::ListenEntry>();
        entry->handles[kListen] = std::make_shared<events::JQ_ALALM_LISTEN>();
        events::listenRegistry().insert(kLogin, entry);
        events::setAlarmWorker(std::make_shared<events::CAlarmThread>());  // ticked by hand
        return true;
    }();
    (void)prepared;
}

void tickWorker() {
    // Six seconds pass before the tick: the first call moves the steady time from 1 s to 7 s.
    fuzzClock().steady += 6'000'000'000;
    events::alarmWorker()->AlarmWorkerTick();
}

}  // namespace keldan::fuzz
