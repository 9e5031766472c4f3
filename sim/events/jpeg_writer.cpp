/*
 * Draws a simple grayscale test picture and encodes it as a baseline JPEG held in memory.
 * encodeJpeg writes the headers, then takes the image in 8x8 blocks from left to right and top to
 * bottom: each block is transformed, quantised into zig-zag order and written as Huffman codes
 * through a BitWriter. The same quantisation and Huffman tables go into the headers and drive the
 * encoding, so a change to one of them reaches both. Headers, coded bits and the end marker are
 * appended to one vector, so their order in the code is their order in the file.
 */
#include "sim/events/jpeg_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace qxsim {

namespace {

constexpr int kQuality = 75;

// Natural (row-major) index of each coefficient in zig-zag order.
constexpr std::array<uint8_t, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The standard luminance quantisation table, row-major, at quality 50.
constexpr std::array<uint8_t, 64> kLuminanceTable = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// The standard luminance Huffman tables: code counts per length 1..16, then the symbols.
constexpr std::array<uint8_t, 16> kDcCounts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
// The symbols are bit counts of DC differences. The counts above must add up to the size of this
// array, because buildCodes takes one symbol for each code.
constexpr std::array<uint8_t, 12> kDcSymbols = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<uint8_t, 16> kAcCounts = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
// The high four bits of a symbol give the number of zeros before a coefficient, the low four the
// bit count of that coefficient. 0x00 and 0xF0 stand apart as end of block and sixteen zeros.
constexpr std::array<uint8_t, 162> kAcSymbols = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
    0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52,
    0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
    0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6,
    0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3,
    0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
    0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// The code sits in the low bits. Length 0 marks a symbol without a code, for which BitWriter would
// write nothing.
struct Code {
    uint16_t bits = 0;
    uint8_t length = 0;
};
using CodeTable = std::array<Code, 256>;

// Canonical codes: the codes of each length count up from the last code of the length before,
// shifted left by one.
template <size_t Symbols>
CodeTable buildCodes(const std::array<uint8_t, 16>& counts,
                     const std::array<uint8_t, Symbols>& symbols) {
    CodeTable table{};
    uint16_t code = 0;
    size_t next = 0;
    // For the DC table, length 2 gives symbol 0 the code 00. The counter goes to 1 and is shifted
    // to 2, so symbols 1 to 5 get 010 to 110 at length 3. It then stands at 7 and is shifted to
    // 14, which makes symbol 6 1110.
    for (uint8_t length = 1; length <= 16; ++length) {
        for (uint8_t i = 0; i < counts[length - 1u]; ++i)
            table[symbols[next++]] = Code{code++, length};
        code = static_cast<uint16_t>(code << 1);
    }
    return table;
}

std::array<uint8_t, 64> quantisationTable() {
    // Quality 75 gives a scale of 50 per cent, so the first entry becomes (16 * 50 + 50) / 100 =
    // 8. The clamp below keeps entries within one byte and above zero, as encodeJpeg divides by
    // them.
    const int scale = kQuality < 50 ? 5000 / kQuality : 200 - 2 * kQuality;
    std::array<uint8_t, 64> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] =
            static_cast<uint8_t>(std::clamp((kLuminanceTable[i] * scale + 50) / 100, 1, 255));
    return table;
}

// Writes the entropy-coded data: bits most significant first, a zero byte after every 0xFF so
// that no marker appears, and 1 bits to fill the last byte.
class BitWriter {
  public:
    // Holds a reference, so the vector must outlive the writer, and nothing else may append to it
    // between the first put and flush.
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

    void put(uint32_t bits, uint32_t length) {
        // Takes the low `length` bits from the highest down. Length 0 writes nothing, which is
        // what a zero DC difference needs for its extra bits.
        for (uint32_t i = length; i-- > 0;) {
            current_ = static_cast<uint8_t>((current_ << 1) | ((bits >> i) & 1u));
            if (++filled_ == 8) emit();
        }
    }
    void put(const Code& code) { put(code.bits, code.length); }
    void flush() {
        // Ends because emit sets filled_ back to 0; on a byte boundary nothing is added. Without
        // this call up to seven bits would stay in current_ and be lost.
        while (filled_ != 0)
            put(1, 1);
    }

  private:
    void emit() {
        out_.push_back(current_);
        if (current_ == 0xFF) out_.push_back(0x00);
        current_ = 0;
        filled_ = 0;
    }

    std::vector<uint8_t>& out_;
    uint8_t current_ = 0;
    int filled_ = 0;
};

// Bits needed for the magnitude of a coefficient.
uint32_t category(int value) {
    // 0 needs 0 bits, 1 needs 1, -5 needs 3 and 255 needs 8.
    uint32_t magnitude = static_cast<uint32_t>(std::abs(value));
    uint32_t bits = 0;
    while (magnitude != 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

// The category's extra bits: the value itself when positive, else its ones' complement.
uint32_t extraBits(int value, uint32_t size) {
    // For -5 in 3 bits this is -5 + 8 - 1 = 2, or 010, the complement of 101. Positive values
    // start with a 1 bit and negative ones with a 0 bit, which is how a decoder tells the sign.
    return value >= 0 ? static_cast<uint32_t>(value)
                      : static_cast<uint32_t>(value + (1 << size) - 1);
}

// Forward DCT of one 8x8 block of level-shifted samples, row-major.
std::array<double, 64> transform(const std::array<double, 64>& samples) {
    // Row u holds the cosine of frequency u at the eight sample positions, scaled so that the
    // transform is orthonormal. A flat block of value v thus gives 8 * v as its first coefficient
    // and zero, up to rounding, elsewhere. Built once, on the first call.
    static const std::array<double, 64> cosines = [] {
        const double pi = std::acos(-1.0);
        std::array<double, 64> table{};
        for (int u = 0; u < 8; ++u) {
            for (int x = 0; x < 8; ++x)
                table[static_cast<size_t>(u * 8 + x)] =
                    std::cos((2 * x + 1) * u * pi / 16) * (u == 0 ? std::sqrt(0.125) : 0.5);
        }
        return table;
    }();
    // The transform is separable: rows first, then columns of that result. This takes 1024
    // products a block instead of 4096.
    std::array<double, 64> rows{};  // rows transformed
    for (size_t y = 0; y < 8; ++y) {
        for (size_t u = 0; u < 8; ++u) {
            double sum = 0;
            for (size_t x = 0; x < 8; ++x)
                sum += samples[y * 8 + x] * cosines[u * 8 + x];
            rows[y * 8 + u] = sum;
        }
    }
    std::array<double, 64> result{};
    for (size_t u = 0; u < 8; ++u) {
        for (size_t v = 0; v < 8; ++v) {
            double sum = 0;
            for (size_t y = 0; y < 8; ++y)
                sum += rows[y * 8 + u] * cosines[v * 8 + y];
            // Vertical frequency selects the row, matching the row-major indices in kZigzag and
            // the quantisation table.
            result[v * 8 + u] = sum;
        }
    }
    return result;
}

void putU16(std::vector<uint8_t>& out, uint32_t value) {
    // JPEG stores 16-bit values with the high byte first. Bits above the low 16 are dropped.
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void putMarker(std::vector<uint8_t>& out, uint8_t marker) {
    // Goes straight to the output without a stuffed zero, so coded data before it must have been
    // flushed.
    out.push_back(0xFF);
    out.push_back(marker);
}

template <size_t Symbols>
void putHuffmanTable(std::vector<uint8_t>& out, uint8_t classAndId,
                     const std::array<uint8_t, 16>& counts,
                     const std::array<uint8_t, Symbols>& symbols) {
    out.push_back(classAndId);
    out.insert(out.end(), counts.begin(), counts.end());
    out.insert(out.end(), symbols.begin(), symbols.end());
}

void putHeaders(std::vector<uint8_t>& out, uint32_t width, uint32_t height,
                const std::array<uint8_t, 64>& quantisation) {
    putMarker(out, 0xD8);  // SOI

    putMarker(out, 0xE0);  // APP0: JFIF 1.01, square pixels, no thumbnail
    // Segment lengths include their own two bytes but not the marker: 2 + 5 + 9 = 16 here.
    putU16(out, 16);
    for (const uint8_t byte : {'J', 'F', 'I', 'F', '\0'})
        out.push_back(byte);
    for (const uint8_t byte : {1, 1, 0, 0, 1, 0, 1, 0, 0})
        out.push_back(byte);

    putMarker(out, 0xDB);  // DQT: table 0, 8-bit values in zig-zag order
    putU16(out, 2 + 1 + 64);
    out.push_back(0x00);
    // The table is kept row-major for the division in encodeJpeg and reordered only for the file.
    for (const uint8_t index : kZigzag)
        out.push_back(quantisation[index]);

    putMarker(out, 0xC0);  // SOF0: 8-bit samples, one component, no subsampling, table 0
    putU16(out, 2 + 6 + 3);
    out.push_back(8);
    // The frame header has the height before the width.
    putU16(out, height);
    putU16(out, width);
    out.push_back(1);
    for (const uint8_t byte : {1, 0x11, 0})
        out.push_back(byte);

    putMarker(out, 0xC4);  // DHT: DC table 0 and AC table 0
    // 2 + 17 + 12 + 17 + 162 = 210; each 17 is the class and id byte plus sixteen counts.
    putU16(out, 2 + 17 + kDcSymbols.size() + 17 + kAcSymbols.size());
    putHuffmanTable(out, 0x00, kDcCounts, kDcSymbols);
    putHuffmanTable(out, 0x10, kAcCounts, kAcSymbols);

    putMarker(out, 0xDA);  // SOS: the one component with tables 0/0, all 64 coefficients
    putU16(out, 2 + 1 + 2 + 3);
    for (const uint8_t byte : {1, 1, 0x00, 0, 63, 0})
        out.push_back(byte);
}

}  // namespace

std::vector<uint8_t> testImage(uint32_t width, uint32_t height, uint8_t shade) {
    const bool dark = shade < 128;
    const uint8_t frame = dark ? 235 : 20;
    // Cannot wrap: a dark shade gives at most 127 + 96 = 223, a light one at least 128 - 96 = 32.
    const uint8_t band = static_cast<uint8_t>(dark ? shade + 96 : shade - 96);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, shade);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t& pixel = pixels[static_cast<size_t>(y) * width + x];
            // Adding 2 to x and y avoids the unsigned underflow that width - 2 would have for tiny
            // images. The frame is tested first, so it also crosses the ends of the band. At
            // height 240 the band covers rows 90 to 149.
            if (x < 2 || y < 2 || x + 2 >= width || y + 2 >= height)
                pixel = frame;
            else if (y >= height * 3 / 8 && y < height * 5 / 8)
                pixel = band;
        }
    }
    return pixels;
}

std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& pixels, uint32_t width,
                                uint32_t height) {
    const auto validSide = [](uint32_t side) {
        return side >= kJpegMinSide && side <= kJpegMaxSide && side % 8 == 0;
    };
    // Whole blocks mean that no edge padding is needed, and the exact pixel count keeps the block
    // loops inside the vector.
    if (!validSide(width) || !validSide(height) ||
        pixels.size() != static_cast<size_t>(width) * height)
        return {};
    static const CodeTable dcCodes = buildCodes(kDcCounts, kDcSymbols);
    static const CodeTable acCodes = buildCodes(kAcCounts, kAcSymbols);
    static const std::array<uint8_t, 64> quantisation = quantisationTable();

    std::vector<uint8_t> out;
    out.reserve(1024 + static_cast<size_t>(width) * height / 4);
    putHeaders(out, width, height, quantisation);
    BitWriter bits(out);
    int previousDc = 0;
    std::array<double, 64> samples{};
    for (uint32_t top = 0; top < height; top += 8) {
        for (uint32_t left = 0; left < width; left += 8) {
            // Shifts samples from 0..255 to -128..127, the range the transform expects around
            // zero.
            for (size_t y = 0; y < 8; ++y) {
                for (size_t x = 0; x < 8; ++x)
                    samples[y * 8 + x] = pixels[(top + y) * width + left + x] - 128.0;
            }
            const std::array<double, 64> coefficients = transform(samples);
            std::array<int, 64> quantised{};  // zig-zag order
            for (size_t i = 0; i < 64; ++i) {
                const size_t natural = kZigzag[i];
                quantised[i] =
                    static_cast<int>(std::lround(coefficients[natural] / quantisation[natural]));
            }

            // The first coefficient is coded as its change from the block before, starting from 0.
            // The quantised value is carried on because a decoder knows only that one. With a
            // divisor of 8 it stays within -128 to 127, so a difference needs at most 8 bits and
            // has a code.
            const int difference = quantised[0] - previousDc;
            previousDc = quantised[0];
            const uint32_t dcSize = category(difference);
            bits.put(dcCodes[dcSize]);
            bits.put(extraBits(difference, dcSize), dcSize);

            uint32_t zeros = 0;
            for (size_t i = 1; i < 64; ++i) {
                if (quantised[i] == 0) {
                    ++zeros;
                    continue;
                }
                // A symbol can hold a run of at most 15. Twenty zeros before a 3 give one 0xF0,
                // leaving four, then symbol 0x42 and the bits 11.
                for (; zeros >= 16; zeros -= 16)
                    bits.put(acCodes[0xF0]);  // sixteen zeros
                const uint32_t size = category(quantised[i]);
                bits.put(acCodes[(zeros << 4) | size]);
                bits.put(extraBits(quantised[i], size), size);
                zeros = 0;
            }
            // Trailing zeros are never spelled out as runs. A block whose last coefficient is
            // non-zero is already full and gets no end code.
            if (zeros > 0) bits.put(acCodes[0x00]);  // end of block
        }
    }
    bits.flush();
    putMarker(out, 0xD9);  // EOI
    return out;
}

std::vector<uint8_t> makeJpeg(uint32_t width, uint32_t height, uint8_t shade) {
    // Refuses oversized sides before testImage allocates the pixels. Other invalid sizes are left
    // for encodeJpeg to reject.
    if (width > kJpegMaxSide || height > kJpegMaxSide) return {};
    return encodeJpeg(testImage(width, height, shade), width, height);
}

}  // namespace qxsim
