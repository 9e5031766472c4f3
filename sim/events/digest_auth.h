// Digest access authentication (MD5, qop "auth") as the event server checks it: parsing an
// Authorization header's attributes, the expected response, and the verdict on an answer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qxsim {

// The attributes of a "Digest" Authorization value, names in lower case, quotes and escapes
// removed; nothing when the value is not of the Digest scheme or its attributes do not parse.
std::optional<std::map<std::string, std::string>> parseDigestAttributes(std::string_view value);

struct DigestAnswer {
    std::string userName;
    std::string realm;
    std::string password;
    std::string method;
    std::string uri;  // the uri attribute as sent
    std::string nonce;
    std::string nc;
    std::string cnonce;
    std::string qop;
};

// MD5(HA1:nonce:nc:cnonce:qop:HA2) with HA1 = MD5(user:realm:password), HA2 = MD5(method:uri),
// in lower-case hexadecimal.
std::string digestResponse(const DigestAnswer& answer);

// What the server expects of an answer.
struct DigestExpectation {
    std::string userName;
    std::string password;
    std::string realm;
    std::string opaque;
    std::string method;
    std::string target;  // the request target, path and query
};

// True when the attributes answer the server's challenge, but for the nonce, which the caller
// checks against those it issued: the user and realm it expects, qop "auth" with an 8-digit
// hexadecimal nc and a cnonce, algorithm MD5 when named, the server's opaque when returned, a
// uri equal to the request target or to its path without the query (as clients in "IE" mode
// send), and the right response for that uri.
bool digestAnswerValid(const std::map<std::string, std::string>& attributes,
                       const DigestExpectation& expected);

// The WWW-Authenticate value of a challenge.
std::string digestChallenge(std::string_view realm, std::string_view nonce,
                            std::string_view opaque);

}  // namespace qxsim
