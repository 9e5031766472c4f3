// The body of the event stream: parts of a multipart/x-mixed-replace reply in the layout the
// server's options ask for, and the text of a device event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qxsim {

struct MultipartFormat {
    std::string boundary;         // without the leading "--"
    bool boundaryDashes = false;  // declare "--<boundary>" in the Content-Type header
    bool omitFirstBoundary = false;
    bool omitContentLength = false;
    bool bareLineFeeds = false;

    std::string_view lineEnd() const { return bareLineFeeds ? "\n" : "\r\n"; }
};

// The value of the reply's Content-Type header.
std::string multipartContentType(const MultipartFormat& format);

// One part: its boundary line (left out when `first` and the format omits the first one),
// Content-Type, Content-Length (unless omitted), an empty line, the body and a line end.
std::string multipartPart(const MultipartFormat& format, bool first, std::string_view contentType,
                          std::string_view body);

// The fields of a device event's text part.
struct EventText {
    std::string code;
    std::string action;
    int32_t channel = 0;
    int32_t index = 0;
    int64_t utc = 0;
    int64_t eventId = 0;
    std::string extra;  // further key=value lines, separated by LF
};

// The key=value lines of an event, each ending in the format's line end.
std::string eventText(const MultipartFormat& format, const EventText& event);

}  // namespace qxsim
