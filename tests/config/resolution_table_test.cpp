// The resolution table searched both ways.
#include <gtest/gtest.h>

#include "config/resolution_table.h"

namespace keldan::config {
namespace {

// Looks up codes by picture size and sizes by code, with hand-written cases first and then over
// the whole table. A search without a match gives -1, or -1 by -1 for a size.
struct ResolutionCase {
    int64_t width;
    int64_t height;
    int32_t code;
};

// A match must be exact and in order: 1088 lines are not taken for 1080, and 1080 x 1920 is not
// turned.
constexpr ResolutionCase kSizesToCodes[] = {
    {1920, 1080, 28}, {1920, 1088, -1}, {704, 576, 1},    {3840, 2160, 61}, {2432, 2050, 33},
    {160, 90, 44},    {320, 176, 49},   {1080, 1920, -1}, {0, 0, -1},       {-1, -1, -1},
};

TEST(ResolutionTableTest, SizeToCode) {
    for (const ResolutionCase& c : kSizesToCodes) {
        EXPECT_EQ(resolutionCodeOf(c.width, c.height), c.code) << c.width << " x " << c.height;
    }
}

constexpr ResolutionCase kCodesToSizes[] = {
    {1920, 1080, 28}, {704, 576, 1}, {3840, 2160, 61}, {2560, 1920, 37}, {960, 576, 39},
    {-1, -1, 3},      {-1, -1, 6},   {-1, -1, 9},      {-1, -1, 12},     {-1, -1, 38},
    {-1, -1, 0},      {-1, -1, 62},  {-1, -1, -1},
};

TEST(ResolutionTableTest, CodeToSize) {
    for (const ResolutionCase& c : kCodesToSizes) {
        EXPECT_EQ(pictureSizeOf(c.code), (PictureSize{c.width, c.height})) << "code " << c.code;
    }
}

TEST(ResolutionTableTest, EveryEntryRoundTripsBothWays) {
    EXPECT_EQ(ResolutionTable.size(), 56u);
    // Passes only while no two entries share a code or a size, as one of such a pair would come
    // back as the other.
    for (const Resolution& entry : ResolutionTable) {
        EXPECT_EQ(resolutionCodeOf(entry.size.width, entry.size.height), entry.code);
        EXPECT_EQ(pictureSizeOf(entry.code), entry.size);
    }
    // Evaluated while compiling, so both searches have to stay constexpr.
    static_assert(resolutionCodeOf(1280, 720) == 27 && pictureSizeOf(27) == PictureSize{1280, 720});
}

}  // namespace
}  // namespace keldan::config
