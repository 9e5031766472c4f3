// The stand-in's HTTP event server: a type-20 device's web interface on a loopback socket. An
// accept thread hands each connection to a thread of its own, which reads requests, answers
// them (404, digest challenges) and, once authenticated, writes the endless multipart body of
// the event stream from the queue that the control API fills.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"
#include "sim/events/multipart_writer.h"
#include "sim/events/write_cutter.h"

namespace qxsim {

struct EventServerOptions {
    std::string userName;
    std::string password;
    std::string realm;
    MultipartFormat format;
    uint32_t heartbeatMs = 0;
    WritePlan writes;
    uint32_t pauseUs = 0;
};

// What is queued to a stream: a part, or raw bytes written as they are.
struct StreamPiece {
    bool raw = false;
    std::string contentType;
    std::string bytes;  // a part's body, or the raw bytes
};

struct EventServerCounters {
    int64_t requests = 0;
    int64_t challenges = 0;
    int64_t authFailures = 0;
    int64_t streamsAccepted = 0;
    int32_t streamsOpen = 0;
    int32_t connectionsOpen = 0;
    std::string lastTarget;
    std::string lastUserName;
    std::string lastDigestUri;
};

class EventServer {
  public:
    // A server listening on 127.0.0.1 with its accept thread running; null when the socket or
    // the thread cannot be had.
    static std::shared_ptr<EventServer> start(int64_t id, EventServerOptions options);
    ~EventServer();
    EventServer(const EventServer&) = delete;
    EventServer& operator=(const EventServer&) = delete;

    uint16_t port() const { return port_; }
    const MultipartFormat& format() const { return options_.format; }
    // Queues the pieces, in one batch, to every stream; the number of streams.
    int32_t queue(std::vector<StreamPiece> pieces);
    void closeConnections();
    void setSilent(bool silent);
    EventServerCounters counters();
    int64_t nextEventId() { return nextEventId_.fetch_add(1) + 1; }
    // Waits until the predicate over the counters holds; false when the time limit passed.
    bool waitUntil(const std::function<bool(const EventServerCounters&)>& done, uint32_t timeoutMs);
    bool waitForWritten(uint32_t timeoutMs);
    // Closes the listener and every connection and joins every thread.
    void stop();

  private:
    struct Batch {
        uint64_t sequence = 0;
        std::vector<StreamPiece> pieces;
    };

    struct Connection {
        keldan::platform::Socket socket;
        keldan::platform::Waker waker;
        std::thread thread;
        std::atomic<bool> closing{false};
        // Guarded by the server's lock.
        bool streaming = false;
        bool finished = false;
        std::deque<Batch> queue;
        std::optional<uint64_t> writingFrom;  // oldest sequence being written
    };

    class Session;  // the work of one connection's thread (event_session.cpp)

    EventServer(int64_t id, EventServerOptions options, keldan::platform::Socket listener);
    void acceptLoop();
    void accept();
    void reapFinished();
    void serve(Connection& connection);          // the connection's thread
    void close(Connection& connection);          // lock held
    std::string issueNonce();                    // lock held
    bool nonceIssued(const std::string& nonce);  // lock held

    const int64_t id_;
    const EventServerOptions options_;
    const std::string opaque_;
    keldan::platform::Socket listener_;
    uint16_t port_ = 0;
    keldan::platform::Waker waker_;
    std::thread acceptThread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> nextEventId_{0};

    std::mutex lock_;  // guards what follows and the connections' guarded fields
    std::condition_variable changed_;
    std::list<std::shared_ptr<Connection>> connections_;
    EventServerCounters counters_;
    bool silent_ = false;
    uint64_t nextSequence_ = 0;
    uint64_t nonceCount_ = 0;
    std::deque<std::string> nonceOrder_;
    std::set<std::string> nonces_;
};

// Stops every server the control API started (QXSIM_Reset).
void stopAllEventServers();

}  // namespace qxsim
