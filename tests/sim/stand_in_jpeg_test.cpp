// The stand-in's JPEG writer, read back with a baseline reader: the marker structure, the
// image a viewer shows, and the sizes and buffers it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "jpeg_reader.h"
#include "qxsim.h"

namespace keldan::test {
namespace {

// Writes pictures with QXSIM_MakeJpeg and checks them twice: the raw bytes for their markers, and
// the decoded image for its size and shades. makeJpeg() hands the writer a 4 MiB buffer and then
// cuts it to the returned size, so a refused picture comes back as an empty vector. The last test
// calls the writer directly, because it needs control over the buffer and its stated size.
std::vector<uint8_t> makeJpeg(uint32_t width, uint32_t height, uint8_t shade) {
    std::vector<uint8_t> out(4u << 20);
    const uint32_t size =
        QXSIM_MakeJpeg(width, height, shade, out.data(), static_cast<uint32_t>(out.size()));
    out.resize(size);
    return out;
}

int distance(uint8_t a, uint8_t b) {
    return std::abs(int{a} - int{b});
}

TEST(StandInJpegTest, PicturesAreBaselineJpegsOfTheShadeWithAFrameAndABand) {
    struct Case {
        uint32_t width;
        uint32_t height;
        uint8_t shade;
    };
    // Both sides are multiples of 8 and reach up to 1024; the shades include both ends of the
    // range, 0 and 255.
    const Case cases[] = {{8, 8, 30},     {16, 8, 200},     {96, 32, 200},   {160, 120, 64},
                          {320, 240, 0},  {320, 240, 96},   {320, 240, 255}, {1024, 64, 128},
                          {64, 1024, 10}, {1024, 1024, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " shade " << int{c.shade});
        const std::vector<uint8_t> jpeg = makeJpeg(c.width, c.height, c.shade);
        ASSERT_GT(jpeg.size(), 4u);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
        EXPECT_EQ(jpeg.back(), 0xD9);
        EXPECT_EQ(countEndMarkers(jpeg.data(), jpeg.size()), 1u);  // no stray EOI
        // Nine bytes: the APP0 marker, its length 0x0010 and "JFIF" with its NUL. memcmp is needed
        // because the sequence contains zero bytes, where a string comparison would stop.
        EXPECT_EQ(std::memcmp(jpeg.data() + 2, "\xFF\xE0\x00\x10JFIF\0", 9), 0);

        const auto image = decodeJpeg(jpeg);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Smaller pictures are checked only for structure and size, not for the shades of their
        // parts.
        if (c.width < 64 || c.height < 64) continue;
        // Background between the frame and the band, the band across the middle, the frame
        // along the edges.
        const uint8_t background = image->at(c.width / 4, c.height / 5);
        // JPEG coding is lossy, so the background may be off by up to 6. The band and the frame
        // must differ from the shade by far more, which keeps the three apart.
        EXPECT_LE(distance(background, c.shade), 6);
        EXPECT_GE(distance(image->at(c.width / 2, c.height / 2), c.shade), 64);
        EXPECT_GE(distance(image->at(0, c.height / 5), c.shade), 48);
        EXPECT_GE(distance(image->at(c.width / 4, c.height - 1), c.shade), 48);
    }
}

TEST(StandInJpegTest, TheShadeChangesTheBytesAndTheSameShadeGivesTheSameBytes) {
    const std::vector<uint8_t> dark = makeJpeg(320, 240, 40);
    EXPECT_EQ(makeJpeg(320, 240, 40), dark);
    // One step of shade is enough to change the file.
    EXPECT_NE(makeJpeg(320, 240, 41), dark);
    EXPECT_NE(makeJpeg(320, 240, 220), dark);
    EXPECT_NE(makeJpeg(320, 232, 40), dark);
}

TEST(StandInJpegTest, InvalidSizesAndSmallBuffersGiveNothing) {
    // A side is refused when it is 0, not a multiple of 8, or above 1024. 1032 is 1024 + 8, so
    // only the upper limit can reject it.
    const std::pair<uint32_t, uint32_t> invalid[] = {{0, 8},    {8, 0},    {7, 8},      {8, 12},
                                                     {1032, 8}, {8, 2048}, {4096, 4096}};
    std::vector<uint8_t> out(1u << 20, 0xAB);
    for (const auto& [width, height] : invalid) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        EXPECT_EQ(QXSIM_MakeJpeg(width, height, 100, out.data(), static_cast<uint32_t>(out.size())),
                  0u);
    }
    const uint32_t size =
        QXSIM_MakeJpeg(96, 64, 100, out.data(), static_cast<uint32_t>(out.size()));
    ASSERT_GT(size, 0u);
    // One byte too few gives 0 rather than a cut-off picture, while a buffer of exactly the needed
    // size is accepted below.
    EXPECT_EQ(QXSIM_MakeJpeg(96, 64, 100, out.data(), size - 1), 0u);
    EXPECT_EQ(QXSIM_MakeJpeg(96, 64, 100, nullptr, size), 0u);
    std::vector<uint8_t> exact(size);
    EXPECT_EQ(QXSIM_MakeJpeg(96, 64, 100, exact.data(), size), size);
    EXPECT_EQ(exact, std::vector<uint8_t>(out.begin(), out.begin() + size));
}

}  // namespace
}  // namespace keldan::test
