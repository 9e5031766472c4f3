// Values and texts of library records: never read or written past the record or a field.
#include <gtest/gtest.h>

#include <string>

#include "config/byte_record.h"

namespace keldan::config {
namespace {

TEST(ByteRecordTest, ValuesOutsideTheRecordReadZeroAndAreNotWritten) {
    ByteRecord record(12);
    record.set<int32_t>(8, -7);
    record.set<int32_t>(9, 5);             // would end past the record
    record.set<uint8_t>(12, 1);            // just past it
    record.set<int32_t>(SIZE_MAX - 1, 3);  // offsets that wrap
    EXPECT_EQ(record.i32(8), -7);
    EXPECT_EQ(record.i32(9), 0);
    EXPECT_EQ(record.u8(12), 0);
    EXPECT_EQ(record.i32(SIZE_MAX - 1), 0);
    EXPECT_EQ(record.size(), 12u);
}

struct TextCase {
    size_t field;
    std::string text;
    std::string stored;  // what the field then holds
};

TEST(ByteRecordTest, TextsAreBoundedByTheFieldAndNulTerminated) {
    const TextCase kCases[] = {
        {8, "short", "short"},
        {8, "exactly8", "exactly"},
        {8, "much longer than the field", "much lo"},
        {1, "x", ""},
    };
    for (const TextCase& c : kCases) {
        ByteRecord record(40);
        record.set<uint64_t>(4, ~uint64_t{0});
        record.set<uint8_t>(4 + c.field, 0x7E);  // the byte after the field
        record.setText(4, c.field, c.text);
        EXPECT_EQ(record.text(4, c.field), c.stored) << c.text;
        EXPECT_EQ(record.u8(4 + c.stored.size()), 0) << c.text;
        EXPECT_EQ(record.u8(4 + c.field), 0x7E) << c.text;
    }
}

TEST(ByteRecordTest, AFieldMayBeFilledWithoutNulAndReadsBoundedByIt) {
    ByteRecord record(40);
    record.set<uint8_t>(36, 'z');
    record.setField(4, 32, std::string(40, 'x'));
    EXPECT_EQ(record.text(4, 32), std::string(32, 'x'));
    EXPECT_EQ(record.u8(36), 'z');
    EXPECT_EQ(record.text(30, 32), std::string(6, 'x') + "z");  // ends at the record's end
    record.setField(30, 32, "no room");  // the field does not fit: nothing written
    EXPECT_EQ(record.u8(30), 'x');
}

}  // namespace
}  // namespace keldan::config
