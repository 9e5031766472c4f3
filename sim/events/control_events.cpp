// Control API: alarm listening, picture subscriptions and events, device messages and event
// schedules.
#include <algorithm>
#include <cstring>

#include "sim/events/device_messages.h"
#include "sim/events/event_records.h"
#include "sim/events/event_schedule.h"
#include "sim/events/jpeg_writer.h"
#include "sim/events/picture_subscription.h"
#include "sim/frame/simulator.h"

using qxsim::simulator;

extern "C" {

// Writes both fields in one hold of the simulator's lock, so a reader that takes the lock sees
// them change together. Returns 0 for an unknown device.
QXNETSDK_API QXBOOL QXSIM_SetProtocolState(int64_t device, int32_t value, int32_t fails) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return 0;
    found->second.events.protocolState = value;
    found->second.events.protocolFails = fails != 0;
    return 1;
}

QXNETSDK_API int32_t QXSIM_ListenState(int64_t login) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    const qxsim::Session* session = sim.session(login);
    // An unknown login gives 0, so a caller can't tell it from a session whose listening field is
    // 0.
    return session ? session->listening : 0;
}

// Returns the number of open subscriptions, not the number copied. With 5 open and room for 3,
// three handles are written and 5 is returned, so a call with null handles can size the array.
QXNETSDK_API int32_t QXSIM_PictureSubscriptions(int64_t login, int64_t* handles, int32_t capacity) {
    const auto open = qxsim::subscriptionsOfLogin(login);
    // The capacity is raised to 0 while still signed. A capacity of -1 converted to size_t would
    // become a huge limit, and the loop would write past the caller's array.
    const size_t copied = handles ? std::min<size_t>(open.size(), std::max(capacity, 0)) : 0;
    for (size_t i = 0; i < copied; ++i)
        handles[i] = open[i]->handle();
    return static_cast<int32_t>(open.size());
}

QXNETSDK_API void QXSIM_FailPictureSubscriptions(int64_t device, int32_t channel,
                                                 int32_t failures) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found == sim.devices.end()) return;
    auto& pending = found->second.events.pictureFailures;
    // A positive count replaces the channel's earlier one rather than adding to it. Zero or less
    // removes the entry, so this function leaves no count below 1 in the map.
    if (failures > 0)
        pending[channel] = failures;
    else
        pending.erase(channel);
}

QXNETSDK_API void QXSIM_ReportOnSubscribe(int64_t device, int32_t count) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    auto found = sim.devices.find(device);
    if (found != sim.devices.end()) found->second.events.reportsOnSubscribe = std::max(count, 0);
}

// Sends caller-made bytes without checking them against eventType. Returns -1 when the handle
// matches no subscription, otherwise whatever raise returns.
QXNETSDK_API int32_t QXSIM_RaisePictureEvent(int64_t listen, uint32_t eventType, const void* record,
                                             uint32_t recordSize, const void* picture,
                                             uint32_t pictureSize, int32_t wait) {
    auto subscription = qxsim::findSubscription(listen);
    if (!subscription) return -1;
    qxsim::PictureEvent event;
    event.type = eventType;
    // Zero-filling first gives the event its full length even without a record: null with a size
    // of 16 sends 16 zero bytes.
    event.record.assign(recordSize, 0);
    if (record && recordSize > 0) std::memcpy(event.record.data(), record, recordSize);
    if (picture && pictureSize > 0) {
        const auto* bytes = static_cast<const uint8_t*>(picture);
        event.picture.assign(bytes, bytes + pictureSize);
    }
    // The event holds copies of both buffers, so the caller may release its own on return, even
    // when it doesn't wait.
    return subscription->raise({std::move(event)}, wait != 0);
}

QXNETSDK_API int32_t QXSIM_RaiseVehicleEvent(int64_t login, int32_t channel,
                                             const QXSIM_VEHICLE* vehicle, int32_t wait) {
    if (!vehicle) return -1;
    auto subscription = qxsim::subscriptionOf(login, channel);
    if (!subscription) return -1;
    // Drawn only once the subscription is found, so a failed call uses up no number.
    // nextEventNumber takes the simulator's lock, which must not be held here.
    const int32_t number =
        vehicle->eventNumber != 0 ? vehicle->eventNumber : qxsim::nextEventNumber();
    return subscription->raise({qxsim::vehicleEvent(channel, *vehicle, number)}, wait != 0);
}

QXNETSDK_API int32_t QXSIM_RaiseTwoPictureEvent(int64_t login, int32_t channel, int32_t eventNumber,
                                                int32_t pictures, int32_t largerSecond,
                                                int32_t wait) {
    // twoPictureEvents does not refuse bad counts: 3 would build two events, and -1 one event with
    // a picture.
    if (pictures < 0 || pictures > 2) return -1;
    auto subscription = qxsim::subscriptionOf(login, channel);
    if (!subscription) return -1;
    return subscription->raise(
        qxsim::twoPictureEvents(channel, eventNumber, pictures, largerSecond != 0), wait != 0);
}

QXNETSDK_API uint32_t QXSIM_MakeJpeg(uint32_t width, uint32_t height, uint8_t shade, void* out,
                                     uint32_t capacity) {
    const std::vector<uint8_t> jpeg = qxsim::makeJpeg(width, height, shade);
    // The JPEG is written whole or not at all. The result is 0 when none was made, when out is
    // null or when it exceeds the capacity.
    if (jpeg.empty() || !out || jpeg.size() > capacity) return 0;
    std::memcpy(out, jpeg.data(), jpeg.size());
    return static_cast<uint32_t>(jpeg.size());
}

QXNETSDK_API int32_t QXSIM_RaiseDeviceMessage(int64_t login, int32_t type,
                                              const QXSIM_MESSAGE* message, int32_t wait) {
    if (!message) return -1;
    // raiseMessage copies these bytes before it returns, so this local vector is enough even
    // without waiting.
    const std::vector<uint8_t> buffer = qxsim::messageBuffer(type, *message);
    return qxsim::raiseMessage(login, type, buffer.data(), static_cast<uint32_t>(buffer.size()),
                               wait != 0);
}

// A period or kinds of 0 only stops the running schedule, and still succeeds for a known device.
QXNETSDK_API QXBOOL QXSIM_SetEventSchedule(int64_t device, uint32_t periodMs, uint32_t kinds) {
    return qxsim::setEventSchedule(device, periodMs, kinds);
}

}  // extern "C"
