// A device's HTTP event stream as the transfer hands it over: one or more replies (an
// authentication challenge before the stream, say), each its header lines, whole as libcurl
// gives them, and its body. Every body is read once whole and once in cuts the input chooses;
// both readings must deliver the same events and pictures.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "events/stream_parser.h"
#include "fuzz_harness.h"
#include "fuzz_input.h"

namespace {

using keldan::fuzz::FuzzInput;

struct Reply {
    std::vector<std::string> headers;
    std::vector<uint8_t> body;
};

keldan::events::MultipartLimits smallLimits() {
    keldan::events::MultipartLimits limits;  // small, so that inputs reach them
    limits.text = 1024;
    limits.picture = 4096;
    limits.headers = 256;
    return limits;
}

std::vector<std::string> read(const std::vector<Reply>& replies, const std::vector<uint8_t>& cuts) {
    const std::atomic<bool> stopped{false};
    keldan::events::StreamParserState state(keldan::fuzz::kLogin, stopped, smallLimits());
    size_t cut = 0;
    for (const Reply& reply : replies) {
        for (const std::string& line : reply.headers) {
            std::vector<char> copy(line.begin(), line.end());  // libcurl's buffer, not a text
            keldan::events::OnStreamHeader(copy.data(), 1, copy.size(), &state);
        }
        for (size_t at = 0; at < reply.body.size();) {
            const size_t piece = cuts.empty() ? reply.body.size() - at
                                              : std::min<size_t>(1 + cuts[cut++ % cuts.size()],
                                                                 reply.body.size() - at);
            std::vector<char> chunk(reply.body.begin() + static_cast<long>(at),
                                    reply.body.begin() + static_cast<long>(at + piece));
            keldan::events::OnStreamData(chunk.data(), 1, chunk.size(), &state);
            at += piece;
        }
    }
    return keldan::fuzz::takeDeliveries();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::prepare();
    FuzzInput input(data, size);
    const std::vector<uint8_t> cuts = input.bytes(input.u8() % 16);
    std::vector<Reply> replies(1 + input.u8() % 3);
    for (size_t r = 0; r < replies.size(); ++r) {
        Reply& reply = replies[r];
        const size_t lines = input.u8() % 8;
        for (size_t i = 0; i < lines; ++i) {
            const std::vector<uint8_t> line = input.bytes(input.u8());
            reply.headers.emplace_back(line.begin(), line.end());
        }
        // The last reply runs to the end of the input.
        reply.body = r + 1 == replies.size() ? input.rest() : input.bytes(input.u16() % 8192);
    }
    keldan::fuzz::keepDeliveries(true);
    const std::vector<std::string> whole = read(replies, {});
    const std::vector<std::string> cut =
        read(replies, cuts.empty() ? std::vector<uint8_t>{0} : cuts);
    keldan::fuzz::keepDeliveries(false);
    if (whole != cut) {
        // Shown when reproducing a finding: what each reading delivered.
        for (const auto* found : {&whole, &cut}) {
            std::fprintf(stderr, "%s reading:\n", found == &whole ? "whole" : "cut");
            for (const std::string& delivery : *found)
                std::fprintf(stderr, "  kind %s, %zu bytes\n", delivery.substr(0, 2).c_str(),
                             delivery.size());
        }
        std::abort();
    }
    return 0;
}
