// Intelligent-event subscription: alarm listening, the switches of the login's message holder,
// a picture subscription per channel and, for devices of type 20, the HTTP event stream.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "frame/deliveries.h"
#include "frame/registry.h"

namespace keldan::events {

class EventStreamConnection;

// One picture subscription: the handle QXNETSDK_RealLoadPictureEx gave (0 when it failed).
struct JQ_ALALM_LISTEN {
    int64_t handle = 0;
};

// A login's subscriptions, replaced as a whole by a new SDK_StartIvaListen.
struct ListenEntry {
    std::map<int64_t, std::shared_ptr<JQ_ALALM_LISTEN>> handles;
    bool subscribing = false;  // while SDK_StartIvaListen subscribes: any subscription delivers
};

using ListenRegistry = frame::Registry<ListenEntry, frame::InsertPolicy::kReplace>;
ListenRegistry& listenRegistry();

int64_t startListening(int64_t login, const uint8_t* options);
// Serves SDK_StopListen.
int64_t stopListening(int64_t login);
// Ends the login's HTTP event stream, if it has one (at logout too).
void stopEventStream(int64_t login);
// Ends every subscription and stream the adapter knows (at cleanup).
void stopAllListening();

// Runs `deliver` while the login listens, marked so that stopping the login's listening waits
// for it; nothing when it does not listen.
template <class Deliver>
bool whileListening(int64_t login, Deliver&& deliver) {
    frame::Delivery delivery;
    if (!listenRegistry().deliver(login, delivery, [](const ListenEntry&) { return true; }))
        return false;
    deliver();
    return true;
}

// The same for one picture subscription of the login.
template <class Deliver>
bool whileSubscribed(int64_t login, int64_t listen, Deliver&& deliver) {
    frame::Delivery delivery;
    const auto subscribed =
        listenRegistry().deliver(login, delivery, [&](const ListenEntry& entry) {
            return entry.subscribing || entry.handles.count(listen) > 0;
        });
    if (!subscribed || !*subscribed) return false;
    deliver();
    return true;
}

}  // namespace keldan::events
