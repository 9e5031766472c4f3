// A small baseline JPEG encoder for the pictures of simulated events: one grayscale component,
// the standard luminance quantisation table at a fixed quality and the standard luminance
// Huffman tables, so any viewer shows the image.
#pragma once

#include <cstdint>
#include <vector>

namespace qxsim {

constexpr uint32_t kJpegMinSide = 8;
constexpr uint32_t kJpegMaxSide = 1024;

// The test image of a shade: the background in that shade, a frame 2 px wide and a
// horizontal band across the middle in contrasting shades. Row by row, width x height bytes.
std::vector<uint8_t> testImage(uint32_t width, uint32_t height, uint8_t shade);

// Encodes a grayscale image (row by row, width x height bytes). Width and height are multiples
// of 8 from 8 to 1024; empty for any other size.
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& pixels, uint32_t width,
                                uint32_t height);

// The JPEG of testImage(width, height, shade); empty for an invalid size.
std::vector<uint8_t> makeJpeg(uint32_t width, uint32_t height, uint8_t shade);

}  // namespace qxsim
