/*
 * Works as a state machine over the incoming bytes: feed hands the unread rest to the reader of
 * the current state, which returns how many bytes it used. Header lines set the body kind and
 * length, beginBody picks the next state from them, and the end of a body leads back to the lines
 * between parts. Unfinished lines, texts, pictures and boundary marks stay in members from one
 * feed to the next. The sink is called from inside feed. A reader may return 0 only after changing
 * the state, or feed would loop forever.
 */
#include "events/multipart_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "frame/text.h"
#include "platform/clock.h"

namespace keldan::events {

namespace {

using frame::startsWithNoCase;

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr size_t kKeptPictureCapacity = 1024 * 1024;

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A multipart boundary: 1 to 70 of the characters boundaries are made of. Other bytes (a
// JPEG marker among them) make a line that is no boundary.
bool isBoundaryText(std::string_view text) {
    constexpr std::string_view kSpecials = "'()+_,-./:=? ";
    if (text.empty() || text.size() > 70 || text.back() == ' ') return false;
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               kSpecials.find(c) != std::string_view::npos;
    });
}

std::string_view withoutLeadingDashes(std::string_view text) {
    const size_t first = text.find_first_not_of('-');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The first 0xFF of data[from, size), or size.
size_t nextMarker(const uint8_t* data, size_t from, size_t size) {
    if (from >= size) return size;
    const void* found = std::memchr(data + from, kMarker, size - from);
    return found ? static_cast<size_t>(static_cast<const uint8_t*>(found) - data) : size;
}

}  // namespace

MultipartReader::MultipartReader(Sink& sink, MultipartLimits limits)
    : sink_(sink), limits_(limits) {}

// "--abc" and "abc" both give the boundary "abc" and the mark "--abc". A text that cannot be a
// boundary leaves both empty, and isBoundary then learns it from the stream.
void MultipartReader::setBoundary(std::string_view declared) {
    const std::string_view boundary = withoutLeadingDashes(trimmed(declared));
    boundary_ = isBoundaryText(boundary) ? boundary : std::string_view();
    mark_ = boundary_.empty() ? std::string() : "--" + boundary_;
}

void MultipartReader::reset() {
    boundary_.clear();
    mark_.clear();
    state_ = State::kBetweenParts;
    line_.clear();
    lineTooLong_ = false;
    beginPart();
    // Set again because beginPart leaves the state at kHeaders, while a new reply starts between
    // parts.
    state_ = State::kBetweenParts;
}

void MultipartReader::feed(const uint8_t* data, size_t size) {
    while (size > 0) {
        size_t used = 0;
        switch (state_) {
            case State::kBetweenParts:
            case State::kHeaders:
                used = readLines(data, size);
                break;
            case State::kText:
                used = readText(data, size);
                break;
            case State::kPicture:
                used = readPicture(data, size);
                break;
            case State::kSkip:
                // Compared as 64-bit values, so a declared length beyond size_t is not cut short
                // before the minimum is taken.
                used = static_cast<size_t>(std::min<uint64_t>(remaining_, size));
                remaining_ -= used;
                if (remaining_ == 0) state_ = State::kBetweenParts;
                break;
        }
        data += used;
        size -= used;
    }
}

// ---- Lines: between parts, headers, and text parts without a length ------------------------

size_t MultipartReader::readLines(const uint8_t* data, size_t size) {
    const void* found = std::memchr(data, '\n', size);
    const size_t end =
        found ? static_cast<size_t>(static_cast<const uint8_t*>(found) - data) : size;
    // Bytes that would exceed the limit are not stored, but the flag stays set until the line
    // feed, so memory is bounded and the line is judged once, at its end.
    if (line_.size() + end > limits_.headers)
        lineTooLong_ = true;
    else
        line_.append(reinterpret_cast<const char*>(data), end);
    if (!found) return size;

    if (lineTooLong_) {
        // A line longer than any header: in a text part it spoils the text, elsewhere the part.
        if (state_ == State::kText)
            textTooLong_ = true;
        else if (state_ == State::kHeaders)
            state_ = State::kBetweenParts;
    } else {
        // onLine gets a view of line_, so line_ may be cleared only after it returns.
        onLine(line_);
    }
    line_.clear();
    lineTooLong_ = false;
    return end + 1;
}

void MultipartReader::onLine(std::string_view raw) {
    std::string_view line = raw;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    switch (state_) {
        case State::kBetweenParts:
            // A closing "--abc--" counts as a boundary too and opens a part; any further line is
            // then taken as one of its headers.
            if (isBoundary(line)) {
                beginPart();
            } else if (startsWithNoCase(line, "Content-Type:")) {
                beginPart();  // a part whose boundary line is missing
                onHeader(line);
            }
            return;
        case State::kHeaders:
            if (line.empty())
                beginBody();
            else if (isBoundary(line))
                beginPart();
            else
                onHeader(line);
            return;
        case State::kText:
            if (isBoundary(line)) {
                // The line end before the boundary belongs to the boundary.
                if (!text_.empty() && text_.back() == '\n') text_.pop_back();
                if (!text_.empty() && text_.back() == '\r') text_.pop_back();
                if (!textTooLong_) sink_.onText(text_);
                beginPart();
                return;
            }
            // The 1 is for the line feed added below. Once over the limit the text is emptied and
            // the flag discards later lines too, so the boundary delivers nothing instead of a
            // fragment.
            if (text_.size() + raw.size() + 1 > limits_.text) {
                textTooLong_ = true;
                text_.clear();
            }
            if (!textTooLong_) {
                text_.append(raw);
                text_.push_back('\n');
            }
            return;
        case State::kPicture:
        case State::kSkip:
            return;
    }
}

// Besides testing a line, this learns the boundary while none is known, so the first acceptable
// line starting with two dashes fixes it for the rest of the reply. All leading dashes are ignored
// on both sides of the comparison.
bool MultipartReader::isBoundary(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 3 || line[0] != '-' || line[1] != '-') return false;
    std::string_view rest = withoutLeadingDashes(line);
    if (boundary_.empty()) {
        // Not declared: the first boundary line tells it.
        if (rest.size() > 2 && rest.ends_with("--")) rest.remove_suffix(2);
        setBoundary(rest);
        return !boundary_.empty();
    }
    if (!rest.starts_with(boundary_)) return false;
    // Only nothing or the closing "--" may follow: with boundary "abc", "--abc" and "--abc--"
    // match and "--abcd" does not.
    rest.remove_prefix(boundary_.size());
    return rest.empty() || rest == "--";
}

void MultipartReader::onHeader(std::string_view line) {
    // Counts over all header lines of the part, so many short lines reach the limit as surely as
    // one long one.
    headerBytes_ += line.size();
    if (headerBytes_ > limits_.headers) {
        state_ = State::kBetweenParts;  // headers without end: the part is dropped
        return;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view name = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    // The length test makes the prefix comparison a match of the whole name; "Content-Type-X" is
    // not taken for it.
    if (name.size() == 12 && startsWithNoCase(name, "Content-Type")) {
        // Only the start of the value is compared, so parameters such as "; charset=utf-8" do no
        // harm.
        body_ = startsWithNoCase(value, "text/plain")   ? Body::kText
                : startsWithNoCase(value, "image/jpeg") ? Body::kPicture
                                                        : Body::kOther;
    } else if (name.size() == 14 && startsWithNoCase(name, "Content-Length")) {
        uint64_t length = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, length);
        // The value must be a number to its last character. "120 bytes" or "-1" counts as no
        // length, and the part then ends at a boundary instead of after a byte count.
        hasLength_ = error == std::errc() && stop == end && !value.empty();
        remaining_ = hasLength_ ? length : 0;
    }
}

// Clears what belongs to one part, so no length, text or half-seen mark reaches the next. It
// leaves line_ alone, because onLine calls it while still reading a view of that line.
void MultipartReader::beginPart() {
    state_ = State::kHeaders;
    body_ = Body::kOther;
    hasLength_ = false;
    remaining_ = 0;
    headerBytes_ = 0;
    text_.clear();
    textTooLong_ = false;
    dropPicture();
    markTail_.clear();
}

void MultipartReader::beginBody() {
    // An empty text is still reported, an empty picture is not. No body byte will follow, so the
    // state returns to lines at once.
    if (hasLength_ && remaining_ == 0) {
        if (body_ == Body::kText) sink_.onText({});
        state_ = State::kBetweenParts;
        return;
    }
    switch (body_) {
        case Body::kText:
            // With a length, an oversized text is skipped before a byte is stored; 65536 bytes
            // still pass with the default limit. Without one, onLine applies the limit as lines
            // arrive.
            state_ = hasLength_ && remaining_ > limits_.text ? State::kSkip : State::kText;
            break;
        case Body::kPicture:
            state_ = State::kPicture;
            break;
        case Body::kOther:
            state_ = State::kSkip;
            break;
    }
    // Without a length, what is skipped ends at the next boundary line.
    if (state_ == State::kSkip && !hasLength_) state_ = State::kBetweenParts;
}

void MultipartReader::endPart() {
    // Needs remaining_ already reduced by the bytes used. Of 1000 bytes with 900 used, 100 are
    // skipped; without a length, the remainder is read as lines until a boundary turns up.
    state_ = hasLength_ && remaining_ > 0 ? State::kSkip : State::kBetweenParts;
}

// ---- Text parts with a length --------------------------------------------------------------

size_t MultipartReader::readText(const uint8_t* data, size_t size) {
    if (!hasLength_) return readLines(data, size);
    const auto used = static_cast<size_t>(std::min<uint64_t>(remaining_, size));
    text_.append(reinterpret_cast<const char*>(data), used);
    remaining_ -= used;
    if (remaining_ == 0) {
        sink_.onText(text_);
        state_ = State::kBetweenParts;
    }
    return used;
}

// ---- Picture parts -------------------------------------------------------------------------

size_t MultipartReader::readPicture(const uint8_t* data, size_t size) {
    // The time is checked only when bytes arrive, so a stalled picture is dropped at the next
    // chunk. Returning 0 is fine here since endPart has changed the state.
    if (receiving_ && platform::clock().steadyNanos() - pictureStart_ >= limits_.pictureNanos) {
        dropPicture();  // its end did not come in time: the rest of the part is skipped
        endPart();
        return 0;
    }
    size_t available =
        hasLength_ ? static_cast<size_t>(std::min<uint64_t>(remaining_, size)) : size;
    size_t boundaryAt = available;
    // While no boundary is known there is no mark to look for, and just the picture's own end
    // marker finishes it.
    if (!hasLength_ && !mark_.empty()) {
        // Without a length the part ends at the next boundary line.
        const size_t found = findBoundaryMark(data, available);
        if (found == kMarkBeforeData) {
            dropPicture();
            // The start of the mark was used up with earlier chunks, so it is put back as the
            // beginning of the line. With mark "--abc", a tail "Z--a" and new bytes "bc", line_
            // becomes "--a" and readLines completes it to "--abc".
            line_ = markTail_.substr(markTail_.size() - markStartInTail_);
            state_ = State::kBetweenParts;
            return 0;
        }
        boundaryAt = found;
        // Cuts the chunk before the mark, so boundary bytes cannot get into the picture.
        available = std::min(available, found);
    }

    const size_t used = pictureBytes(data, available);
    // Reduced only after pictureBytes, which sizes its buffer from the length still including
    // these bytes.
    if (hasLength_) remaining_ -= used;
    if (pictureEnded_) {
        pictureEnded_ = false;
        endPart();
    } else if (hasLength_ && remaining_ == 0) {
        dropPicture();  // the part ended before its picture did
        state_ = State::kBetweenParts;
    } else if (boundaryAt < size && used == boundaryAt) {
        // The mark came before the picture's end. If it stands at the first byte, 0 is returned
        // and the changed state carries feed on.
        dropPicture();
        state_ = State::kBetweenParts;  // the boundary line is read next
    }
    return used;
}

size_t MultipartReader::pictureBytes(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t from = 0;
    size_t start = 0;
    if (!receiving_) {
        // Bytes before the picture's start are skipped.
        if (afterFF_ && data[0] == kStartOfImage) {
            // The 0xFF ended the previous chunk and is gone from data, so it is stored here. The
            // search for the end then begins at data[1], behind the 0xD8.
            picture_.push_back(kMarker);
            start = 0;
            from = 1;
        } else {
            size_t at = nextMarker(data, 0, size);
            // The search resumes one byte on, not two, so FF FF D8 is still found, starting at its
            // second byte.
            while (at + 1 < size && data[at + 1] != kStartOfImage)
                at = nextMarker(data, at + 1, size);
            if (at + 1 >= size) {
                // True only when the chunk's last byte is 0xFF; with no such byte at all, at
                // equals size. The next chunk may then start with the 0xD8.
                afterFF_ = at < size;
                return size;
            }
            start = at;
            from = at + 2;
        }
        afterFF_ = false;
        receiving_ = true;
        pictureStart_ = platform::clock().steadyNanos();
        // The part's length bounds the picture: room for it at once, not grown step by step.
        if (hasLength_)
            picture_.reserve(static_cast<size_t>(std::min<uint64_t>(remaining_, limits_.picture)));
    }

    // The first 0xFF 0xD9 of the bytes not looked at before.
    size_t end = 0;
    // The end marker can be split between chunks as well: its 0xFF is already in picture_, and one
    // byte of this chunk completes it. from is 0 only when the picture began in an earlier chunk
    // or with the carried 0xFF.
    if (afterFF_ && from == 0 && data[0] == kEndOfImage) {
        end = 1;
    } else {
        size_t at = nextMarker(data, from, size);
        while (at + 1 < size && data[at + 1] != kEndOfImage)
            at = nextMarker(data, at + 1, size);
        afterFF_ = at + 1 == size;
        // 0 stands for no end found, which cannot be confused with a real one, as an end lies at
        // least one byte in.
        end = at + 1 < size ? at + 2 : 0;
    }

    const size_t taken = end ? end : size;
    // Cannot wrap below zero: nothing is added to picture_ without passing the check that follows.
    const size_t room = limits_.picture - picture_.size();
    if (taken - start > room) {
        // Too large: dropped at its first byte beyond the limit, wherever the chunks end, and
        // the rest of the part is skipped.
        dropPicture();
        pictureEnded_ = true;
        // With a limit of 10, 6 bytes held and 8 more arriving from start 0, room is 4 and 5 bytes
        // are used. Counting this way makes the skipping begin at the same stream position however
        // the chunks are cut.
        return start + room + 1;
    }
    // A picture lying wholly in one chunk is handed over without a copy. One that began earlier
    // has at least its 0xFF in picture_ and is joined there first.
    if (picture_.empty() && end) {
        sink_.onPicture(std::span<const uint8_t>(data + start, end - start));  // all in this chunk
    } else {
        picture_.insert(picture_.end(), data + start, data + taken);
        if (end) sink_.onPicture(picture_);
    }
    if (end) {
        dropPicture();
        // Tells readPicture to finish the part; it clears the flag again before the next picture.
        pictureEnded_ = true;
    }
    return taken;
}

size_t MultipartReader::findBoundaryMark(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // One byte less than the mark is the longest piece of it that can sit unfinished at a chunk's
    // end.
    const size_t keep = mark_.size() - 1;
    if (!markTail_.empty()) {
        // A mark that began in the bytes looked at before.
        const std::string joined = markTail_ + std::string(bytes.substr(0, keep));
        const size_t at = joined.find(mark_);
        if (at != std::string::npos && at < markTail_.size()) {
            markStartInTail_ = markTail_.size() - at;
            return kMarkBeforeData;
        }
    }
    const size_t at = bytes.find(mark_);
    if (at != std::string_view::npos) return at;
    // A long chunk replaces the tail; a short one extends it and the oldest bytes fall off. Chunks
    // of a single byte therefore still build up a whole mark.
    if (size >= keep) {
        markTail_.assign(bytes.substr(size - keep));
    } else {
        markTail_.append(bytes);
        if (markTail_.size() > keep) markTail_.erase(0, markTail_.size() - keep);
    }
    return size;
}

// Used after a delivered picture as well as for an abandoned one. It does not touch pictureEnded_,
// so the caller decides what happens to the part.
void MultipartReader::dropPicture() {
    receiving_ = false;
    afterFF_ = false;
    picture_.clear();
    if (picture_.capacity() > kKeptPictureCapacity) picture_ = {};
}

}  // namespace keldan::events
