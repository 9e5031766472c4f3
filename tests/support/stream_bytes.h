// Bytes of an event-stream reply as devices send it: boundary lines, part headers, event texts
// and JPEG pictures, in the variants devices use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keldan::test {

struct StreamStyle {
    std::string lineEnd = "\r\n";
    bool lengths = true;        // parts carry Content-Length
    bool firstBoundary = true;  // the reply begins with a boundary line
    std::string lineDashes = "--";
    std::string boundary = "myboundary";
};

struct StreamPart {
    bool isText = true;
    std::string body;     // the part's body as sent
    std::string picture;  // for a picture part: the picture in it
};
using StreamParts = std::vector<StreamPart>;

// Event texts, heartbeats and pictures (with bytes after a picture's end in one of them).
StreamParts sampleParts();

// The event text of a device: code, action, index, channel and UTC lines.
std::string eventText(const std::string& code, const std::string& action,
                      const std::string& channel, const std::string& utc, const std::string& index,
                      const std::string& lineEnd = "\r\n");
// A JPEG of `size` bytes: start marker, stuffed entropy-like bytes, end marker.
std::string jpegOf(size_t size, uint32_t seed);

std::string boundaryLine(const StreamStyle& style);
// A boundary line, the part's headers (and `extraHeaders`), an empty line, the body, a line end.
std::string partOf(bool isText, const std::string& body, const StreamStyle& style,
                   const std::vector<std::string>& extraHeaders = {});
// The parts in order and a closing boundary line; `starts` gets where each part begins.
std::string streamOf(const StreamParts& parts, const StreamStyle& style,
                     std::vector<size_t>* starts = nullptr);

}  // namespace keldan::test
