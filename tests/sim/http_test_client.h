// A raw HTTP client for the event server's tests: plain socket writes and reads, reply heads
// parsed, digest answers computed the way RFC 2617 gives them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/socket.h"

namespace keldan::test {

struct HttpReply {
    int status = 0;
    std::string statusLine;
    std::map<std::string, std::string> headers;  // names in lower case

    // The value of a header (name in lower case), "" when there is none.
    std::string header(const std::string& name) const {
        auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

class HttpTestClient {
  public:
    explicit HttpTestClient(uint16_t port);
    bool connected() const { return socket_.valid(); }
    bool send(std::string_view bytes) const;
    // The next reply head; nothing when the connection closed first (or the limit passed).
    std::optional<HttpReply> readReply();
    // Exactly `count` more bytes; fewer when the connection closed first.
    std::string readBytes(size_t count);
    // Everything up to and including the first `marker`; empty when it never came.
    std::string readThrough(std::string_view marker);
    // Reads until the peer closes; true when it did within the limit.
    bool readUntilClosed();
    void close() { socket_.close(); }

  private:
    bool fill();  // false when the peer closed or the limit passed

    platform::Socket socket_;
    platform::Waker waker_;
    std::string buffer_;
};

// A request for the event stream with the given target and extra header lines (each ending
// in CR LF).
std::string eventRequest(std::string_view target, std::string_view headers = "");

struct DigestChallengeFields {
    std::string realm;
    std::string nonce;
    std::string opaque;
    std::string qop;
    std::string algorithm;
};

std::optional<DigestChallengeFields> parseChallenge(const std::string& wwwAuthenticate);

// The attributes of a digest answer, response computed from the others and the password.
struct DigestAnswerFields {
    std::map<std::string, std::string> attributes;  // username, realm, nonce, uri, qop, nc, ...
    std::string password;
    std::string method = "GET";

    void computeResponse();
    std::string header() const;  // "Authorization: Digest ...\r\n"
};

DigestAnswerFields answerFor(const DigestChallengeFields& challenge, const std::string& user,
                             const std::string& password, const std::string& uri);

}  // namespace keldan::test
