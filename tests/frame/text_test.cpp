// Bounded text copies and the conversions of the host's time record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/sdk_time.h"
#include "frame/text.h"

namespace keldan::test {
namespace {

struct CopyCase {
    const char* source;
    size_t sourceSize;
    size_t destinationSize;
    const char* expected;
};

constexpr CopyCase kCopies[] = {
    {"camera", 7, 16, "camera"},     // fits with its NUL
    {"camera", 7, 4, "cam"},         // cut to the destination
    {"cameraXYZ", 6, 16, "camera"},  // source field ends before its NUL
    {"", 1, 8, ""},
    {nullptr, 0, 8, ""},
    {"abc", 3, 1, ""},  // room for the NUL only
};

TEST(TextTest, CopiesAreBoundedAndTerminated) {
    for (const CopyCase& copy : kCopies) {
        char destination[32];
        std::memset(destination, '#', sizeof destination);
        frame::copyText(destination, copy.destinationSize, copy.source, copy.sourceSize);
        EXPECT_STREQ(destination, copy.expected) << (copy.source ? copy.source : "null");
        // Nothing is written after the NUL.
        const size_t length = std::strlen(copy.expected);
        EXPECT_EQ(destination[length + 1], '#');
    }
}

TEST(TextTest, HostTimeConvertsFieldByField) {
    const SDK_TIME zeroSize{0, 2026, 12, 22, 23, 59, 58};
    const QXNETSDK_TIME library = frame::toLibraryTime(zeroSize);
    EXPECT_EQ(library.year, 2026u);
    EXPECT_EQ(library.month, 12u);
    EXPECT_EQ(library.day, 22u);
    EXPECT_EQ(library.hour, 23u);
    EXPECT_EQ(library.minute, 59u);
    EXPECT_EQ(library.second, 58u);

    const SDK_TIME back = frame::toHostTime(library);
    EXPECT_EQ(back.size, 56);
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.second, 58);

    const SDK_TIME wide{56, 0x100000000 + 5, 1, 1, 0, 0, 0};
    EXPECT_EQ(frame::toLibraryTime(wide).year, 5u);  // the low 32 bits
}

}  // namespace
}  // namespace keldan::test
