/*
 * Builds multipart reply bytes for tests. partOf puts a boundary line and headers before a body,
 * and streamOf joins such parts, adds a closing boundary line and can report where each part
 * begins. Pictures come from a seeded generator, so the same size and seed give the same bytes.
 */
#include "stream_bytes.h"

#include <random>

namespace keldan::test {

std::string eventText(const std::string& code, const std::string& action,
                      const std::string& channel, const std::string& utc, const std::string& index,
                      const std::string& lineEnd) {
    return "Events[0].EventBaseInfo.Code=" + code + lineEnd +
           "Events[0].EventBaseInfo.Action=" + action + lineEnd +
           "Events[0].EventBaseInfo.Index=" + index + lineEnd + "Events[0].EventBaseInfo.Name=Bin" +
           lineEnd + "Events[0].Channel=" + channel + lineEnd + "Events[0].UTC=" + utc + lineEnd;
}

std::string jpegOf(size_t size, uint32_t seed) {
    std::minstd_rand random(seed);
    std::string jpeg = "\xFF\xD8\xFF\xE0";
    // Leaves two bytes for the end marker. A stuffed pair can overshoot by one byte, which the
    // resize cuts off.
    while (jpeg.size() + 2 < size) {
        const auto byte = static_cast<char>(random() & 0xFF);
        jpeg.push_back(byte);
        if (byte == '\xFF') jpeg.push_back('\x00');  // stuffed, as in entropy-coded data
    }
    jpeg.resize(size - 2);
    // The cut can remove a stuffed zero and leave a bare 0xFF, which must not run into the end
    // marker.
    if (jpeg.back() == '\xFF') jpeg.back() = '\x01';
    return jpeg + "\xFF\xD9";
}

StreamParts sampleParts() {
    const std::string picture = jpegOf(5000, 1);
    const std::string large = jpegOf(40000, 2);
    const std::string small = jpegOf(120, 3);
    return {
        {true, eventText("TrashOverflow", "Start", "0", "1700000000", "7"), ""},
        {false, picture + std::string("\x00\x00tail", 6), picture},
        {true, "Heartbeat", ""},
        {true, eventText("TrashGarbage", "Start", "2", "1700000100", "8", "\n"), ""},
        {false, large, large},
        {true, eventText("TrashGarbagebin", "Stop", "1", "1700000200", "9"), ""},
        {false, small, small},
    };
}

std::string boundaryLine(const StreamStyle& style) {
    return style.lineDashes + style.boundary + style.lineEnd;
}

std::string partOf(bool isText, const std::string& body, const StreamStyle& style,
                   const std::vector<std::string>& extraHeaders) {
    std::string part = boundaryLine(style);
    part += std::string("Content-Type: ") + (isText ? "text/plain" : "image/jpeg") + style.lineEnd;
    for (const std::string& header : extraHeaders)
        part += header + style.lineEnd;
    if (style.lengths) part += "Content-Length: " + std::to_string(body.size()) + style.lineEnd;
    return part + style.lineEnd + body + style.lineEnd;
}

std::string streamOf(const StreamParts& parts, const StreamStyle& style,
                     std::vector<size_t>* starts) {
    std::string stream;
    for (const StreamPart& part : parts) {
        if (starts) starts->push_back(stream.size());
        stream += partOf(part.isText, part.body, style);
    }
    stream += boundaryLine(style);
    // The offsets were taken with the first boundary line present. In the default style that line
    // has 14 bytes, so each later start moves back by 14 while the first stays 0.
    if (!style.firstBoundary) stream.erase(0, boundaryLine(style).size());
    if (starts && !style.firstBoundary) {
        for (size_t i = 1; i < starts->size(); ++i)
            (*starts)[i] -= boundaryLine(style).size();
    }
    return stream;
}

}  // namespace keldan::test
