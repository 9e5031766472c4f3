// Control API of the HTTP event servers: starting and stopping them, what they send, and what
// they saw.
#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "qxsim.h"
#include "sim/events/event_server.h"
#include "sim/events/jpeg_writer.h"
#include "sim/frame/simulator.h"

namespace qxsim {

namespace {

constexpr std::string_view kDefaultRealm = "Device";
constexpr std::string_view kDefaultBoundary = "myboundary";
constexpr size_t kMaxBoundary = 60;
constexpr uint32_t kDefaultPartsPerWrite = 2;
constexpr uint32_t kDefaultMaxRandomWrite = 64;

// The servers by id. Never destroyed: a process may end with servers running.
struct Servers {
    std::mutex lock;
    std::map<int64_t, std::shared_ptr<EventServer>> byId;
};

Servers& servers() {
    static Servers* const instance = new Servers;
    return *instance;
}

// The caller gets its own reference and the map's lock is released on return, so a long wait on
// one server holds up no other lookup, and a server stopped meanwhile lives until that call is
// done.
std::shared_ptr<EventServer> findServer(int64_t id) {
    Servers& all = servers();
    std::lock_guard<std::mutex> guard(all.lock);
    auto found = all.byId.find(id);
    return found == all.byId.end() ? nullptr : found->second;
}

template <size_t N>
std::string textOf(const char (&field)[N]) {
    // A field filled to its last byte has no terminator: four letters in a char[4] come back as
    // four, where a plain string copy would read past the field.
    return std::string(field, strnlen(field, N));
}

template <size_t N>
void copyText(char (&field)[N], const std::string& text) {
    // Longer text is cut to leave room for the terminator: ten characters into a char[8] keep the
    // first seven.
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

bool quotable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xE9 would be negative and count as a control
        // character; the cast lets it pass.
        const auto byte = static_cast<unsigned char>(c);
        return c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

// The characters a multipart boundary may have (no space: it could end the boundary).
bool validBoundary(std::string_view text) {
    constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'()+_,-./:=?";
    return !text.empty() && text.size() <= kMaxBoundary &&
           text.find_first_not_of(kAllowed) == std::string_view::npos;
}

// Turns the caller's struct into server options, or nothing when a value is not acceptable. An
// empty realm or boundary and zero write sizes take the defaults; a zero heartbeat stays zero,
// which the session takes as none.
std::optional<EventServerOptions> optionsOf(const QXSIM_EVENT_SERVER& given) {
    EventServerOptions options;
    options.userName = textOf(given.userName);
    options.password = textOf(given.password);
    options.realm = textOf(given.realm);
    if (options.realm.empty()) options.realm = kDefaultRealm;
    options.format.boundary = textOf(given.boundary);
    if (options.format.boundary.empty()) options.format.boundary = kDefaultBoundary;
    // Checked after the defaults are filled in, so an empty boundary is not refused by
    // validBoundary(), which wants at least one character.
    if (!quotable(options.realm) || !validBoundary(options.format.boundary)) return std::nullopt;
    options.format.boundaryDashes = (given.flags & QXSIM_HTTP_BOUNDARY_DASHES) != 0;
    options.format.omitFirstBoundary = (given.flags & QXSIM_HTTP_NO_FIRST_BOUNDARY) != 0;
    options.format.omitContentLength = (given.flags & QXSIM_HTTP_NO_CONTENT_LENGTH) != 0;
    options.format.bareLineFeeds = (given.flags & QXSIM_HTTP_BARE_LF) != 0;
    options.heartbeatMs = given.heartbeatMs;
    if (given.writeMode < QXSIM_WRITE_PER_PART || given.writeMode > QXSIM_WRITE_RANDOM ||
        given.pauseUs > QXSIM_MAX_WRITE_PAUSE_US)
        return std::nullopt;
    options.writes.mode = static_cast<WriteMode>(given.writeMode);
    options.writes.partsPerWrite =
        given.partsPerWrite ? given.partsPerWrite : kDefaultPartsPerWrite;
    options.writes.maxRandomWrite =
        given.maxRandomWrite ? given.maxRandomWrite : kDefaultMaxRandomWrite;
    options.writes.seed = given.seed;
    options.pauseUs = given.pauseUs;
    return options;
}

// Custom text is passed on even when empty; an unknown action gives nothing, which makes the whole
// event invalid.
std::optional<std::string> actionOf(const QXSIM_STREAM_EVENT& event) {
    switch (event.action) {
        case QXSIM_ACTION_START:
            return "Start";
        case QXSIM_ACTION_STOP:
            return "Stop";
        case QXSIM_ACTION_TEXT:
            return textOf(event.actionText);
        default:
            return std::nullopt;
    }
}

// The parts of a device event; nothing when the event is invalid.
std::optional<std::vector<StreamPiece>> eventPieces(EventServer& server,
                                                    const QXSIM_STREAM_EVENT& event,
                                                    const MultipartFormat& format) {
    const auto action = actionOf(event);
    if (!action) return std::nullopt;
    EventText text;
    text.code = textOf(event.code);
    text.action = *action;
    text.channel = event.channel;
    text.index = event.index;
    text.utc = event.utc;
    text.extra = event.extra ? event.extra : "";
    std::vector<StreamPiece> pieces;
    // A picture needs both sides: with a width of 640 and a height of 0 the event is text only,
    // and its trailer is not looked at.
    if (event.pictureWidth != 0 && event.pictureHeight != 0) {
        std::vector<uint8_t> jpeg =
            makeJpeg(event.pictureWidth, event.pictureHeight, event.pictureShade);
        if (jpeg.empty()) return std::nullopt;
        if (event.trailerSize > 0) {
            if (!event.trailer) return std::nullopt;
            const auto* trailer = static_cast<const uint8_t*>(event.trailer);
            // The trailer goes behind the finished JPEG but inside the same part, so it belongs to
            // the image body.
            jpeg.insert(jpeg.end(), trailer, trailer + event.trailerSize);
        }
        pieces.push_back(StreamPiece{false, "image/jpeg", std::string(jpeg.begin(), jpeg.end())});
    }
    // The id is taken after the last check, so a refused event leaves no gap in the numbering. The
    // text part then goes in front of the picture.
    text.eventId = server.nextEventId();
    pieces.insert(pieces.begin(), StreamPiece{false, "text/plain", eventText(format, text)});
    return pieces;
}

}  // namespace

void stopAllEventServers() {
    std::map<int64_t, std::shared_ptr<EventServer>> stopping;
    {
        Servers& all = servers();
        std::lock_guard<std::mutex> guard(all.lock);
        // Taken out under the lock and stopped outside it: stop() joins threads, and other control
        // calls need not wait for that. From here on findServer() no longer finds these servers.
        stopping.swap(all.byId);
    }
    for (auto& [id, server] : stopping)
        server->stop();
}

}  // namespace qxsim

using qxsim::findServer;

extern "C" {

// Returns the new server's id, or 0 for null or invalid options or when the server cannot be
// started.
QXNETSDK_API int64_t QXSIM_StartEventServer(const QXSIM_EVENT_SERVER* options) {
    if (!options) return 0;
    auto parsed = qxsim::optionsOf(*options);
    if (!parsed) return 0;
    const int64_t id = qxsim::newHandle();
    auto server = qxsim::EventServer::start(id, std::move(*parsed));
    if (!server) return 0;
    qxsim::Servers& all = qxsim::servers();
    std::lock_guard<std::mutex> guard(all.lock);
    all.byId[id] = std::move(server);
    return id;
}

QXNETSDK_API uint16_t QXSIM_EventServerPort(int64_t server) {
    auto found = findServer(server);
    return found ? found->port() : 0;
}

QXNETSDK_API QXBOOL QXSIM_StopEventServer(int64_t server) {
    std::shared_ptr<qxsim::EventServer> stopping;
    {
        qxsim::Servers& all = qxsim::servers();
        std::lock_guard<std::mutex> guard(all.lock);
        auto found = all.byId.find(server);
        if (found == all.byId.end()) return 0;
        stopping = std::move(found->second);
        // Erased before it is stopped, so a second stop of the same id gets 0 at once. A thread
        // waiting in another call keeps the object alive through its own reference.
        all.byId.erase(found);
    }
    stopping->stop();
    return 1;
}

// Returns the number of streams the event was queued to, 0 when there is none, and -1 for an
// unknown server or an invalid event. Queued does not mean written;
// QXSIM_EventServerWaitForWritten waits for that.
QXNETSDK_API int32_t QXSIM_EventServerRaise(int64_t server, const QXSIM_STREAM_EVENT* event) {
    auto found = findServer(server);
    if (!found || !event) return -1;
    auto pieces = qxsim::eventPieces(*found, *event, found->format());
    if (!pieces) return -1;
    return found->queue(std::move(*pieces));
}

QXNETSDK_API int32_t QXSIM_EventServerSendRaw(int64_t server, const void* bytes, uint32_t size) {
    auto found = findServer(server);
    if (!found || (!bytes && size > 0)) return -1;
    const char* text = static_cast<const char*>(bytes);
    // Goes out as a single raw piece, so no boundary or part header is added. A null pointer is
    // accepted with size 0.
    return found->queue({qxsim::StreamPiece{true, "", std::string(text, text + size)}});
}

QXNETSDK_API QXBOOL QXSIM_EventServerCloseConnections(int64_t server) {
    auto found = findServer(server);
    if (!found) return 0;
    found->closeConnections();
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_EventServerSetSilent(int64_t server, int32_t silent) {
    auto found = findServer(server);
    if (!found) return 0;
    // Silence holds events back rather than dropping them: they stay queued and go out once it
    // ends.
    found->setSilent(silent != 0);
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_EventServerStats(int64_t server, QXSIM_EVENT_SERVER_STATS* stats) {
    auto found = findServer(server);
    if (!found || !stats) return 0;
    const qxsim::EventServerCounters counters = found->counters();
    std::memset(stats, 0, sizeof *stats);
    stats->requests = counters.requests;
    stats->challenges = counters.challenges;
    stats->authFailures = counters.authFailures;
    stats->streamsAccepted = counters.streamsAccepted;
    stats->streamsOpen = counters.streamsOpen;
    stats->connectionsOpen = counters.connectionsOpen;
    qxsim::copyText(stats->lastTarget, counters.lastTarget);
    qxsim::copyText(stats->lastUserName, counters.lastUserName);
    qxsim::copyText(stats->lastDigestUri, counters.lastDigestUri);
    return 1;
}

QXNETSDK_API QXBOOL QXSIM_EventServerWaitForStreams(int64_t server, int32_t accepted,
                                                    uint32_t timeoutMs) {
    auto found = findServer(server);
    return found && found->waitUntil(
                        [&](const qxsim::EventServerCounters& counters) {
                            // Counts the streams since the server started, closed ones too: after
                            // one reconnect, 2 is met though a single stream is open.
                            return counters.streamsAccepted >= accepted;
                        },
                        timeoutMs);
}

QXNETSDK_API QXBOOL QXSIM_EventServerWaitForOpen(int64_t server, int32_t open, uint32_t timeoutMs) {
    auto found = findServer(server);
    return found && found->waitUntil(
                        [&](const qxsim::EventServerCounters& counters) {
                            // Waits for the number to fall: 0 waits until every stream has ended,
                            // and 1 is met at once when one or none is open.
                            return counters.streamsOpen <= open;
                        },
                        timeoutMs);
}

QXNETSDK_API QXBOOL QXSIM_EventServerWaitForWritten(int64_t server, uint32_t timeoutMs) {
    auto found = findServer(server);
    // Covers what was queued before the call; later events do not prolong it. While the server is
    // silent, events still queued to a stream make it run into the time limit.
    return found && found->waitForWritten(timeoutMs);
}

}  // extern "C"
