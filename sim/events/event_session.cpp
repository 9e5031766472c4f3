// One connection of the event server: requests and their answers, digest authentication, and
// the event stream's body once authenticated.
#include <chrono>
#include <thread>

#include "sim/events/digest_auth.h"
#include "sim/events/event_server.h"
#include "sim/events/http_request.h"

namespace qxsim {

namespace {

constexpr std::string_view kEventPath = "/cgi-bin/snapManager.cgi";
constexpr std::string_view kEventAction = "action=attachFileProc";
constexpr size_t kMaxRequestBody = 1024 * 1024;  // bodies are read and dropped

constexpr std::string_view kBadRequest =
    "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kNotAllowed =
    "HTTP/1.1 405 Method Not Allowed\r\nAllow: GET\r\nContent-Length: 0\r\n\r\n";

// Lowers the text but not the word, so the word must be given in lower case.
bool contains(std::string_view text, std::string_view word) {
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered.find(word) != std::string::npos;
}

// HTTP/1.1 keeps the connection unless told to close; HTTP/1.0 only when asked to keep it.
bool keepsAlive(const HttpRequest& request) {
    const std::string connection = request.header("Connection").value_or("");
    if (request.version == "HTTP/1.0") return contains(connection, "keep-alive");
    return !contains(connection, "close");
}

// The declared body length; nothing for a body the server does not take.
std::optional<size_t> bodyLength(const HttpRequest& request) {
    if (request.header("Transfer-Encoding")) return std::nullopt;
    const auto length = request.header("Content-Length");
    if (!length) return 0;
    // Seven digits are enough for the limit of 1048576 and keep std::stoul from overflowing;
    // 9999999 passes here and is refused by the check below.
    if (length->empty() || length->size() > 7 ||
        length->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const size_t value = std::stoul(*length);
    if (value > kMaxRequestBody) return std::nullopt;
    return value;
}

}  // namespace

// Serves one connection on its own thread. It answers requests one after another until one ends
// the connection, or until an authenticated request turns it into a stream, after which no more
// requests are read. received_ holds what was read beyond the current request, so requests sent
// back to back are not lost. The connection's queue and stream marks are shared with queue() and
// waitForWritten() under the server's lock.
class EventServer::Session {
  public:
    Session(EventServer& server, Connection& connection)
        : server_(server), connection_(connection), cutter_(server.options_.writes) {}

    void run() {
        while (serveRequest()) {
        }
        connection_.socket.shutdownBoth();  // the peer sees the close now; the reaper closes
        std::lock_guard<std::mutex> guard(server_.lock_);
        // From here the accept thread may join this one. It otherwise sleeps until a client
        // connects, so without the wake below a finished connection would stay listed until then.
        connection_.finished = true;
        --server_.counters_.connectionsOpen;
        server_.changed_.notify_all();
        server_.waker_.wake();
    }

  private:
    enum class Read { request, closed, malformed };

    // Reads and answers one request; false when the connection is to be closed.
    bool serveRequest() {
        HttpRequest request;
        const Read read = readRequest(request);
        if (read == Read::closed) return false;
        if (read == Read::malformed) {
            send(kBadRequest);
            return false;
        }
        {
            std::lock_guard<std::mutex> guard(server_.lock_);
            ++server_.counters_.requests;
            server_.counters_.lastTarget = request.method + " " + request.target;
        }
        const auto body = bodyLength(request);
        // The body is dropped before the request is judged, so that on a kept connection the next
        // read starts at the next request's head and not in the middle of this body.
        if (!body || !skip(*body)) {
            send(kBadRequest);
            return false;
        }
        const bool keepAlive = keepsAlive(request);
        // The action must come first in the query; what follows it is not looked at. The path is
        // checked before the method, so a POST elsewhere gets 404 and a POST to the event path
        // gets 405.
        if (request.path() != kEventPath || !request.query().starts_with(kEventAction))
            return send(kNotFound) && keepAlive;
        if (request.method != "GET") return send(kNotAllowed) && keepAlive;
        const auto authorization = request.header("Authorization");
        if (!authorization) return challenge(keepAlive);
        if (!authenticated(request, *authorization)) {
            {
                std::lock_guard<std::mutex> guard(server_.lock_);
                ++server_.counters_.authFailures;
            }
            return challenge(keepAlive);
        }
        stream();
        // The stream's body has no declared length, so closing is what ends it, and the connection
        // cannot be used for another request.
        return false;
    }

    Read readRequest(HttpRequest& request) {
        for (;;) {
            HeadResult head = readRequestHead(received_);
            if (head.status == HeadStatus::malformed) return Read::malformed;
            if (head.status == HeadStatus::complete) {
                // Only the head is removed; what arrived with it, a body or the next request,
                // stays for skip() and the next call.
                received_.erase(0, head.consumed);
                request = std::move(head.request);
                return Read::request;
            }
            if (!receiveMore()) return Read::closed;
        }
    }

    // Waits for bytes from the peer and appends them; false when it closed or the connection
    // is being closed.
    bool receiveMore() {
        for (;;) {
            if (connection_.closing.load()) return false;
            const auto ready = keldan::platform::waitReadable({connection_.socket.handle()},
                                                              connection_.waker, -1);
            if (ready.failed || connection_.closing.load()) return false;
            if (ready.woken) connection_.waker.drain();
            // A wake without closing, as from setSilent(), is no reason to give up: the wait
            // starts again.
            if (ready.readable.empty()) continue;
            char bytes[4096];
            const long received = connection_.socket.receiveSome(bytes, sizeof bytes);
            if (received <= 0) return false;
            received_.append(bytes, static_cast<size_t>(received));
            return true;
        }
    }

    // Drops a request body of `length` bytes.
    bool skip(size_t length) {
        while (received_.size() < length) {
            if (!receiveMore()) return false;
        }
        received_.erase(0, length);
        return true;
    }

    bool send(std::string_view bytes) {
        return !connection_.closing.load() &&
               connection_.socket.sendAll(bytes.data(), bytes.size());
    }

    bool challenge(bool keepAlive) {
        std::string nonce;
        {
            std::lock_guard<std::mutex> guard(server_.lock_);
            nonce = server_.issueNonce();
            ++server_.counters_.challenges;
        }
        std::string reply = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: " +
                            digestChallenge(server_.options_.realm, nonce, server_.opaque_) +
                            "\r\nContent-Length: 0\r\n";
        if (!keepAlive) reply += "Connection: close\r\n";
        reply += "\r\n";
        return send(reply) && keepAlive;
    }

    bool authenticated(const HttpRequest& request, const std::string& authorization) {
        const auto attributes = parseDigestAttributes(authorization);
        const EventServerOptions& options = server_.options_;
        const DigestExpectation expected{options.userName, options.password, options.realm,
                                         server_.opaque_,  request.method,   request.target};
        std::lock_guard<std::mutex> guard(server_.lock_);
        if (!attributes) return false;
        auto user = attributes->find("username");
        // The user name and uri are recorded before the answer is judged, so the statistics show
        // those of refused answers too.
        if (user != attributes->end()) server_.counters_.lastUserName = user->second;
        auto uri = attributes->find("uri");
        if (uri != attributes->end()) server_.counters_.lastDigestUri = uri->second;
        auto nonce = attributes->find("nonce");
        // The nonce must be given, be one this server issued and still remembers, and the digest
        // must match. A client answering with a forgotten nonce fails here and gets a new
        // challenge.
        return nonce != attributes->end() && server_.nonceIssued(nonce->second) &&
               digestAnswerValid(*attributes, expected);
    }

    void stream() {
        {
            std::lock_guard<std::mutex> guard(server_.lock_);
            // Marked before the head is sent: an event raised as soon as a waiter sees the stream
            // accepted is queued to it, and cannot overtake the head because this thread writes
            // both.
            connection_.streaming = true;
            ++server_.counters_.streamsAccepted;
            ++server_.counters_.streamsOpen;
            server_.changed_.notify_all();
        }
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: " + multipartContentType(server_.options_.format) +
            "\r\nConnection: close\r\n\r\n";
        if (send(head)) writeStream();
        std::lock_guard<std::mutex> guard(server_.lock_);
        connection_.streaming = false;
        // Batches left unwritten are dropped and the mark is cleared, so waitForWritten() does not
        // wait for a stream that is gone.
        connection_.queue.clear();
        connection_.writingFrom.reset();
        --server_.counters_.streamsOpen;
        server_.changed_.notify_all();
    }

    // Writes what is queued, and heartbeats, until the peer goes or the connection is closed.
    void writeStream() {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::milliseconds(server_.options_.heartbeatMs);
        auto nextBeat = Clock::now() + period;
        for (;;) {
            // Drained before the state is read: a wake that comes later stays pending and ends the
            // wait below, whereas draining after the look could swallow the notice of a new batch.
            connection_.waker.drain();
            std::vector<StreamPiece> pieces;
            bool silent;
            {
                std::lock_guard<std::mutex> guard(server_.lock_);
                if (connection_.closing.load()) return;
                silent = server_.silent_;
                if (!silent && !connection_.queue.empty()) {
                    // The queue is emptied before the bytes are sent, so this mark keeps
                    // waitForWritten() waiting: with batches 4 to 6 taken it stays at 4 until all
                    // three are written.
                    connection_.writingFrom = connection_.queue.front().sequence;
                    for (Batch& batch : connection_.queue) {
                        for (StreamPiece& piece : batch.pieces)
                            pieces.push_back(std::move(piece));
                    }
                    connection_.queue.clear();
                }
            }
            if (!pieces.empty()) {
                // Written without the lock, so a slow client does not hold up queue() or the other
                // streams.
                const bool written = write(pieces);
                std::lock_guard<std::mutex> guard(server_.lock_);
                connection_.writingFrom.reset();
                server_.changed_.notify_all();
                if (!written) return;
                // Looks at the queue again before sleeping, since more may have come in during the
                // write.
                continue;
            }
            int timeoutMs = -1;
            if (period.count() > 0) {
                const auto now = Clock::now();
                if (silent) {
                    nextBeat = now + period;  // a silent device's heartbeat starts over
                } else if (now >= nextBeat) {
                    // Events do not move the next beat, but a beat that falls due while they are
                    // being written waits until the queue is found empty.
                    if (!write({StreamPiece{false, "text/plain", "Heartbeat"}})) return;
                    nextBeat = now + period;
                    continue;
                } else {
                    // Rounded up: with 0.4 ms left, rounding down would give 0 and spin until the
                    // beat is due, while 1 sleeps past it.
                    timeoutMs = static_cast<int>(
                        std::chrono::ceil<std::chrono::milliseconds>(nextBeat - now).count());
                }
            }
            const auto ready = keldan::platform::waitReadable({connection_.socket.handle()},
                                                              connection_.waker, timeoutMs);
            if (ready.failed) return;
            if (!ready.readable.empty()) {
                char bytes[4096];  // a client says nothing more; whatever it sends is dropped
                // Receiving nothing means the peer has closed or failed, which is noticed here
                // even when there is nothing to send.
                if (connection_.socket.receiveSome(bytes, sizeof bytes) <= 0) return;
            }
        }
    }

    // Lays out the pieces, cuts them into writes and sends them; false when the connection
    // failed or is being closed.
    bool write(const std::vector<StreamPiece>& pieces) {
        std::vector<std::string> laidOut;
        laidOut.reserve(pieces.size());
        for (const StreamPiece& piece : pieces) {
            laidOut.push_back(piece.raw ? piece.bytes
                                        : multipartPart(server_.options_.format, !bodyStarted_,
                                                        piece.contentType, piece.bytes));
            // Tells multipartPart() whether the next part is the body's first. Raw bytes count as
            // a start as well, but an empty raw piece does not.
            bodyStarted_ = bodyStarted_ || !laidOut.back().empty();
        }
        const auto pause = std::chrono::microseconds(server_.options_.pauseUs);
        for (const std::string& bytes : cutter_.cut(laidOut)) {
            // send() looks at closing each time, so a long series of paused writes stops at the
            // next one after close().
            if (!send(bytes)) return false;
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
        return true;
    }

    EventServer& server_;
    Connection& connection_;
    WriteCutter cutter_;
    std::string received_;
    bool bodyStarted_ = false;
};

void EventServer::serve(Connection& connection) {
    Session(*this, connection).run();
}

}  // namespace qxsim
