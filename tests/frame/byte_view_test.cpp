// The bounded byte view: values and texts of library records, never read or written past the
// bytes or a field.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "frame/byte_view.h"

namespace keldan::frame {
namespace {

TEST(ByteViewTest, ValuesOutsideTheBytesReadZeroAndAreNotWritten) {
    std::array<uint8_t, 12> bytes{};
    MutableByteView record(bytes.data(), bytes.size());
    record.set<int32_t>(8, -7);
    record.set<int32_t>(9, 5);             // would end past the bytes
    record.set<uint8_t>(12, 1);            // just past them
    record.set<int32_t>(SIZE_MAX - 1, 3);  // offsets that wrap
    EXPECT_EQ(record.i32(8), -7);
    EXPECT_EQ(record.i32(9), 0);
    EXPECT_EQ(record.u8(12), 0);
    EXPECT_EQ(record.i32(SIZE_MAX - 1), 0);
    EXPECT_EQ(record.size(), 12u);
    EXPECT_TRUE(record.holds(8, 4));
    EXPECT_FALSE(record.holds(9, 4));
    EXPECT_FALSE(record.holds(13, 0));
}

TEST(ByteViewTest, ValuesAreLittleEndianAtAnyOffset) {
    const std::array<uint8_t, 7> bytes{0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12};
    const ByteView record(bytes.data(), bytes.size());
    EXPECT_EQ(record.u8(0), 0xFF);
    EXPECT_EQ(record.u16(1), 0x1234);
    EXPECT_EQ(record.u32(3), 0x12345678u);
    EXPECT_EQ(record.i32(3), 0x12345678);
    EXPECT_EQ(record.get<uint16_t>(6), 0);  // one byte short
}

struct TextCase {
    size_t field;
    std::string text;
    std::string stored;  // what the field then holds
};

TEST(ByteViewTest, TextsAreBoundedByTheFieldAndNulTerminated) {
    const TextCase kCases[] = {
        {8, "short", "short"},
        {8, "exactly8", "exactly"},
        {8, "much longer than the field", "much lo"},
        {1, "x", ""},
    };
    for (const TextCase& c : kCases) {
        std::array<uint8_t, 40> bytes{};
        MutableByteView record(bytes.data(), bytes.size());
        record.set<uint64_t>(4, ~uint64_t{0});
        record.set<uint8_t>(4 + c.field, 0x7E);  // the byte after the field
        record.setText(4, c.field, c.text);
        EXPECT_EQ(record.text(4, c.field), c.stored) << c.text;
        EXPECT_EQ(record.u8(4 + c.stored.size()), 0) << c.text;
        EXPECT_EQ(record.u8(4 + c.field), 0x7E) << c.text;
    }
}

TEST(ByteViewTest, AFieldMayBeFilledWithoutNulAndReadsBoundedByIt) {
    std::array<uint8_t, 40> bytes{};
    MutableByteView record(bytes.data(), bytes.size());
    record.set<uint8_t>(36, 'z');
    record.setField(4, 32, std::string(40, 'x'));
    EXPECT_EQ(record.text(4, 32), std::string(32, 'x'));
    EXPECT_EQ(record.u8(36), 'z');
    EXPECT_EQ(record.text(30, 32), std::string(6, 'x') + "z");  // ends at the bytes' end
    record.setField(30, 32, "no room");  // the field does not fit: nothing written
    EXPECT_EQ(record.u8(30), 'x');
    EXPECT_EQ(record.text(40, 8), "");  // a field that begins at the end holds no text
}

TEST(ByteViewTest, CopiesPastTheEndArriveAsZeros) {
    const std::array<uint8_t, 6> bytes{1, 2, 3, 4, 5, 6};
    const ByteView record(bytes.data(), bytes.size());
    std::array<uint8_t, 4> out{};
    out.fill(0xEE);
    record.copyOut(4, out.data(), out.size());
    EXPECT_EQ(out, (std::array<uint8_t, 4>{5, 6, 0, 0}));
    out.fill(0xEE);
    record.copyOut(SIZE_MAX, out.data(), out.size());
    EXPECT_EQ(out, (std::array<uint8_t, 4>{}));
    record.copyOut(1, out.data(), 2);
    EXPECT_EQ(out, (std::array<uint8_t, 4>{2, 3, 0, 0}));
}

TEST(ByteViewTest, ANullPointerViewsNoBytes) {
    const ByteView none(nullptr, 64);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_FALSE(none.holds(0, 1));
    EXPECT_EQ(none.u32(0), 0u);
    EXPECT_EQ(none.text(0, 16), "");
    uint8_t out[4] = {9, 9, 9, 9};
    none.copyOut(0, out, sizeof out);
    EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0);

    MutableByteView nowhere(nullptr, 64);
    nowhere.set<uint32_t>(0, 1);  // dropped
    nowhere.setText(0, 8, "text");
    nowhere.clear();
    EXPECT_EQ(nowhere.size(), 0u);
    EXPECT_EQ(ByteView().size(), 0u);
}

TEST(ByteViewTest, AWritableViewReadsAsAReadOnlyOne) {
    std::array<uint8_t, 8> bytes{};
    MutableByteView writable(bytes.data(), bytes.size());
    writable.set<uint32_t>(4, 0xA1B2C3D4u);
    const ByteView readable = writable;
    EXPECT_EQ(readable.data(), bytes.data());
    EXPECT_EQ(readable.u32(4), 0xA1B2C3D4u);
    writable.clear();
    EXPECT_EQ(readable.u32(4), 0u);  // a view, not a copy
}

}  // namespace
}  // namespace keldan::frame
