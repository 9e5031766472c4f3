// The HTTP event stream of devices of type 20: its settings and its connection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace keldan::events {

struct EventStreamSettings {
    std::string userName;
    std::string password;
    std::string address;
    int64_t login = 0;
    std::vector<std::string> eventNames;
    int32_t channel = 1;
    int32_t heartbeat = 60;
};

// One device's event stream; stopping and destroying it ends the transfer.
class EventStreamConnection {
  public:
    explicit EventStreamConnection(EventStreamSettings settings);
    ~EventStreamConnection();
    EventStreamConnection(const EventStreamConnection&) = delete;
    EventStreamConnection& operator=(const EventStreamConnection&) = delete;

    void start();
    void stop();
    const EventStreamSettings& settings() const { return settings_; }

  private:
    EventStreamSettings settings_;
};

// The settings SDK_StartIvaListen opens a device's stream with.
EventStreamSettings eventStreamSettings(const std::string& userName, const std::string& password,
                                        const std::string& address, int64_t login);

}  // namespace keldan::events
