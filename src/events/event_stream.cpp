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

// Stream threads that nobody has joined yet. A stop on another thread joins the thread of its
// connection; a stop from the thread's own callback cannot, so it leaves the thread here and
// cleanup joins it. Counting alone would not do: a thread that has lowered a count still runs
// (thread-exit handlers of the libraries it used among them), and SDK_CleanUp must not return
// while any thread of the adapter runs, since the host may unload the adapter next.
struct StreamThreads {
    std::mutex lock;
    std::condition_variable changed;
    int unjoined = 0;                  // started and not yet joined by anyone
    std::vector<std::thread> orphans;  // of those, the ones stopped from their own callbacks
};

StreamThreads& streamThreads() {
    static auto* const threads = new StreamThreads;  // lives for the process
    return *threads;
}

void countJoined(int threads) {
    StreamThreads& all = streamThreads();
    std::lock_guard<std::mutex> guard(all.lock);
    all.unjoined -= threads;
    all.changed.notify_all();
}

thread_local bool onStreamThread = false;

// libcurl's global state: set up by SDK_Init, taken down by SDK_CleanUp (httpClientStart/Stop).
std::atomic<bool> httpClientReady{false};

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
    std::lock_guard<std::mutex> threadGuard(worker_->threadLock);
    if (!httpClientReady.load() || worker_->started || worker_->stopped.load()) return false;
    StreamThreads& threads = streamThreads();
    {
        std::lock_guard<std::mutex> guard(threads.lock);
        ++threads.unjoined;
    }
    try {
        worker_->thread = platform::startThread("keldan-stream", [worker = worker_]() mutable {
            onStreamThread = true;
            worker->run();
            std::lock_guard<std::mutex> guard(worker->threadLock);
            worker->finished = true;
            worker->threadEnded.notify_all();
        });
    } catch (...) {
        countJoined(1);
        return false;
    }
    worker_->threadId = worker_->thread.get_id();
    worker_->started = true;
    return true;
}

void EventStreamConnection::stop() {
    Worker& worker = *worker_;
    worker.stopped.store(true);
    worker.wake.request();
    worker.interrupt();
    std::unique_lock<std::mutex> guard(worker.threadLock);
    if (!worker.started) return;
    if (worker.threadId == std::this_thread::get_id()) {
        // Stopped from its own callback: it ends once that has returned, and cleanup joins it.
        if (!worker.thread.joinable()) return;
        StreamThreads& threads = streamThreads();
        std::lock_guard<std::mutex> orphanGuard(threads.lock);
        threads.orphans.push_back(std::move(worker.thread));
        threads.changed.notify_all();
        return;
    }
    if (worker.thread.joinable()) {
        std::thread ended = std::move(worker.thread);
        guard.unlock();
        ended.join();
        countJoined(1);
        return;
    }
    // Another stop joins it, or its own callback stopped it: wait until it delivers no more.
    worker.threadEnded.wait(guard, [&] { return worker.finished; });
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

void waitForStreamThreads() {
    // A stream thread cannot join itself; SDK_CleanUp refuses to run inside a host callback,
    // so this does not happen there.
    if (onStreamThread) return;
    StreamThreads& threads = streamThreads();
    std::unique_lock<std::mutex> guard(threads.lock);
    for (;;) {
        // Threads not yet handed over are either being joined by their stop or about to be
        // handed over by a stop from their own callback.
        threads.changed.wait(
            guard, [&] { return threads.unjoined == static_cast<int>(threads.orphans.size()); });
        if (threads.orphans.empty()) return;
        std::vector<std::thread> orphans = std::move(threads.orphans);
        threads.orphans.clear();
        guard.unlock();
        for (std::thread& orphan : orphans)
            orphan.join();
        guard.lock();
        threads.unjoined -= static_cast<int>(orphans.size());
    }
}

int unjoinedStreamThreads() {
    StreamThreads& threads = streamThreads();
    std::lock_guard<std::mutex> guard(threads.lock);
    return threads.unjoined;
}

bool startHttpClient() {
    if (httpClientReady.load()) return true;  // a second SDK_Init while running
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    httpClientReady.store(true);
    return true;
}

void stopHttpClient() {
    if (!httpClientReady.exchange(false)) return;
    curl_global_cleanup();
}

}  // namespace keldan::events
