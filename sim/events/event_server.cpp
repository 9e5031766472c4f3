/*
 * Accepts connections, gives each a thread, and lets other threads queue stream data, wait for
 * progress and shut everything down. One lock guards the connection list, queues, counters and
 * nonces; the condition variable tells waiters to look again, while wakers interrupt threads
 * blocked on sockets. A finished connection thread marks itself and wakes the accept thread, which
 * joins it. stop() ends the accept thread first, so the list can no longer grow when the
 * connections are closed.
 */
#include "sim/events/event_server.h"

#include <chrono>

#include "platform/thread.h"
#include "sim/events/md5.h"

namespace qxsim {

namespace {

using keldan::platform::Socket;

// Nonces a client may still answer with; older ones are forgotten.
constexpr size_t kRememberedNonces = 256;

}  // namespace

std::shared_ptr<EventServer> EventServer::start(int64_t id, EventServerOptions options) {
    Socket listener = keldan::platform::listenTcp("127.0.0.1", 0);
    if (!listener.valid()) return nullptr;
    std::shared_ptr<EventServer> server(
        new EventServer(id, std::move(options), std::move(listener)));
    if (server->port_ == 0) return nullptr;
    try {
        // The thread gets a raw pointer: a shared one would keep the server alive from within, and
        // dropping the last outside reference would never reach the destructor that stops it.
        server->acceptThread_ = keldan::platform::startThread(
            "qxsim-http", [raw = server.get()] { raw->acceptLoop(); });
    } catch (...) {
        return nullptr;
    }
    return server;
}

EventServer::EventServer(int64_t id, EventServerOptions options, Socket listener)
    : id_(id),
      options_(std::move(options)),
      opaque_(md5Hex("opaque:" + std::to_string(id))),
      listener_(std::move(listener)),
      port_(keldan::platform::localEndpointOf(listener_).port) {}

EventServer::~EventServer() {
    stop();
}

void EventServer::acceptLoop() {
    while (!stopping_.load()) {
        const auto ready = keldan::platform::waitReadable({listener_.handle()}, waker_, -1);
        if (ready.failed || stopping_.load()) break;
        if (ready.woken) {
            waker_.drain();
            reapFinished();
        }
        if (!ready.readable.empty()) accept();
    }
}

void EventServer::accept() {
    auto connection = std::make_shared<Connection>();
    connection->socket = keldan::platform::acceptConnection(listener_);
    if (!connection->socket.valid()) return;
    keldan::platform::setNoDelay(connection->socket);
    // Holding the lock across the thread start keeps a very short session from marking itself
    // finished, and lowering connectionsOpen, before the connection is listed and counted.
    std::lock_guard<std::mutex> guard(lock_);
    try {
        connection->thread = keldan::platform::startThread(
            "qxsim-http-conn", [this, connection] { serve(*connection); });
    } catch (...) {
        return;  // no thread: the connection is closed at once
    }
    connections_.push_back(std::move(connection));
    ++counters_.connectionsOpen;
    changed_.notify_all();
}

void EventServer::reapFinished() {
    std::list<std::shared_ptr<Connection>> finished;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto at = connections_.begin(); at != connections_.end();) {
            auto next = std::next(at);
            if ((*at)->finished) finished.splice(finished.end(), connections_, at);
            at = next;
        }
    }
    // The lock is free again here, so queue() and the waiters are not held up by the joins.
    for (auto& connection : finished)
        connection->thread.join();
}

void EventServer::close(Connection& connection) {
    connection.closing.store(true);
    // Shut down but not closed, as the connection's thread may still be using the socket; the flag
    // set before tells that thread why it was woken.
    connection.socket.shutdownBoth();
    connection.waker.wake();
}

int32_t EventServer::queue(std::vector<StreamPiece> pieces) {
    std::lock_guard<std::mutex> guard(lock_);
    const uint64_t sequence = ++nextSequence_;
    int32_t streams = 0;
    for (auto& connection : connections_) {
        if (!connection->streaming || connection->closing.load()) continue;
        // Each stream gets its own copy, since its thread moves the pieces out; the copies share
        // the sequence number that waitForWritten() compares.
        connection->queue.push_back(Batch{sequence, pieces});
        connection->waker.wake();
        ++streams;
    }
    return streams;
}

void EventServer::closeConnections() {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& connection : connections_)
        close(*connection);
}

void EventServer::setSilent(bool silent) {
    std::lock_guard<std::mutex> guard(lock_);
    silent_ = silent;
    for (auto& connection : connections_)
        connection->waker.wake();
}

EventServerCounters EventServer::counters() {
    std::lock_guard<std::mutex> guard(lock_);
    return counters_;
}

bool EventServer::waitUntil(const std::function<bool(const EventServerCounters&)>& done,
                            uint32_t timeoutMs) {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                             [&] { return done(counters_); });
}

bool EventServer::waitForWritten(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> guard(lock_);
    const uint64_t target = nextSequence_;
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        for (const auto& connection : connections_) {
            // With target 5, a stream writing from 4 or with 5 at the front of its queue is still
            // behind; one whose front is 6 is not. Numbers rise along the queue, so the front is
            // enough.
            const bool unwritten =
                (connection->writingFrom && *connection->writingFrom <= target) ||
                (!connection->queue.empty() && connection->queue.front().sequence <= target);
            if (unwritten) return false;
        }
        return true;
    });
}

void EventServer::stop() {
    stopping_.store(true);
    waker_.wake();
    if (acceptThread_.joinable()) acceptThread_.join();
    listener_.close();
    std::list<std::shared_ptr<Connection>> closing;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto& connection : connections_)
            close(*connection);
        closing.swap(connections_);
    }
    // Joined after the lock is released, because each session needs it to finish. A second stop(),
    // as from the destructor, finds nothing left to join.
    for (auto& connection : closing)
        connection->thread.join();
}

std::string EventServer::issueNonce() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string nonce = md5Hex(std::to_string(id_) + ":" + std::to_string(++nonceCount_) + ":" +
                               std::to_string(now));
    nonces_.insert(nonce);
    nonceOrder_.push_back(nonce);
    // The set answers lookups and the deque keeps the order of issue: the 257th nonce pushes out
    // the first.
    if (nonceOrder_.size() > kRememberedNonces) {
        nonces_.erase(nonceOrder_.front());
        nonceOrder_.pop_front();
    }
    return nonce;
}

bool EventServer::nonceIssued(const std::string& nonce) {
    return nonces_.count(nonce) != 0;
}

}  // namespace qxsim
