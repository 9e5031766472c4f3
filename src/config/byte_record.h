// A zeroed heap record of fixed size exchanged with the device library: its own storage, read
// and written through the frame's bounded byte view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/byte_view.h"

namespace keldan::config {

namespace detail {

// The storage, a base of its own so that it exists before the view over it is made.
struct RecordStorage {
    std::vector<uint8_t> storage;
};

}  // namespace detail

class ByteRecord : private detail::RecordStorage, public frame::MutableByteView {
  public:
    explicit ByteRecord(size_t size)
        : RecordStorage{std::vector<uint8_t>(size, 0)},
          frame::MutableByteView(storage.data(), storage.size()) {}
    // The view points into this record's own storage: a copy would point into the original's.
    ByteRecord(const ByteRecord&) = delete;
    ByteRecord& operator=(const ByteRecord&) = delete;

    // The size as the library's calls take it.
    uint32_t size() const { return static_cast<uint32_t>(frame::MutableByteView::size()); }
};

}  // namespace keldan::config
