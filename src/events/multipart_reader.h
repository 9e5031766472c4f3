// Reads the endless multipart reply of a device's event stream as one byte stream: boundary
// lines, part headers, text parts and JPEG parts. What it finds does not depend on how the
// network cuts the bytes into chunks.
//
// Devices differ in the details, so the reader accepts a boundary declared with or without its
// leading "--" (or not declared at all: the first boundary line tells it), a missing first
// boundary, parts with or without Content-Length, and CR LF or bare LF line ends. A JPEG part's
// picture runs from its first 0xFF 0xD8 to the first 0xFF 0xD9 after it; the rest of the part
// is skipped. Parts larger than the limits are dropped, never buffered without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keldan::events {

struct MultipartLimits {
    size_t text = 64 * 1024;               // a text part's body
    size_t picture = 16 * 1024 * 1024;     // a picture
    size_t headers = 16 * 1024;            // a line, and the header lines of one part
    int64_t pictureNanos = 3'000'000'000;  // a picture not ended by then is dropped
};

class MultipartReader {
  public:
    class Sink {
      public:
        // The body of a text part.
        virtual void onText(std::string_view body) = 0;
        // A whole picture, from its 0xFF 0xD8 to its 0xFF 0xD9; valid during the call.
        virtual void onPicture(std::span<const uint8_t> picture) = 0;

      protected:
        ~Sink() = default;
    };

    explicit MultipartReader(Sink& sink, MultipartLimits limits = {});

    // The boundary the reply's Content-Type declares, with or without its leading "--".
    void setBoundary(std::string_view declared);
    // Reads the next bytes of the reply.
    void feed(const uint8_t* data, size_t size);
    // Forgets everything of the reply read so far (a new reply begins), the boundary included.
    void reset();

  private:
    enum class State { kBetweenParts, kHeaders, kText, kPicture, kSkip };
    enum class Body { kOther, kText, kPicture };

    size_t readLines(const uint8_t* data, size_t size);
    void onLine(std::string_view line);
    void onHeader(std::string_view line);
    bool isBoundary(std::string_view line);
    void beginPart();
    void beginBody();
    void endPart();
    size_t readText(const uint8_t* data, size_t size);
    size_t readPicture(const uint8_t* data, size_t size);
    size_t pictureBytes(const uint8_t* data, size_t size);
    size_t findBoundaryMark(const uint8_t* data, size_t size);
    void dropPicture();

    Sink& sink_;
    const MultipartLimits limits_;
    std::string boundary_;  // without leading dashes; empty while unknown
    std::string mark_;      // "--" + boundary_: where a part without a length ends

    State state_ = State::kBetweenParts;
    std::string line_;  // the line read so far
    bool lineTooLong_ = false;

    // The part being read.
    Body body_ = Body::kOther;
    bool hasLength_ = false;
    uint64_t remaining_ = 0;  // body bytes left, with a length
    size_t headerBytes_ = 0;

    std::string text_;
    bool textTooLong_ = false;

    bool receiving_ = false;    // a picture has begun
    bool afterFF_ = false;      // the last byte looked at was 0xFF
    int64_t pictureStart_ = 0;  // steady nanoseconds
    std::vector<uint8_t> picture_;
    std::string markTail_;        // the last bytes looked at for the mark, fewer than the mark has
    size_t markStartInTail_ = 0;  // with kMarkBeforeData: how many of them begin the mark
    bool pictureEnded_ = false;   // the picture of this part is done with (given or dropped)

    static constexpr size_t kMarkBeforeData = static_cast<size_t>(-1);
};

}  // namespace keldan::events
