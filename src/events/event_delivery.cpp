#include "events/event_delivery.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>

#include "frame/adapter_context.h"
#include "frame/text.h"

namespace keldan::events {

namespace {

constexpr uint64_t kLastSerial = 1048577;  // serials run 0..1048577

std::atomic<uint64_t> serial{0};

// What the delivery needs from the message holder, copied out so that the callback runs after the
// holder's accessor has returned.
struct Target {
    SDK_MESSAGE_CALLBACK callback;
    uint64_t user;
    bool events;
    bool pictures;
};

// The login's message callback and switches, the delivery marked; nothing without a callback.
std::optional<Target> targetOf(const frame::AdapterContext& context, int64_t login,
                               frame::Delivery& delivery) {
    const auto target =
        context.messages.deliver(login, delivery, [](const frame::ORBA_MESSDATACB& holder) {
            return Target{holder.callback, holder.user, holder.eventsSwitch != 0,
                          holder.picturesSwitch != 0};
        });
    if (!target || !target->callback) return std::nullopt;
    return target;
}

}  // namespace

// A failed exchange reloads current, so the loop retries with the newest value. At 1048577 it
// stores 0 and returns 1048577; the following call returns 0.
uint64_t nextEventSerial() {
    uint64_t current = serial.load();
    // Post-increment and the set back after the last serial in one step, so no two events ever
    // get the same number or one past the last.
    while (!serial.compare_exchange_weak(current, current >= kLastSerial ? 0 : current + 1)) {
    }
    return current > kLastSerial ? 0 : current;
}

void setEventSerial(uint64_t next) {
    serial.store(next);
}

// dateTime must point to at least six values. A null event returns before a serial is taken.
void DeliverEventRecord(int64_t login, SDK_EVENT_INFO* event, SDK_EVENT_PICTURES* pictures,
                        int32_t channel, int32_t deviceEventNumber, uint32_t eventCode,
                        const uint32_t* dateTime) {
    if (!event) return;
    event->channel = channel;
    for (int i = 0; i < 6; ++i)
        event->dateTime[i] = dateTime[i];
    event->eventCode = eventCode;
    event->pictureCount = pictures ? pictures->count : 0;
    event->one = 1;
    // Serial 17 and device event number 5 give "17_5". The pictures get the same id below, which
    // lets the host match them to their event.
    std::snprintf(event->eventId, sizeof event->eventId, "%" PRIu64 "_%d", nextEventSerial(),
                  deviceEventNumber);
    if (pictures) frame::copyText(pictures->eventId, event->eventId);
    DeliverRecords(login, event, pictures);
}

void DeliverRecords(int64_t login, SDK_EVENT_INFO* event, SDK_EVENT_PICTURES* pictures) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return;
    const int64_t hostDeviceId = context->hostDeviceId(login);
    if (event) event->hostDeviceId = hostDeviceId;
    if (pictures) pictures->hostDeviceId = hostDeviceId;

    frame::Delivery delivery;
    auto target = targetOf(*context, login, delivery);
    if (!target) return;
    const bool eventDelivered = event && target->events;
    if (eventDelivered) target->callback(SDK_KIND_EVENT, event, target->user);
    if (!pictures || pictures->count == 0) return;
    // The event's callback may have logged the device out: once that has returned, the
    // pictures are not delivered any more.
    if (eventDelivered) target = targetOf(*context, login, delivery);
    if (target && target->pictures)
        target->callback(SDK_KIND_EVENT_PICTURES, pictures, target->user);
}

// The records live on this stack and the picture entry refers to the caller's buffer, so the
// buffer must stay valid until this call returns.
void DeliverEvent(int64_t login, int32_t channel, int32_t deviceEventNumber, uint32_t eventCode,
                  const uint32_t* dateTime, const uint8_t* picture, uint32_t pictureSize) {
    SDK_EVENT_INFO event;
    std::memset(&event, 0, sizeof event);
    // Without picture data no picture record is made, and the event reports a pictureCount of 0.
    if (pictureSize == 0 || !picture) {
        DeliverEventRecord(login, &event, nullptr, channel, deviceEventNumber, eventCode, dateTime);
        return;
    }
    SDK_EVENT_PICTURES pictures;
    std::memset(&pictures, 0, sizeof pictures);
    pictures.count = 1;
    pictures.pictures[0] = SDK_EVENT_PICTURE{channel, 0, pictureSize, picture, 0};
    DeliverEventRecord(login, &event, &pictures, channel, deviceEventNumber, eventCode, dateTime);
}

}  // namespace keldan::events
