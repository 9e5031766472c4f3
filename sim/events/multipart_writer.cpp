/*
 * Builds the text pieces of a multipart event stream as strings and sends nothing itself. The same
 * MultipartFormat has to be used for the Content-Type value, the parts and the event text, so that
 * boundary and line ends agree. eventText yields a body that can be passed to multipartPart.
 */
#include "sim/events/multipart_writer.h"

namespace qxsim {

std::string multipartContentType(const MultipartFormat& format) {
    // The option changes only this declaration; boundary lines in the parts start with two dashes
    // either way.
    return "multipart/x-mixed-replace; boundary=" + std::string(format.boundaryDashes ? "--" : "") +
           format.boundary;
}

std::string multipartPart(const MultipartFormat& format, bool first, std::string_view contentType,
                          std::string_view body) {
    const std::string_view end = format.lineEnd();
    std::string part;
    part.reserve(body.size() + 128);
    if (!(first && format.omitFirstBoundary)) {
        part += "--";
        part += format.boundary;
        part += end;
    }
    part += "Content-Type: ";
    part += contentType;
    part += end;
    if (!format.omitContentLength) {
        part += "Content-Length: ";
        // Counts the body alone, not the line end that follows it.
        part += std::to_string(body.size());
        part += end;
    }
    part += end;
    part += body;
    part += end;
    return part;
}

std::string eventText(const MultipartFormat& format, const EventText& event) {
    const std::string end(format.lineEnd());
    const std::string prefix = "Events[0].";
    std::string text;
    auto line = [&](const std::string& key, const std::string& value) {
        // Values go in unescaped, so a line break inside one would start a new line.
        text += prefix + key + "=" + value + end;
    };
    line("EventBaseInfo.Code", event.code);
    line("EventBaseInfo.Action", event.action);
    line("EventBaseInfo.Index", std::to_string(event.index));
    line("EventBaseInfo.Name", event.code);
    line("Channel", std::to_string(event.channel));
    line("UTC", std::to_string(event.utc));
    line("EventID", std::to_string(event.eventId));
    line("RuleName", "WasteBinRule" + std::to_string(event.index));
    std::string_view extra = event.extra;
    // Rewrites the extra lines with the format's own line end, dropping empty ones. A last line
    // without LF is still taken: find gives npos, substr returns the rest and the loop ends.
    while (!extra.empty()) {
        const size_t feed = extra.find('\n');
        std::string_view extraLine = extra.substr(0, feed);
        if (!extraLine.empty() && extraLine.back() == '\r') extraLine.remove_suffix(1);
        if (!extraLine.empty()) {
            text += extraLine;
            text += end;
        }
        extra = feed == std::string_view::npos ? std::string_view() : extra.substr(feed + 1);
    }
    return text;
}

}  // namespace qxsim
