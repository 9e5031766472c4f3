#include "events/listen.h"

#include <string>
#include <utility>
#include <vector>

#include "events/alarm_thread.h"
#include "events/event_stream.h"
#include "events/picture_events.h"
#include "events/stream_address.h"
#include "frame/adapter_context.h"
#include "frame/device_info.h"
#include "frame/message_callback.h"
#include "frame/standard_output.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "platform/clock.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::events {

namespace {

constexpr int32_t kStateWaitMs = 1000;
constexpr int32_t kListenExFrom = 5;
constexpr int kSubscribeRetries = 10;
constexpr int64_t kRetryPauseNanos = 100'000;  // 100 microseconds

using EventStreamRegistry = frame::Registry<EventStreamConnection, frame::InsertPolicy::kKeepFirst>;

// Created on first use and never deleted, so threads still running while the process exits do not
// find a destroyed registry.
EventStreamRegistry& eventStreams() {
    static auto* const registry = new EventStreamRegistry;
    return *registry;
}

void startAlarmListening(int64_t login) {
    int32_t protocol = 0;
    uint32_t returned = 0;
    const bool known =
        traced<&QXNETSDK_QueryDevState>(login, QXNETSDK_STATE_PROTOCOL, &protocol, sizeof protocol,
                                        &returned, kStateWaitMs) != 0;
    if (!known || protocol >= kListenExFrom)
        traced<&QXNETSDK_StartListenEx>(login);
    else
        traced<&QXNETSDK_StartListen>(login);
}

int64_t subscribe(int64_t login, int32_t channel) {
    auto call = [&] {
        return traced<&QXNETSDK_RealLoadPictureEx>(login, channel, QXNETSDK_PICTURE_EVENTS_ALL, 1,
                                                   &OnPictureEvent, login, nullptr);
    };
    int64_t handle = call();
    platform::Clock& clock = platform::clock();
    for (int retry = 0; handle <= 0 && retry < kSubscribeRetries; ++retry) {
        platform::StopSignal never;
        clock.sleepUntil(never, clock.steadyNanos() + kRetryPauseNanos);
        handle = call();
        frame::printLibraryError(frame::ErrorText::kErrorIdLine);
    }
    return handle;
}

void startEventStream(int64_t login, const frame::AX_DeviceInfo& device) {
    const std::string address(frame::textOf(device.address));
    // The address becomes part of the URL: only a host and a port may be there.
    if (!isStreamAddress(address)) {
        frame::printNotice("event stream of login " + std::to_string(login) +
                           " not started: the device address is no host");
        return;
    }
    auto stream = std::make_shared<EventStreamConnection>(
        eventStreamSettings(std::string(frame::textOf(device.userName)),
                            std::string(frame::textOf(device.password)), address, login));
    // A running stream stays; the new one is stopped and dropped at once.
    if (eventStreams().insert(login, stream)) stream->start();
}

}  // namespace

ListenRegistry& listenRegistry() {
    static auto* const registry = new ListenRegistry;
    return *registry;
}

int64_t startListening(int64_t login, const uint8_t* options) {
    if (login < 0 || !options) return SDK_FAILED;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return SDK_FAILED;
    const std::shared_ptr<const frame::AX_DeviceInfo> device = context->deviceInfo(login);
    if (!device) return SDK_FAILED;

    startAlarmListening(login);
    frame::setListenSwitches(login, options[1], options[0]);

    // While the channels subscribe, the login takes events from any of its subscriptions: a
    // device may report on a new one before its handle is known here.
    const std::shared_ptr<ListenEntry> earlier = listenRegistry().find(login);
    auto subscribing = std::make_shared<ListenEntry>(earlier ? *earlier : ListenEntry{});
    subscribing->subscribing = true;
    listenRegistry().insert(login, subscribing);
    auto entry = std::make_shared<ListenEntry>();
    for (int64_t channel = 0; channel < device->channels; ++channel) {
        const int64_t handle = subscribe(login, static_cast<int32_t>(channel));
        entry->handles[handle] = std::make_shared<JQ_ALALM_LISTEN>(JQ_ALALM_LISTEN{handle});
    }
    // Then this start's subscriptions alone; those of an earlier start are stopped, not left
    // delivering.
    listenRegistry().insert(login, entry);
    if (earlier) {
        for (const auto& [handle, listen] : earlier->handles) {
            if (!entry->handles.count(handle)) traced<&QXNETSDK_StopLoadPic>(handle);
        }
        frame::waitForDeliveries(earlier.get());
    }
    frame::waitForDeliveries(subscribing.get());

    if (device->deviceType == frame::kEventStreamType) startEventStream(login, *device);
    return SDK_OK;
}

int64_t stopListening(int64_t login) {
    if (!traced<&QXNETSDK_StopListen>(login)) return SDK_E_STOP_LISTEN;
    const std::shared_ptr<ListenEntry> entry = listenRegistry().find(login);
    if (entry) {
        for (const auto& [handle, listen] : entry->handles)
            traced<&QXNETSDK_StopLoadPic>(handle);
    }
    listenRegistry().eraseAndWait(login);
    stopEventStream(login);
    if (auto worker = alarmWorker()) worker->dropPending(login);
    // Device messages already being delivered for the login are waited for too.
    if (const frame::ContextRef context = frame::acquireContext()) {
        if (auto holder = context->messages.find(login)) frame::waitForDeliveries(holder.get());
    }
    return SDK_OK;
}

void stopEventStream(int64_t login) {
    if (auto stream = eventStreams().find(login)) {
        // Removed before it is stopped, because the registry keeps the first stream of a login and
        // would turn away a new one while this one winds down. The local pointer keeps the
        // connection alive until stop returns.
        eventStreams().erase(login);
        stream->stop();
    }
}

void stopAllListening() {
    listenRegistry().clear();
    eventStreams().clear();  // each connection stops as it goes
    // Must follow the clear: a stream still registered would keep its thread running and this wait
    // would not end.
    waitForStreamThreads();
}

}  // namespace keldan::events
