// The HTTP event stream of devices of type 20: its settings and its connection. The connection's
// thread holds one long request to the device's web interface (libcurl, digest
// authentication), reads the multipart reply and delivers its events and pictures; when the
// transfer breaks it connects again after a pause that doubles from 1 s to 30 s, until stopped.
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
    int32_t heartbeat = 60;  // seconds; a stream silent for two of them counts as broken
};

constexpr int64_t kFirstRetryNanos = 1'000'000'000;
constexpr int64_t kLastRetryNanos = 30'000'000'000;

// One device's event stream. Stopping or destroying it ends the transfer and waits for its
// thread, except on that thread itself (a host callback that stops listening): the thread then
// ends once the callback has returned, delivering nothing more.
class EventStreamConnection {
  public:
    explicit EventStreamConnection(EventStreamSettings settings);
    ~EventStreamConnection();
    EventStreamConnection(const EventStreamConnection&) = delete;
    EventStreamConnection& operator=(const EventStreamConnection&) = delete;

    // Starts the thread; false when none could be started.
    bool start();
    void stop();
    const EventStreamSettings& settings() const;

  private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
};

// The settings SDK_StartIvaListen opens a device's stream with.
EventStreamSettings eventStreamSettings(const std::string& userName, const std::string& password,
                                        const std::string& address, int64_t login);

// Joins every stream thread that has been stopped, those stopped from their own callbacks
// included; once it returns no stream thread runs. Every connection must have been stopped.
void waitForStreamThreads();

// Stream threads started and not yet joined (for tests: 0 once SDK_CleanUp has returned).
int unjoinedStreamThreads();

// libcurl's process-wide setup, done by SDK_Init before any stream can start and undone by
// SDK_CleanUp once every stream thread has been joined. curl's global functions must not run
// while another thread uses curl: in this order none does, since every curl call of the adapter
// happens on a stream thread. curl counts its global setups, so a host that uses curl itself
// keeps its own. A stream does not start while the client is down.
bool startHttpClient();
void stopHttpClient();

}  // namespace keldan::events
