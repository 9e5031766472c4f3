/*
 * Keeps an HTTP event stream to a device open on a thread of its own and feeds what arrives to the
 * stream parser. The thread repeats transfers with growing pauses until it is stopped. The
 * connection object and its thread share one Worker, whose flag, wake signal and socket list let
 * stop() end a transfer or a pause early. A process-wide count of running threads lets cleanup
 * wait even for a thread that was detached. A connection runs once: after stop() it can't be
 * started again.
 */
#include "events/event_stream.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "events/stream_address.h"
#include "events/stream_parser.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "platform/thread.h"

namespace keldan::events {

namespace {

// Stream threads still running, so that cleanup can wait for those nobody joins.
struct ThreadCount {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
};

// Never destroyed, so a thread that ends while the process is exiting still finds the lock and the
// count.
ThreadCount& streamThreads() {
    static auto* const count = new ThreadCount;  // lives for the process
    return *count;
}

thread_local bool onStreamThread = false;

}  // namespace

// Held by shared_ptr from both the connection and the thread's lambda, so it outlives a connection
// that is destroyed within its own callback.
struct EventStreamConnection::Worker {
    explicit Worker(EventStreamSettings given) : settings(std::move(given)) {}

    void run();
    bool transfer();
    // Ends a transfer under way at once: its sockets are shut down, so libcurl's wait returns.
    void interrupt();

    static int onProgress(void* worker, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static int onSocket(void* worker, curl_socket_t socket, curlsocktype purpose);
    static int onCloseSocket(void* worker, curl_socket_t socket);

    // Constant after construction, so both sides read it without a lock.
    const EventStreamSettings settings;
    std::atomic<bool> stopped{false};
    platform::StopSignal wake;  // interrupts the pause between two transfers
    // Start and stop may come from different host threads, and a stop from the thread itself.
    std::mutex threadLock;
    std::condition_variable threadEnded;
    std::thread thread;
    // Kept apart from the thread object, which loses its id once detached or moved from. stop()
    // still has to recognise its own thread then.
    std::thread::id threadId;
    bool started = false;
    // Set under threadLock when run() has returned; stop() waits for this before it joins.
    bool finished = false;

    std::mutex socketLock;  // guards sockets against their closing by libcurl
    std::vector<curl_socket_t> sockets;
};

// After failures the pause doubles up to kLastRetryNanos: first, twice, four times the first
// value. A transfer that did stream resets it.
void EventStreamConnection::Worker::run() {
    platform::Clock& clock = platform::clock();
    int64_t pause = kFirstRetryNanos;
    while (!stopped.load()) {
        if (transfer()) pause = kFirstRetryNanos;  // it was streaming: try again soon
        if (stopped.load() || !clock.sleepUntil(wake, clock.steadyNanos() + pause)) return;
        pause = std::min(pause * 2, kLastRetryNanos);
    }
}

// Uses a fresh handle and parser state for each attempt, so nothing half parsed carries over.
// Returns whether the stream had got going, which run() uses to choose the pause.
bool EventStreamConnection::Worker::transfer() {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    StreamParserState state(settings.login, stopped);
    const std::string url = eventStreamUrl(settings);
    // Credentials go to libcurl on their own: never in the URL, never joined with ':'.
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_DIGEST_IE);
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.userName.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnStreamData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 1L);
    // libcurl leaves the progress callback off by default; 0 turns it on, and onProgress can then
    // abort the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Several transfers run on their own threads: no signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnStreamHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    // A device silent for two heartbeats is gone.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // A heartbeat of 60 gives 120 seconds. Values below 1 count as 1, because a time of 0 would
    // switch the check off.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 2L * std::max(settings.heartbeat, 1));
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &Worker::onSocket);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Worker::onCloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    if (!stopped.load()) curl_easy_perform(curl);
    // Cleanup may still close a kept connection through onCloseSocket, so it has to run while this
    // worker and the parser state exist.
    curl_easy_cleanup(curl);
    return state.streamed();
}

// Holding socketLock keeps libcurl from closing a listed socket meanwhile; its number could
// otherwise be reused and the wrong connection shut down.
void EventStreamConnection::Worker::interrupt() {
    std::lock_guard<std::mutex> guard(socketLock);
    for (const curl_socket_t socket : sockets) {
        platform::Socket borrowed(static_cast<platform::SocketHandle>(socket));
        borrowed.shutdownBoth();
        borrowed.release();  // libcurl closes it
    }
}

// A result other than 0 makes libcurl abort the transfer.
int EventStreamConnection::Worker::onProgress(void* worker, curl_off_t, curl_off_t, curl_off_t,
                                              curl_off_t) {
    return static_cast<Worker*>(worker)->stopped.load() ? 1 : 0;
}

int EventStreamConnection::Worker::onSocket(void* worker, curl_socket_t socket, curlsocktype) {
    auto& self = *static_cast<Worker*>(worker);
    std::lock_guard<std::mutex> guard(self.socketLock);
    // stop() sets the flag before interrupt() takes this lock. A new socket is thus either already
    // listed and gets shut down, or is refused here; none slips between.
    if (self.stopped.load()) return CURL_SOCKOPT_ERROR;
    self.sockets.push_back(socket);
    return CURL_SOCKOPT_OK;
}

// Removal and closing happen under one lock, so interrupt() never meets a socket that is already
// closed.
int EventStreamConnection::Worker::onCloseSocket(void* worker, curl_socket_t socket) {
    auto& self = *static_cast<Worker*>(worker);
    std::lock_guard<std::mutex> guard(self.socketLock);
    std::erase(self.sockets, socket);
    platform::Socket closed(static_cast<platform::SocketHandle>(socket));  // closes it
    return 0;
}

EventStreamConnection::EventStreamConnection(EventStreamSettings settings)
    : worker_(std::make_shared<Worker>(std::move(settings))) {}

EventStreamConnection::~EventStreamConnection() {
    stop();
}

const EventStreamSettings& EventStreamConnection::settings() const {
    return worker_->settings;
}

bool EventStreamConnection::start() {
    // Runs once per process, and its result is kept for later calls.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    // Held until threadId and started are set. A stop() from another thread, or from the new
    // thread itself, waits here and sees both.
    std::lock_guard<std::mutex> threadGuard(worker_->threadLock);
    if (initialised != CURLE_OK || worker_->started || worker_->stopped.load()) return false;
    ThreadCount& count = streamThreads();
    {
        std::lock_guard<std::mutex> guard(count.lock);
        // Counted before the thread exists, so waitForStreamThreads() can't miss one that is just
        // starting; the catch block takes it back.
        ++count.running;
    }
    try {
        worker_->thread = platform::startThread("keldan-stream", [worker = worker_]() mutable {
            onStreamThread = true;
            worker->run();
            {
                std::lock_guard<std::mutex> guard(worker->threadLock);
                worker->finished = true;
                worker->threadEnded.notify_all();
            }
            worker.reset();  // freed before the thread counts as ended
            ThreadCount& threads = streamThreads();
            std::lock_guard<std::mutex> guard(threads.lock);
            --threads.running;
            threads.ended.notify_all();
        });
    } catch (...) {
        std::lock_guard<std::mutex> guard(count.lock);
        --count.running;
        return false;
    }
    worker_->threadId = worker_->thread.get_id();
    worker_->started = true;
    return true;
}

// The flag must be set first: run() and onSocket check it, so once woken or interrupted they don't
// begin anew. Without a prior start() this only marks the connection as stopped, and a later
// start() returns false.
void EventStreamConnection::stop() {
    Worker& worker = *worker_;
    worker.stopped.store(true);
    worker.wake.request();
    worker.interrupt();
    std::unique_lock<std::mutex> guard(worker.threadLock);
    if (!worker.started) return;
    if (worker.threadId == std::this_thread::get_id()) {
        // Stopped from its own callback: it ends once that has returned.
        if (worker.thread.joinable()) worker.thread.detach();
        return;
    }
    // Waiting releases threadLock, which the thread needs to set finished. Joining with the lock
    // held would block both.
    worker.threadEnded.wait(guard, [&] { return worker.finished; });
    if (worker.thread.joinable()) {
        // Moved out under the lock, so of two concurrent stops one joins and the other finds
        // nothing joinable.
        std::thread ended = std::move(worker.thread);
        guard.unlock();
        ended.join();
    }
}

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

// Stops nothing itself: streams not yet stopped keep it waiting. Called on a stream thread with
// three running, it returns once only that thread is left.
void waitForStreamThreads() {
    ThreadCount& count = streamThreads();
    std::unique_lock<std::mutex> guard(count.lock);
    const int self = onStreamThread ? 1 : 0;  // a stream thread cannot wait for itself
    count.ended.wait(guard, [&] { return count.running <= self; });
}

}  // namespace keldan::events
