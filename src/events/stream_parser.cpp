/*
 * Turns an HTTP event stream into host deliveries. The two OnStream functions pass the transfer's
 * data to a StreamParserState: onHeader picks up the status and the multipart boundary, and onBody
 * feeds reader_, which reports the parts through onText and onPicture. onText keeps the latest
 * event in last_, and onPicture sends each picture with that event's id and channel, so the order
 * of the parts matters.
 */
#include "events/stream_parser.h"

#include <charconv>
#include <cstring>

#include "events/event_delivery.h"
#include "events/event_text.h"
#include "frame/text.h"

namespace keldan::events {

namespace {

using frame::startsWithNoCase;

constexpr std::string_view kEventKey = "Events[0].EventBaseInfo.Code";

// The boundary parameter of a multipart Content-Type value, quotes removed.
std::string_view boundaryOf(std::string_view value) {
    // 9 is the length of "boundary="; adding it to `at` rather than subtracting it from the size
    // keeps short values from wrapping. For `multipart/mixed; boundary="abc"` the result is abc.
    for (size_t at = 0; at + 9 <= value.size(); ++at) {
        if (!startsWithNoCase(value.substr(at), "boundary=")) continue;
        std::string_view boundary = value.substr(at + 9);
        boundary = boundary.substr(0, boundary.find(';'));
        while (!boundary.empty() && (boundary.back() == ' ' || boundary.back() == '\r' ||
                                     boundary.back() == '\n' || boundary.back() == '"'))
            boundary.remove_suffix(1);
        while (!boundary.empty() && (boundary.front() == ' ' || boundary.front() == '"'))
            boundary.remove_prefix(1);
        return boundary;
    }
    return {};
}

}  // namespace

StreamParserState::StreamParserState(int64_t login, const std::atomic<bool>& stopped,
                                     MultipartLimits limits)
    : login_(login), stopped_(stopped), reader_(*this, limits) {
    // A picture that comes before any event text then goes out with an empty id and channel 0.
    std::memset(&last_, 0, sizeof last_);
}

void StreamParserState::onHeader(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // "HTTP/1.1 200 OK": a new reply begins.
        status_ = 0;
        reader_.reset();
        const size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            const std::string_view code = line.substr(space + 1, 3);
            // "HTTP/1.1 401 Unauthorized" gives 401; text that is not a number leaves the 0 set
            // above.
            std::from_chars(code.data(), code.data() + code.size(), status_);
        }
        return;
    }
    if (startsWithNoCase(line, "Content-Type:")) {
        const std::string_view boundary = boundaryOf(line.substr(13));
        if (!boundary.empty()) reader_.setBoundary(boundary);
    }
}

void StreamParserState::onBody(const uint8_t* data, size_t size) {
    if (streamed()) reader_.feed(data, size);
}

void StreamParserState::onText(std::string_view body) {
    // Text without the event key leaves last_ alone, so following pictures still belong to the
    // previous event.
    if (stopped_.load() || body.find(kEventKey) == std::string_view::npos) return;
    last_ = ParseEventText(body, login_);
}

void StreamParserState::onPicture(std::span<const uint8_t> picture) {
    if (stopped_.load()) return;
    SDK_EVENT_PICTURES pictures;
    std::memset(&pictures, 0, sizeof pictures);
    frame::copyText(pictures.eventId, last_.eventId);
    pictures.count = 1;
    // Points at the reader's bytes without copying them.
    pictures.pictures[0] = SDK_EVENT_PICTURE{last_.channel, 0, static_cast<int64_t>(picture.size()),
                                             picture.data(), 0};
    DeliverRecords(login_, nullptr, &pictures);
}

size_t OnStreamData(char* data, size_t size, size_t count, void* state) {
    static_cast<StreamParserState*>(state)->onBody(reinterpret_cast<const uint8_t*>(data),
                                                   size * count);
    // Reports all bytes as taken, including those onBody ignores.
    return size * count;
}

size_t OnStreamHeader(char* data, size_t size, size_t count, void* state) {
    static_cast<StreamParserState*>(state)->onHeader(std::string_view(data, size * count));
    return size * count;
}

}  // namespace keldan::events
