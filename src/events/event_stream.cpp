#include "events/event_stream.h"

#include <utility>

namespace keldan::events {

EventStreamSettings eventStreamSettings(const std::string& userName, const std::string& password,
                                        const std::string& address, int64_t login) {
    EventStreamSettings settings;
    settings.userName = userName;
    settings.password = password;
    settings.address = address;
    settings.login = login;
    settings.eventNames = {"TrashGarbagebin", "TrashGarbage", "TrashOverflow", "NoSmartMotion"};
    settings.channel = 1;
    settings.heartbeat = 60;
    return settings;
}

EventStreamConnection::EventStreamConnection(EventStreamSettings settings)
    : settings_(std::move(settings)) {}

EventStreamConnection::~EventStreamConnection() {
    stop();
}

// The transfer itself arrives with the HTTP event stream; until then a connection holds its
// settings only.
void EventStreamConnection::start() {}

void EventStreamConnection::stop() {}

}  // namespace keldan::events
