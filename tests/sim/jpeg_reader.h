// A minimal baseline JPEG reader for the stand-in's tests: one grayscale component, 8-bit
// quantisation tables, Huffman-coded, no restart intervals. It checks the marker structure as
// it goes, so a picture it reads is one a viewer shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace keldan::test {

struct DecodedJpeg {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // row by row

    uint8_t at(uint32_t x, uint32_t y) const { return pixels[size_t{y} * width + x]; }
};

// The image, or empty when the bytes are not such a JPEG or anything follows its EOI.
std::optional<DecodedJpeg> decodeJpeg(const uint8_t* data, size_t size);
inline std::optional<DecodedJpeg> decodeJpeg(const std::vector<uint8_t>& bytes) {
    return decodeJpeg(bytes.data(), bytes.size());
}

// Count of FF D9 pairs anywhere in the bytes.
size_t countEndMarkers(const uint8_t* data, size_t size);

}  // namespace keldan::test
