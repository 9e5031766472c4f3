// Arbitrary bytes as an event-stream reply, read whole and read in arbitrary cuts: both readings
// must find the same parts, and every picture must run from a JPEG start to a JPEG end.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "events/multipart_reader.h"

namespace {

keldan::events::MultipartLimits smallLimits() {
    keldan::events::MultipartLimits limits;  // small, so that inputs reach them
    limits.text = 512;
    limits.picture = 4096;
    limits.headers = 256;
    return limits;
}

class Found final : public keldan::events::MultipartReader::Sink {
  public:
    void onText(std::string_view body) override {
        if (body.size() > smallLimits().text) std::abort();
        items.push_back("T" + std::string(body));
    }
    void onPicture(std::span<const uint8_t> picture) override {
        if (picture.size() < 4 || picture.size() > smallLimits().picture || picture[0] != 0xFF ||
            picture[1] != 0xD8 || picture[picture.size() - 2] != 0xFF ||
            picture[picture.size() - 1] != 0xD9)
            std::abort();
        items.push_back("P" + std::string(picture.begin(), picture.end()));
    }
    std::vector<std::string> items;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte says how many cut sizes follow, the first of the rest declares a boundary.
    const size_t cutCount = data[0] % 16;
    if (size < 2 + cutCount) return 0;
    const uint8_t* cuts = data + 1;
    const bool declared = data[1 + cutCount] & 1;
    const uint8_t* stream = data + 2 + cutCount;
    const size_t length = size - 2 - cutCount;

    Found whole;
    keldan::events::MultipartReader wholeReader(whole, smallLimits());
    Found pieces;
    keldan::events::MultipartReader piecesReader(pieces, smallLimits());
    if (declared) {
        wholeReader.setBoundary("--b");
        piecesReader.setBoundary("b");
    }
    wholeReader.feed(stream, length);
    size_t at = 0;
    for (size_t i = 0; at < length; ++i) {
        const size_t cut = cutCount ? 1 + cuts[i % cutCount] : 1;
        const size_t piece = std::min(cut, length - at);
        piecesReader.feed(stream + at, piece);
        at += piece;
    }
    if (whole.items != pieces.items) {
        // Shown when reproducing a finding: what each reading found.
        for (const auto* found : {&whole, &pieces}) {
            std::fprintf(stderr, "%s reading:\n", found == &whole ? "whole" : "cut");
            for (const std::string& item : found->items)
                std::fprintf(stderr, "  %c %zu bytes\n", item[0], item.size() - 1);
        }
        std::abort();
    }
    return 0;
}
