// What targets check of what the adapter made of an input: a failed check aborts, which the
// fuzzer reports as a finding with the input that caused it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace keldan::fuzz {

inline void check(bool holds) {
    if (!holds) std::abort();
}

// Host records are filled with this before a call, so that what the adapter did not write
// shows.
constexpr uint8_t kUntouched = 0xA5;

// Compared a block at a time: large host records are checked after every call.
inline bool untouched(const void* bytes, size_t size) {
    static const std::array<uint8_t, 4096> kBlock = [] {
        std::array<uint8_t, 4096> block;
        block.fill(kUntouched);
        return block;
    }();
    const auto* at = static_cast<const uint8_t*>(bytes);
    while (size > 0) {
        const size_t length = std::min(size, kBlock.size());
        if (std::memcmp(at, kBlock.data(), length) != 0) return false;
        at += length;
        size -= length;
    }
    return true;
}

// A host record as the host hands it over: every byte untouched.
template <class Record>
std::unique_ptr<Record> untouchedRecord() {
    auto record = std::make_unique<Record>();
    std::memset(record.get(), kUntouched, sizeof(Record));
    return record;
}

template <class Record>
bool same(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// A host record for a call and the record it must equal afterwards, both untouched: kept for
// the process, since some are megabytes, and set again each time.
template <class Record>
struct HostRecords {
    HostRecords() {
        static Record* const kept = new Record[2];
        host = &kept[0];
        expected = &kept[1];
        std::memset(host, kUntouched, sizeof(Record));
        std::memset(expected, kUntouched, sizeof(Record));
    }
    Record* host;
    Record* expected;
};

// Writes into a host field of an expected record what the adapter must make of a device's text
// field: its text up to the NUL or the field's end, cut to leave room for the NUL that follows;
// the bytes after that NUL stay as they were.
inline void expectText(char* field, size_t size, const char* device, size_t deviceSize) {
    size_t length = 0;
    while (length < deviceSize && length + 1 < size && device[length] != '\0')
        ++length;
    std::copy(device, device + length, field);
    field[length] = '\0';
}

template <size_t N, size_t M>
void expectText(char (&field)[N], const char (&device)[M]) {
    expectText(field, N, device, M);
}

// Reads every byte, as a host does with what it is handed, so that a record or buffer reaching
// outside its memory shows.
inline void readBytes(const void* bytes, size_t size) {
    static volatile uint64_t checksum = 0;
    const auto* at = static_cast<const uint8_t*>(bytes);
    uint64_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += at[i];
    checksum = checksum + sum;
}

}  // namespace keldan::fuzz
