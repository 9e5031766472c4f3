/*
 * Checks device addresses and builds the event stream's request URL. isStreamAddress splits an
 * address into host and port and passes each to a small check. eventStreamUrl checks nothing and
 * inserts its settings unchanged, so the address has to be checked beforehand.
 */
#include "events/stream_address.h"

#include <algorithm>
#include <charconv>

#include "events/event_stream.h"

namespace keldan::events {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isLetterOrDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Labels of letters, digits and inner hyphens, separated by single dots (IPv4 addresses too).
bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    // The bound includes the size so that a trailing dot yields one more, empty label: "cam." is
    // refused. Without a further dot, start becomes size + 1 and the loop ends.
    while (start <= host.size()) {
        const size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        if (!std::all_of(label.begin(), label.end(),
                         [](char c) { return isLetterOrDigit(c) || c == '-'; }))
            return false;
        start = dot + 1;
    }
    return true;
}

// Tests the characters and the presence of a colon without parsing groups: "::1" passes, a zone
// suffix with '%' does not.
bool isIpv6(std::string_view inner) {
    if (inner.size() < 2 || inner.find(':') == std::string_view::npos) return false;
    return std::all_of(inner.begin(), inner.end(),
                       [](char c) { return isHexDigit(c) || c == ':' || c == '.'; });
}

bool isPort(std::string_view port) {
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit))
        return false;
    // Five digits at most, so the value cannot overflow; 65536 and 0 fail the range.
    unsigned value = 0;
    std::from_chars(port.data(), port.data() + port.size(), value);
    return value >= 1 && value <= 65535;
}

}  // namespace

bool isStreamAddress(std::string_view address) {
    std::string_view host = address;
    std::string_view port;
    bool hasPort = false;
    if (address.starts_with('[')) {
        const size_t close = address.find(']');
        // For "[::1]:80" the bracket closes at 4, the inner part is "::1" and the port "80".
        if (close == std::string_view::npos || !isIpv6(address.substr(1, close - 1))) return false;
        const std::string_view after = address.substr(close + 1);
        if (after.empty()) return true;
        if (after.front() != ':') return false;
        return isPort(after.substr(1));
    }
    if (const size_t colon = address.find(':'); colon != std::string_view::npos) {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
        // Tells "cam:", refused for its empty port, from "cam". An unbracketed "fe80::1" fails
        // because its port would be ":1".
        hasPort = true;
    }
    return isHostName(host) && (!hasPort || isPort(port));
}

std::string eventStreamUrl(const EventStreamSettings& settings) {
    std::string url =
        "http://" + settings.address + "/cgi-bin/snapManager.cgi?action=attachFileProc&channel=" +
        std::to_string(settings.channel) + "&heartbeat=" + std::to_string(settings.heartbeat) +
        "&Flags[0]=Event&Events=[";
    for (size_t i = 0; i < settings.eventNames.size(); ++i) {
        if (i > 0) url += "%2C";
        url += settings.eventNames[i];
    }
    return url + "]";
}

}  // namespace keldan::events
