/*
 * Parses the head of an HTTP request from a buffer that may hold only part of it. readRequestHead
 * cuts the buffer into lines, gives the first non-empty one to parseRequestLine and splits the
 * later ones into header fields until an empty line ends the head. No state is kept between calls:
 * after an incomplete result the whole buffer has to be passed again with the new bytes added. The
 * result's request is meaningful only when the status is complete, since fields are filled in as
 * lines are read.
 */
#include "sim/events/http_request.h"

#include <algorithm>
#include <cctype>

namespace qxsim {

namespace {

char lower(char c) {
    // The cast keeps bytes from 0x80 up non-negative; std::tolower is undefined for negative
    // values other than EOF.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool isTokenChar(char c) {
    constexpr std::string_view kSpecials = "!#$%&'*+-.^_`|~";
    return std::isalnum(static_cast<unsigned char>(c)) ||
           kSpecials.find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

bool isVisibleText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, while a CR left inside the line is refused like other control
        // characters.
        return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
    });
}

// "METHOD SP target SP HTTP/1.x"
bool parseRequestLine(std::string_view line, HttpRequest& request) {
    const size_t first = line.find(' ');
    if (first == std::string_view::npos) return false;
    const size_t second = line.find(' ', first + 1);
    // Exactly two spaces are accepted, so "GET  / HTTP/1.1" with a doubled space fails.
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
        return false;
    request.method = line.substr(0, first);
    request.target = line.substr(first + 1, second - first - 1);
    request.version = line.substr(second + 1);
    const bool targetOk = !request.target.empty() && request.target.front() == '/' &&
                          std::none_of(request.target.begin(), request.target.end(), [](char c) {
                              const auto byte = static_cast<unsigned char>(c);
                              return byte <= 0x20 || byte >= 0x7F;
                          });
    return isToken(request.method) && targetOk &&
           (request.version == "HTTP/1.1" || request.version == "HTTP/1.0");
}

}  // namespace

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

std::string HttpRequest::query() const {
    const size_t mark = target.find('?');
    // Splits at the first question mark: "/a?x=1?y" gives "x=1?y". No mark and a mark at the very
    // end both give an empty string.
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

HeadResult readRequestHead(std::string_view bytes) {
    HeadResult result;
    size_t at = 0;
    bool sawRequestLine = false;
    for (;;) {
        const size_t end = bytes.find('\n', at);
        // The line feed that ends a line must lie within the first 16384 bytes. Without one the
        // head is incomplete while the buffer is shorter than that, and malformed from then on.
        if (end == std::string_view::npos || end >= kMaxRequestHead) {
            if (bytes.size() >= kMaxRequestHead) result.status = HeadStatus::malformed;
            return result;
        }
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        if (!isVisibleText(line)) {
            result.status = HeadStatus::malformed;
            return result;
        }
        if (!sawRequestLine) {
            // Skipped lines still count towards the size limit and towards consumed.
            if (line.empty()) continue;
            if (!parseRequestLine(line, result.request)) {
                result.status = HeadStatus::malformed;
                return result;
            }
            sawRequestLine = true;
            continue;
        }
        if (line.empty()) {
            result.status = HeadStatus::complete;
            // Just past the empty line's feed, which is where a body or the next request would
            // start.
            result.consumed = at;
            return result;
        }
        const size_t colon = line.find(':');
        // A space is no token character, so this also refuses a folded continuation line and a
        // space before the colon.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
            result.status = HeadStatus::malformed;
            return result;
        }
        // Only the first colon splits: "Host: a:80" keeps "a:80". Repeated names stay as separate
        // entries in the order received.
        result.request.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
    }
}

}  // namespace qxsim
