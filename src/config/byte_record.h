// A zeroed heap record of fixed size exchanged with the device library, with little-endian
// values and texts at fixed offsets. Reads outside the record give 0 and writes outside it are
// dropped, so an offset taken from a layout table can never reach past the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace keldan::config {

class ByteRecord {
  public:
    explicit ByteRecord(size_t size) : bytes_(size, 0) {}

    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
    void clear() { std::memset(bytes_.data(), 0, bytes_.size()); }

    // True when `length` bytes at `offset` lie inside the record.
    bool holds(size_t offset, size_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    template <class Value>
    Value get(size_t offset) const {
        static_assert(std::is_trivially_copyable_v<Value>);
        Value value{};
        if (holds(offset, sizeof value)) std::memcpy(&value, bytes_.data() + offset, sizeof value);
        return value;
    }
    template <class Value>
    void set(size_t offset, Value value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        if (holds(offset, sizeof value)) std::memcpy(bytes_.data() + offset, &value, sizeof value);
    }
    int32_t i32(size_t offset) const { return get<int32_t>(offset); }
    uint32_t u32(size_t offset) const { return get<uint32_t>(offset); }
    uint8_t u8(size_t offset) const { return get<uint8_t>(offset); }

    // The text of a field: up to its NUL, the field's end or the record's end.
    std::string_view text(size_t offset, size_t field) const {
        if (offset >= bytes_.size()) return {};
        const size_t limit = field < bytes_.size() - offset ? field : bytes_.size() - offset;
        const auto* start = reinterpret_cast<const char*>(bytes_.data() + offset);
        const void* nul = std::memchr(start, '\0', limit);
        return std::string_view(start, nul ? static_cast<const char*>(nul) - start : limit);
    }
    // Clears a text field and copies at most field - 1 characters and a NUL into it.
    void setText(size_t offset, size_t field, std::string_view text) {
        if (field == 0) return;
        setField(offset, field, text.substr(0, field - 1));
    }
    // Clears a field and copies at most `field` characters into it: a text that fills the
    // field has no NUL, as some device fields allow.
    void setField(size_t offset, size_t field, std::string_view text) {
        if (!holds(offset, field)) return;
        std::memset(bytes_.data() + offset, 0, field);
        const size_t length = text.size() < field ? text.size() : field;
        if (length > 0) std::memcpy(bytes_.data() + offset, text.data(), length);
    }

    // Copies `length` bytes at `offset` out (zeros for what lies outside the record).
    void copyOut(size_t offset, void* destination, size_t length) const {
        std::memset(destination, 0, length);
        if (offset >= bytes_.size()) return;
        const size_t available = length < bytes_.size() - offset ? length : bytes_.size() - offset;
        std::memcpy(destination, bytes_.data() + offset, available);
    }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace keldan::config
