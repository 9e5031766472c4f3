/*
 * Judges a client's Digest answer and writes the challenge that asks for one. A header value is
 * first split into a map of attributes, which digestAnswerValid compares with the expected values.
 * It then recomputes the response through digestResponse from the expected password and compares
 * the two. Nothing is kept between calls, so issued nonces and their use are the caller's to
 * track.
 */
#include "sim/events/digest_auth.h"

#include <algorithm>
#include <cctype>

#include "sim/events/md5.h"

namespace qxsim {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

char lower(char c) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast to unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool isHexText(std::string_view text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// Reads attributes of the form name=token or name="quoted text", separated by commas.
class AttributeReader {
  public:
    explicit AttributeReader(std::string_view text) : text_(text) {}

    // Each round reads one name, its '=' and its value. Realm="a, b", nc=00000001 gives realm as
    // a, b and nc as 00000001. Surplus commas are skipped, and text without attributes gives an
    // empty map, not a failure.
    std::optional<std::map<std::string, std::string>> readAll() {
        std::map<std::string, std::string> attributes;
        for (;;) {
            skip();
            if (at_ == text_.size()) return attributes;
            std::string name;
            // Stopping at a comma makes a name without a value fail the '=' test below instead of
            // running into the next attribute.
            while (at_ < text_.size() && text_[at_] != '=' && text_[at_] != ',' &&
                   !isSpace(text_[at_]))
                name += lower(text_[at_++]);
            skipSpaces();
            if (name.empty() || at_ == text_.size() || text_[at_] != '=') return std::nullopt;
            ++at_;
            skipSpaces();
            auto value = readValue();
            if (!value) return std::nullopt;
            // A name that occurs twice keeps its last value.
            attributes[name] = std::move(*value);
            skipSpaces();
            // Only a comma or the end may follow a value, so a=1 b=2 is refused.
            if (at_ < text_.size() && text_[at_] != ',') return std::nullopt;
        }
    }

  private:
    void skipSpaces() {
        while (at_ < text_.size() && isSpace(text_[at_]))
            ++at_;
    }
    void skip() {
        while (at_ < text_.size() && (isSpace(text_[at_]) || text_[at_] == ','))
            ++at_;
    }

    std::optional<std::string> readValue() {
        std::string value;
        if (at_ < text_.size() && text_[at_] == '"') {
            ++at_;
            while (at_ < text_.size() && text_[at_] != '"') {
                // Skips the backslash so that the next character is taken as it is; an escaped
                // quote therefore doesn't end the value.
                if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
                value += text_[at_++];
            }
            if (at_ == text_.size()) return std::nullopt;  // no closing quote
            ++at_;
            return value;
        }
        // An unquoted value may be empty: opaque= followed by a comma gives an empty string.
        while (at_ < text_.size() && text_[at_] != ',' && !isSpace(text_[at_]))
            value += text_[at_++];
        return value;
    }

    // A view, not a copy: the header text must outlive the reader.
    std::string_view text_;
    size_t at_ = 0;
};

// A missing attribute reads as empty, so callers test for presence where the difference matters.
std::string valueOf(const std::map<std::string, std::string>& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

}  // namespace

std::optional<std::map<std::string, std::string>> parseDigestAttributes(std::string_view value) {
    while (!value.empty() && isSpace(value.front()))
        value.remove_prefix(1);
    constexpr std::string_view kScheme = "Digest";
    // The length test comes first so that the character after the scheme exists. Requiring a space
    // there refuses a longer word such as Digestive.
    if (value.size() <= kScheme.size() ||
        !sameIgnoringCase(value.substr(0, kScheme.size()), kScheme) ||
        !isSpace(value[kScheme.size()]))
        return std::nullopt;
    return AttributeReader(value.substr(kScheme.size())).readAll();
}

std::string digestResponse(const DigestAnswer& answer) {
    const std::string ha1 = md5Hex(answer.userName + ":" + answer.realm + ":" + answer.password);
    const std::string ha2 = md5Hex(answer.method + ":" + answer.uri);
    return md5Hex(ha1 + ":" + answer.nonce + ":" + answer.nc + ":" + answer.cnonce + ":" +
                  answer.qop + ":" + ha2);
}

bool digestAnswerValid(const std::map<std::string, std::string>& attributes,
                       const DigestExpectation& expected) {
    for (const char* required :
         {"username", "realm", "nonce", "uri", "response", "qop", "nc", "cnonce"}) {
        if (!attributes.count(required)) return false;
    }
    const std::string uri = valueOf(attributes, "uri");
    // Without a '?' find gives npos, and substr then takes the whole target. /a/b?x=1 gives /a/b.
    const std::string path = expected.target.substr(0, expected.target.find('?'));
    // Absent is accepted, but a named algorithm must be MD5 in any case of letters. The opaque
    // below follows the same pattern with an exact comparison.
    const bool algorithmOk =
        !attributes.count("algorithm") || sameIgnoringCase(valueOf(attributes, "algorithm"), "MD5");
    const bool opaqueOk =
        !attributes.count("opaque") || valueOf(attributes, "opaque") == expected.opaque;
    if (valueOf(attributes, "username") != expected.userName ||
        valueOf(attributes, "realm") != expected.realm || valueOf(attributes, "qop") != "auth" ||
        !isHexText(valueOf(attributes, "nc"), 8) || valueOf(attributes, "cnonce").empty() ||
        !algorithmOk || !opaqueOk || (uri != expected.target && uri != path))
        return false;
    // User, realm, password and method come from the server's side. The uri is the client's own
    // text, because the client hashed that: if it sent only the path, hashing the full target
    // would give a different response.
    const DigestAnswer answer{expected.userName,
                              expected.realm,
                              expected.password,
                              expected.method,
                              uri,
                              valueOf(attributes, "nonce"),
                              valueOf(attributes, "nc"),
                              valueOf(attributes, "cnonce"),
                              "auth"};
    // Letter case is ignored because clients may write the hexadecimal digits in capitals, while
    // digestResponse gives lower case.
    return sameIgnoringCase(valueOf(attributes, "response"), digestResponse(answer));
}

// The texts go between the quotes unescaped, so they must not contain a quote or a backslash.
std::string digestChallenge(std::string_view realm, std::string_view nonce,
                            std::string_view opaque) {
    std::string value = "Digest realm=\"";
    value += realm;
    value += "\", qop=\"auth\", nonce=\"";
    value += nonce;
    value += "\", opaque=\"";
    value += opaque;
    value += "\", algorithm=MD5";
    return value;
}

}  // namespace qxsim
