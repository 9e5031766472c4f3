// A device's answer to a tag query: any tags (each of any bytes, texts without their NUL
// included) and any capacity the host gives. The host gets at most its capacity of entries,
// each text ended within its field, the rest of its array untouched; and a query with a
// smaller capacity gets the same first entries.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::kUntouched;
using keldan::fuzz::untouched;

constexpr uint64_t kFileRef = 0x5151;

// Runs one tag query on an array filled with marker bytes, so that the caller can tell what the
// adapter wrote from what it left alone. At least one entry is allocated, so a capacity of 0 or
// below still leaves an entry to inspect.
std::vector<SDK_RECORD_TAG_ENTRY> query(int64_t login, int64_t capacity, int64_t& returned,
                                        int64_t& result) {
    std::vector<SDK_RECORD_TAG_ENTRY> entries(static_cast<size_t>(std::max<int64_t>(capacity, 1)));
    std::memset(entries.data(), kUntouched, entries.size() * sizeof(SDK_RECORD_TAG_ENTRY));
    // No count can be -7, so finding it afterwards shows that the adapter did not set returned.
    SDK_RECORD_TAG_QUERY request{capacity, -7, entries.data()};
    result = SDK_FileStreamGetTags(login, kFileRef, &request);
    returned = request.returned;
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    const keldan::fuzz::StandInDevice& camera = keldan::fuzz::camera();
    const uint8_t capacityChoice = input.u8();
    // Bytes 0xF8 to 0xFF give 0 down to -7, the capacities to be refused; any other byte gives 1
    // to 48, as 100 gives 1 + 4 = 5.
    const int64_t capacity = capacityChoice >= 0xF8 ? -static_cast<int64_t>(capacityChoice & 7)
                                                    : 1 + capacityChoice % 48;
    // The max keeps the divisor at 1 or more when capacity is 0 or below; otherwise smaller lies
    // in 1..capacity.
    const int64_t smaller = 1 + input.u8() % std::max<int64_t>(capacity, 1);
    std::vector<QXNETSDK_TAG> tags(input.u8() % 56);
    for (QXNETSDK_TAG& tag : tags) {
        std::memset(&tag, 0, sizeof tag);
        tag.size = sizeof tag;
        const std::vector<uint8_t> raw = input.bytes(input.u8());
        // The raw bytes go in from offset 4, leaving the first 4 bytes as set above; the patches
        // below are given the whole record.
        keldan::fuzz::copyInto(reinterpret_cast<uint8_t*>(&tag) + 4, sizeof tag - 4, raw);
        for (uint8_t patches = input.u8() % 4; patches > 0; --patches)
            keldan::fuzz::patchRecord({reinterpret_cast<uint8_t*>(&tag), sizeof tag}, input);
    }
    check(QXSIM_SetTags(camera.device, kFileRef, tags.data(), static_cast<uint32_t>(tags.size())));

    int64_t returned = 0;
    int64_t result = 0;
    const std::vector<SDK_RECORD_TAG_ENTRY> found = query(camera.login, capacity, returned, result);
    if (capacity < 1) {
        check(result == SDK_E_INVALID_ARGUMENT && returned == -7 &&
              untouched(found.data(), sizeof found[0]));
        return 0;
    }
    // With 55 tags and a capacity of 48, returned must be 48.
    check(result == SDK_OK && returned == std::min<int64_t>(tags.size(), capacity));
    for (int64_t i = 0; i < capacity; ++i) {
        const SDK_RECORD_TAG_ENTRY& entry = found[static_cast<size_t>(i)];
        if (i >= returned) {
            check(untouched(&entry, sizeof entry));
            continue;
        }
        const QXNETSDK_TAG& tag = tags[static_cast<size_t>(i)];
        // The reserved check relies on the marker fill in query(): the adapter must leave those
        // bytes alone.
        check(entry.channel == tag.channel && entry.id == tag.id && entry.kind == tag.kind &&
              entry.start.year == tag.start.year && entry.end.second == tag.end.second &&
              memchr(entry.name, 0, sizeof entry.name) &&
              memchr(entry.note, 0, sizeof entry.note) &&
              memchr(entry.owner, 0, sizeof entry.owner) &&
              untouched(entry.reserved, sizeof entry.reserved));
    }

    int64_t cutReturned = 0;
    // The stored tags are the same as for the first query and both arrays start from the same
    // marker bytes, so whole entries can be compared, unwritten bytes included.
    const std::vector<SDK_RECORD_TAG_ENTRY> cut = query(camera.login, smaller, cutReturned, result);
    check(result == SDK_OK && cutReturned == std::min(returned, smaller));
    check(std::memcmp(cut.data(), found.data(),
                      static_cast<size_t>(cutReturned) * sizeof(SDK_RECORD_TAG_ENTRY)) == 0);
    return 0;
}
