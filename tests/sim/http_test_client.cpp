#include "http_test_client.h"

#include <cctype>
#include <regex>

#include "sim/events/md5.h"

namespace keldan::test {

namespace {

constexpr int kLimitMs = 30000;  // only ends a failing test

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold.
std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

HttpTestClient::HttpTestClient(uint16_t port) : socket_(platform::connectTcp("127.0.0.1", port)) {}

bool HttpTestClient::send(std::string_view bytes) const {
    return socket_.sendAll(bytes.data(), bytes.size());
}

// Waits for one chunk and appends it to the buffer. The limit applies to each wait, so a peer that
// keeps sending small pieces can hold a reader for longer in total.
bool HttpTestClient::fill() {
    if (!socket_.valid()) return false;
    const auto ready = platform::waitReadable({socket_.handle()}, waker_, kLimitMs);
    if (ready.failed || ready.readable.empty()) return false;
    char bytes[65536];
    const long received = socket_.receiveSome(bytes, sizeof bytes);
    if (received <= 0) return false;
    buffer_.append(bytes, static_cast<size_t>(received));
    return true;
}

std::optional<HttpReply> HttpTestClient::readReply() {
    size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (!fill()) return std::nullopt;
    }
    // Keeps the CR LF of the last header line, so every line in the loop below has an end to find;
    // the erase then drops the blank line too and leaves the body in the buffer.
    const std::string head = buffer_.substr(0, end + 2);
    buffer_.erase(0, end + 4);
    HttpReply reply;
    size_t at = head.find("\r\n");
    reply.statusLine = head.substr(0, at);
    // In "HTTP/1.1 200 OK" the code is the three characters from index 9, hence the minimum length
    // of 12; a shorter line leaves the status at 0.
    if (reply.statusLine.size() >= 12) reply.status = std::stoi(reply.statusLine.substr(9, 3));
    for (at += 2; at < head.size();) {
        const size_t lineEnd = head.find("\r\n", at);
        const std::string line = head.substr(at, lineEnd - at);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            size_t value = colon + 1;
            while (value < line.size() && line[value] == ' ')
                ++value;
            // Names are lowered so that lookups need not care how the server writes them. A
            // repeated header keeps its last value, and a line without a colon is skipped.
            reply.headers[lowered(line.substr(0, colon))] = line.substr(value);
        }
        at = lineEnd + 2;
    }
    return reply;
}

std::string HttpTestClient::readBytes(size_t count) {
    while (buffer_.size() < count) {
        if (!fill()) break;
    }
    // After an early close this takes whatever has arrived, and the erase uses the actual length
    // for that reason.
    const std::string bytes = buffer_.substr(0, count);
    buffer_.erase(0, bytes.size());
    return bytes;
}

std::string HttpTestClient::readThrough(std::string_view marker) {
    size_t found;
    // Searches the whole buffer again after each chunk, so a marker split across two reads is
    // still found. On failure the bytes read so far stay in the buffer.
    while ((found = buffer_.find(marker)) == std::string::npos) {
        if (!fill()) return std::string();
    }
    const std::string bytes = buffer_.substr(0, found + marker.size());
    buffer_.erase(0, bytes.size());
    return bytes;
}

// Receives by itself because fill gives false both for a close and for a timeout, and these must
// be told apart here. Data that arrives before the close is kept in the buffer.
bool HttpTestClient::readUntilClosed() {
    for (;;) {
        if (!socket_.valid()) return false;
        const auto ready = platform::waitReadable({socket_.handle()}, waker_, kLimitMs);
        if (ready.failed || ready.readable.empty()) return false;
        char bytes[65536];
        const long received = socket_.receiveSome(bytes, sizeof bytes);
        if (received <= 0) return true;
        buffer_.append(bytes, static_cast<size_t>(received));
    }
}

// The extra headers must end in CR LF themselves, as the blank line that closes the request is
// added straight after them.
std::string eventRequest(std::string_view target, std::string_view headers) {
    std::string request = "GET ";
    request += target;
    request += " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    request += headers;
    request += "\r\n";
    return request;
}

// Gives nothing for a scheme other than Digest, while a missing attribute becomes an empty string.
// The algorithm has its own pattern because it is matched as a bare token without quotes.
std::optional<DigestChallengeFields> parseChallenge(const std::string& value) {
    if (value.rfind("Digest ", 0) != 0) return std::nullopt;
    auto quoted = [&](const char* name) {
        std::smatch match;
        const std::regex pattern(std::string(name) + "=\"([^\"]*)\"");
        return std::regex_search(value, match, pattern) ? match[1].str() : std::string();
    };
    std::smatch algorithm;
    std::regex_search(value, algorithm, std::regex("algorithm=([A-Za-z0-9-]+)"));
    return DigestChallengeFields{quoted("realm"), quoted("nonce"), quoted("opaque"), quoted("qop"),
                                 algorithm.size() > 1 ? algorithm[1].str() : std::string()};
}

// Works from the attributes as they stand, so a test can alter one and either call this again for
// a matching response or leave the old response for a mismatch. Missing attributes count as empty.
// The password goes into the hash but is not an attribute, so header does not send it.
void DigestAnswerFields::computeResponse() {
    auto value = [&](const char* name) {
        auto found = attributes.find(name);
        return found == attributes.end() ? std::string() : found->second;
    };
    const std::string ha1 =
        qxsim::md5Hex(value("username") + ":" + value("realm") + ":" + password);
    const std::string ha2 = qxsim::md5Hex(method + ":" + value("uri"));
    attributes["response"] = qxsim::md5Hex(ha1 + ":" + value("nonce") + ":" + value("nc") + ":" +
                                           value("cnonce") + ":" + value("qop") + ":" + ha2);
}

// The map yields the attributes in alphabetical order. The result ends in CR LF, ready to be
// passed to eventRequest.
std::string DigestAnswerFields::header() const {
    std::string text = "Authorization: Digest ";
    bool first = true;
    for (const auto& [name, value] : attributes) {
        if (!first) text += ", ";
        first = false;
        // nc, qop and algorithm go as tokens, as clients send them
        if (name == "nc" || name == "qop" || name == "algorithm")
            text += name + "=" + value;
        else
            text += name + "=\"" + value + "\"";
    }
    return text + "\r\n";
}

// Uses qop auth and MD5 whatever the challenge offered, and a fixed cnonce, so the same nonce
// gives the same response. The nc value suits a nonce's first use; for another count, change the
// attribute and compute the response again.
DigestAnswerFields answerFor(const DigestChallengeFields& challenge, const std::string& user,
                             const std::string& password, const std::string& uri) {
    DigestAnswerFields answer;
    answer.attributes = {{"username", user},
                         {"realm", challenge.realm},
                         {"nonce", challenge.nonce},
                         {"uri", uri},
                         {"qop", "auth"},
                         {"nc", "00000001"},
                         {"cnonce", "0a4f113b"},
                         {"opaque", challenge.opaque},
                         {"algorithm", "MD5"}};
    answer.password = password;
    answer.computeResponse();
    return answer;
}

}  // namespace keldan::test
