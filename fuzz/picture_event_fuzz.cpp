// Arbitrary bytes as a picture event: the first byte chooses the event type; then a count of
// patches, each an offset into the type's record and four bytes to put there (so that any
// offset of a large record is reachable from a short input); then, with the top bit of the
// first byte set, raw bytes for the record's start; the rest is the picture.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "events/picture_events.h"
#include "fuzz_harness.h"

namespace {

constexpr std::array<uint32_t, 28> kTypes{0x116, 0x0B,   0x129,  0x07,  0x05, 0x03,  0x02,
                                          0x09,  0x27A,  0x279,  0x115, 0x10, 0x16D, 0x13,
                                          0x20E, 0x2197, 0x2195, 0x13A, 0x0E, 0x06,  0x177,
                                          0x112, 0x0D,   0x1A,   0x117, 0x17, 0x215, 0x118};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::prepare();
    if (size < 2) return 0;
    const uint32_t type = kTypes[(data[0] & 0x7F) % kTypes.size()];
    const size_t recordSize = keldan::events::eventRecordSize(type);
    std::vector<uint8_t> record(recordSize ? recordSize : 1, 0);
    size_t at = 1;
    const size_t patches = data[at++];
    for (size_t i = 0; i < patches && at + 8 <= size; ++i, at += 8) {
        uint32_t offset;
        std::memcpy(&offset, data + at, 4);
        offset %= static_cast<uint32_t>(record.size());
        const size_t room = record.size() - offset < 4 ? record.size() - offset : 4;
        std::memcpy(record.data() + offset, data + at + 4, room);
    }
    if ((data[0] & 0x80) && at < size) {
        const size_t raw = std::min({size - at, record.size(), size_t{512}});
        std::memcpy(record.data(), data + at, raw);
        at += raw;
    }
    // The picture: exactly what is left, in a buffer of its own size.
    const size_t pictureSize = size - at;
    std::unique_ptr<uint8_t[]> picture(new uint8_t[pictureSize ? pictureSize : 1]);
    std::memcpy(picture.get(), data + at, pictureSize);
    keldan::events::OnPictureEvent(
        keldan::fuzz::kListen, type, record.data(), pictureSize ? picture.get() : nullptr,
        static_cast<uint32_t>(pictureSize), keldan::fuzz::kLogin, 0, nullptr);
    if (data[0] & 0x40) keldan::fuzz::tickWorker();
    return 0;
}
