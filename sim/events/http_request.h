// HTTP/1.1 request heads as the event server reads them: a request line and header fields,
// lines ending in CR LF or in a bare LF, the head bounded in size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qxsim {

constexpr size_t kMaxRequestHead = 16 * 1024;

struct HttpRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values trimmed

    // The value of the first header of that name (compared without case), or nothing.
    std::optional<std::string> header(std::string_view name) const;
    std::string path() const { return target.substr(0, target.find('?')); }
    std::string query() const;
};

enum class HeadStatus {
    incomplete,  // more bytes needed
    complete,    // a request, and the bytes it took
    malformed,   // not HTTP, or too large: the connection is closed
};

struct HeadResult {
    HeadStatus status = HeadStatus::incomplete;
    HttpRequest request;
    size_t consumed = 0;  // bytes of the head, its empty line included
};

// Reads the request head at the start of `bytes`. Empty lines before the request line are
// skipped, as servers should tolerate.
HeadResult readRequestHead(std::string_view bytes);

}  // namespace qxsim
