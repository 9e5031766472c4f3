// A bounded, non-owning view of a record's bytes: the device library's records and messages,
// little-endian values and texts at fixed offsets. Reads outside the bytes give 0 (or an empty
// text) and writes outside them are dropped, so an offset taken from a layout table can never
// reach past the record. A null pointer views no bytes.
//
//     const frame::ByteView record(buffer, length);
//     if (record.u32(56) > 1) return;                  // 0 when the record is shorter
//     const std::string_view rule = record.text(4, 140);
//
//     frame::MutableByteView request(bytes, sizeof bytes);
//     request.set<uint32_t>(0, sizeof bytes);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace keldan::frame {

template <class Byte>
class BasicByteView {
    static_assert(std::is_same_v<std::remove_const_t<Byte>, uint8_t>);
    static constexpr bool kWritable = !std::is_const_v<Byte>;
    using Pointer = std::conditional_t<kWritable, void*, const void*>;

  public:
    BasicByteView() = default;
    BasicByteView(Pointer data, size_t size)
        : bytes_(static_cast<Byte*>(data)), size_(data ? size : 0) {}

    // A writable view reads like a read-only one. Like the bytes of a record, it writes only
    // where it is not const.
    operator BasicByteView<const uint8_t>() const requires kWritable { return {bytes_, size_}; }

    const uint8_t* data() const { return bytes_; }
    uint8_t* data() requires kWritable { return bytes_; }
    size_t size() const { return size_; }

    // True when `length` bytes at `offset` lie inside the view.
    bool holds(size_t offset, size_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

    template <class Value>
    Value get(size_t offset) const {
        static_assert(std::is_trivially_copyable_v<Value>);
        Value value{};
        if (holds(offset, sizeof value)) std::memcpy(&value, bytes_ + offset, sizeof value);
        return value;
    }
    uint8_t u8(size_t offset) const { return get<uint8_t>(offset); }
    uint16_t u16(size_t offset) const { return get<uint16_t>(offset); }
    uint32_t u32(size_t offset) const { return get<uint32_t>(offset); }
    int32_t i32(size_t offset) const { return get<int32_t>(offset); }

    // The text of a field `width` bytes wide: up to its NUL, the field's end or the view's end.
    std::string_view text(size_t offset, size_t width) const {
        if (offset >= size_) return {};
        const size_t limit = width < size_ - offset ? width : size_ - offset;
        const auto* start = reinterpret_cast<const char*>(bytes_ + offset);
        const void* nul = std::memchr(start, '\0', limit);
        return std::string_view(start, nul ? static_cast<const char*>(nul) - start : limit);
    }

    // Copies `length` bytes at `offset` out; what lies outside the view arrives as zeros.
    void copyOut(size_t offset, void* destination, size_t length) const {
        std::memset(destination, 0, length);
        if (offset >= size_) return;
        const size_t available = length < size_ - offset ? length : size_ - offset;
        if (available > 0) std::memcpy(destination, bytes_ + offset, available);
    }

    template <class Value>
    void set(size_t offset, Value value) requires kWritable {
        static_assert(std::is_trivially_copyable_v<Value>);
        if (holds(offset, sizeof value)) std::memcpy(bytes_ + offset, &value, sizeof value);
    }
    void clear() requires kWritable {
        if (size_ > 0) std::memset(bytes_, 0, size_);
    }
    // Clears a text field and copies at most width - 1 characters and a NUL into it.
    void setText(size_t offset, size_t width, std::string_view text) requires kWritable {
        if (width == 0) return;
        setField(offset, width, text.substr(0, width - 1));
    }
    // Clears a field and copies at most `width` characters into it: a text that fills the
    // field has no NUL, as some device fields allow. A field that does not fit is not touched.
    void setField(size_t offset, size_t width, std::string_view text) requires kWritable {
        if (width == 0 || !holds(offset, width)) return;
        std::memset(bytes_ + offset, 0, width);
        const size_t length = text.size() < width ? text.size() : width;
        if (length > 0) std::memcpy(bytes_ + offset, text.data(), length);
    }

  private:
    Byte* bytes_ = nullptr;
    size_t size_ = 0;
};

using ByteView = BasicByteView<const uint8_t>;
using MutableByteView = BasicByteView<uint8_t>;

}  // namespace keldan::frame
