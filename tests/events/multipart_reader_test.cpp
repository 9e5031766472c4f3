// The multipart reader of the event stream: what it finds in a reply, whatever the cuts between
// the chunks, and what it drops.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "events/multipart_reader.h"
#include "manual_clock.h"
#include "stream_bytes.h"

namespace keldan::test {
namespace {

using events::MultipartLimits;
using events::MultipartReader;

// What the reader found, in order: "T:<text>" or "P:<size>:<checksum>".
class Found final : public MultipartReader::Sink {
  public:
    void onText(std::string_view body) override { items.push_back("T:" + std::string(body)); }
    void onPicture(std::span<const uint8_t> picture) override {
        uint64_t sum = 0;
        for (uint8_t byte : picture)
            sum = sum * 31 + byte;
        items.push_back("P:" + std::to_string(picture.size()) + ":" + std::to_string(sum));
    }
    std::vector<std::string> items;
};

std::string pictureItem(const std::string& jpeg) {
    Found found;
    found.onPicture(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()));
    return found.items[0];
}

std::vector<std::string> read(const std::string& stream, const std::vector<size_t>& cuts,
                              std::string_view declared = "myboundary",
                              MultipartLimits limits = {}) {
    Found found;
    MultipartReader reader(found, limits);
    reader.setBoundary(declared);
    size_t at = 0;
    for (size_t cut : cuts) {
        reader.feed(reinterpret_cast<const uint8_t*>(stream.data()) + at, cut - at);
        at = cut;
    }
    reader.feed(reinterpret_cast<const uint8_t*>(stream.data()) + at, stream.size() - at);
    return found.items;
}

std::vector<std::string> readWhole(const std::string& stream,
                                   std::string_view declared = "myboundary") {
    return read(stream, {}, declared);
}

// The cuts of the ways a network hands a reply over.
std::vector<size_t> everyByte(size_t size) {
    std::vector<size_t> cuts;
    for (size_t at = 1; at < size; ++at)
        cuts.push_back(at);
    return cuts;
}

std::vector<size_t> randomCuts(size_t size, uint32_t seed) {
    std::minstd_rand random(seed);
    std::vector<size_t> cuts;
    for (size_t at = 1 + random() % 40; at < size; at += 1 + random() % 700)
        cuts.push_back(at);
    return cuts;
}

// ---- What a reply gives --------------------------------------------------------------------

struct StyleCase {
    const char* name;
    StreamStyle style;
    const char* declared;
};

const StyleCase kStyles[] = {
    {"crlf with lengths", {}, "myboundary"},
    {"declared with dashes", {}, "--myboundary"},
    {"not declared", {}, ""},
    {"lines with more dashes", {.lineDashes = "----"}, "--myboundary"},
    {"bare line feeds", {.lineEnd = "\n"}, "myboundary"},
    {"no lengths", {.lengths = false}, "myboundary"},
    {"no lengths, bare line feeds", {.lineEnd = "\n", .lengths = false}, "myboundary"},
    {"no first boundary", {.firstBoundary = false}, "myboundary"},
    {"no first boundary, not declared", {.firstBoundary = false}, ""},
};

void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << c.name;
}

class StreamStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StreamStyleTest, EveryPartIsFoundWhateverTheCuts) {
    const StyleCase& c = GetParam();
    const StreamParts parts = sampleParts();
    std::vector<size_t> starts;
    const std::string stream = streamOf(parts, c.style, &starts);
    std::vector<std::string> expected;
    for (const StreamPart& part : parts) {
        if (part.isText)
            expected.push_back("T:" + part.body);
        else
            expected.push_back(pictureItem(part.picture));
    }

    ASSERT_EQ(read(stream, {}, c.declared), expected);
    EXPECT_EQ(read(stream, everyByte(stream.size()), c.declared), expected);
    for (uint32_t seed = 1; seed <= 20; ++seed)
        EXPECT_EQ(read(stream, randomCuts(stream.size(), seed), c.declared), expected) << seed;
    // Each part in a chunk of its own, and two parts per chunk.
    starts.erase(starts.begin());
    EXPECT_EQ(read(stream, starts, c.declared), expected);
    std::vector<size_t> pairs;
    for (size_t i = 1; i < starts.size(); i += 2)
        pairs.push_back(starts[i]);
    EXPECT_EQ(read(stream, pairs, c.declared), expected);
}

TEST_P(StreamStyleTest, EverySingleCutGivesTheSame) {
    const StyleCase& c = GetParam();
    StreamParts parts = sampleParts();
    std::erase_if(parts, [](const StreamPart& part) { return part.body.size() > 10000; });
    const std::string stream = streamOf(parts, c.style);
    const auto expected = read(stream, {}, c.declared);
    for (size_t at = 1; at < stream.size(); ++at)
        ASSERT_EQ(read(stream, {at}, c.declared), expected) << "cut at " << at;
}

INSTANTIATE_TEST_SUITE_P(Styles, StreamStyleTest, ::testing::ValuesIn(kStyles),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// ---- Pictures ------------------------------------------------------------------------------

TEST(MultipartReaderTest, PictureIsCutRightAfterItsFirstEndMarker) {
    // Bytes before the start and after the end belong to the part but not to the picture.
    const std::string jpeg = jpegOf(300, 7);
    const std::string body = "xx" + jpeg + "\xFF\xD9tail";
    const std::string stream = partOf(false, body, {}) + boundaryLine({});
    const std::vector<std::string> expected = {pictureItem(jpeg)};
    EXPECT_EQ(readWhole(stream), expected);
    // Split over three chunks, the end marker itself cut in two.
    const size_t end = stream.find(jpeg) + jpeg.size();
    EXPECT_EQ(read(stream, {end - 200, end - 1}), expected);
}

TEST(MultipartReaderTest, PictureWithoutEndIsDroppedAndTheNextPartIsRead) {
    const std::string truncated = jpegOf(300, 3).substr(0, 200);
    for (const bool lengths : {true, false}) {
        StreamStyle style;
        style.lengths = lengths;
        const std::string stream = partOf(false, truncated, style) +
                                   partOf(true, "Heartbeat", style) + boundaryLine(style);
        EXPECT_EQ(read(stream, {}, "myboundary"), std::vector<std::string>{"T:Heartbeat"})
            << lengths;
        EXPECT_EQ(read(stream, everyByte(stream.size()), "myboundary"),
                  std::vector<std::string>{"T:Heartbeat"})
            << lengths;
    }
}

TEST(MultipartReaderTest, PictureWhoseEndComesAfterThreeSecondsIsDropped) {
    ScopedManualClock clock;
    const std::string jpeg = jpegOf(400, 5);
    const std::string stream = partOf(false, jpeg, {}) + partOf(false, jpeg, {}) + boundaryLine({});
    const size_t secondStart = stream.find(jpeg, stream.find(jpeg) + 1);
    for (const int64_t wait : {2'999'999'999LL, 3'000'000'000LL}) {
        Found found;
        MultipartReader reader(found);
        reader.setBoundary("myboundary");
        const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
        const size_t firstHalf = stream.find(jpeg) + 100;
        reader.feed(bytes, firstHalf);
        ASSERT_TRUE(clock->advance(wait));
        reader.feed(bytes + firstHalf, secondStart + 100 - firstHalf);
        reader.feed(bytes + secondStart + 100, stream.size() - secondStart - 100);
        // The second picture began after the wait and is whole either way.
        const std::vector<std::string> expected =
            wait < 3'000'000'000LL ? std::vector<std::string>{pictureItem(jpeg), pictureItem(jpeg)}
                                   : std::vector<std::string>{pictureItem(jpeg)};
        EXPECT_EQ(found.items, expected) << wait;
    }
}

// ---- Limits --------------------------------------------------------------------------------

TEST(MultipartReaderTest, PartsBeyondTheLimitsAreDroppedAndReadingGoesOn) {
    MultipartLimits limits;
    limits.text = 100;
    limits.picture = 1000;
    limits.headers = 200;
    const std::string small = jpegOf(500, 1);
    for (const bool lengths : {true, false}) {
        StreamStyle style;
        style.lengths = lengths;
        const std::string longHeader = "X-Filler: " + std::string(300, 'a');
        const std::string stream =
            partOf(true, std::string(150, 't'), style) + partOf(false, jpegOf(2000, 2), style) +
            partOf(true, "kept", style, {longHeader}) + partOf(true, "Heartbeat", style) +
            partOf(false, small, style) + boundaryLine(style);
        const std::vector<std::string> expected = {"T:Heartbeat", pictureItem(small)};
        EXPECT_EQ(read(stream, {}, "myboundary", limits), expected) << lengths;
        EXPECT_EQ(read(stream, randomCuts(stream.size(), 9), "myboundary", limits), expected)
            << lengths;
    }
}

// A picture too large to keep is dropped at its first byte beyond the limit; what follows is
// read as the rest of its part, whether it came in the same chunk or not.
TEST(MultipartReaderTest, PictureBeyondTheLimitIsDroppedAtTheSameByteWhateverTheCuts) {
    MultipartLimits limits;
    limits.picture = 1000;
    StreamStyle style;
    style.lengths = false;
    const std::string inside = "\r\nContent-Type: text/plain\r\n\r\nlate\r\n--myboundary\r\n";
    std::string large = jpegOf(3000, 4);
    large.insert(1500, inside);
    const std::string stream = partOf(false, large, style) + boundaryLine(style);
    const auto whole = read(stream, {}, "myboundary", limits);
    EXPECT_EQ(whole, std::vector<std::string>{"T:late"});
    EXPECT_EQ(read(stream, everyByte(stream.size()), "myboundary", limits), whole);
    EXPECT_EQ(read(stream, {stream.find(inside) - 600}, "myboundary", limits), whole);
}

// Boundaries are made of a few printable characters; a line of other bytes is none, even when
// it is the first that begins with two dashes.
TEST(MultipartReaderTest, LineWithBytesNoBoundaryHasIsNoBoundary) {
    StreamStyle style;
    style.lengths = false;
    const std::string picture = jpegOf(200, 6);
    const std::string stream = "--\xFF\xD9x\r\n" + partOf(false, picture, style) +
                               partOf(true, "Heartbeat", style) + boundaryLine(style);
    const std::vector<std::string> expected = {pictureItem(picture), "T:Heartbeat"};
    EXPECT_EQ(read(stream, {}, ""), expected);
    EXPECT_EQ(read(stream, everyByte(stream.size()), ""), expected);
}

TEST(MultipartReaderTest, GarbageBetweenPartsIsSkipped) {
    const std::string stream = "preamble line\r\n" + std::string(100, '\xFF') + "\r\n" +
                               partOf(true, "Heartbeat", {}) + "\x00\x01junk\r\n" +
                               partOf(true, "second", {}) + boundaryLine({});
    EXPECT_EQ(readWhole(stream), (std::vector<std::string>{"T:Heartbeat", "T:second"}));
}

TEST(MultipartReaderTest, LinesThatOnlyBeginLikeTheBoundaryStayInTheText) {
    StreamStyle style;
    style.lengths = false;
    const std::string body = "a=1\r\n--myboundaryX\r\n--myboundary--x\r\nb=2";
    const std::string stream = partOf(true, body, style) + boundaryLine(style);
    EXPECT_EQ(readWhole(stream), std::vector<std::string>{"T:" + body});
}

TEST(MultipartReaderTest, ResetForgetsTheReplySoFar) {
    Found found;
    MultipartReader reader(found);
    reader.setBoundary("first");
    const std::string half = "--first\r\nContent-Type: text/plain\r\nContent-Length: 50\r\n\r\nab";
    reader.feed(reinterpret_cast<const uint8_t*>(half.data()), half.size());
    reader.reset();
    const std::string next = partOf(true, "Heartbeat", {}) + boundaryLine({});
    reader.feed(reinterpret_cast<const uint8_t*>(next.data()), next.size());
    EXPECT_EQ(found.items, std::vector<std::string>{"T:Heartbeat"});
}

}  // namespace
}  // namespace keldan::test
