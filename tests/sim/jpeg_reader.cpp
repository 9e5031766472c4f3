/*
 * Decodes a baseline grayscale JPEG into pixels, and gives nothing as soon as the data departs
 * from the narrow form it accepts. decodeJpeg walks the segments and collects quantisation and
 * Huffman tables and the picture size, all of which must come before the scan. The scan is then
 * read bit by bit, block by block: symbols become coefficients, and inverseTransform turns each
 * block into 8 by 8 pixels. The reader's final position is used to check that the picture ends
 * exactly where the data does.
 */
#include "jpeg_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace keldan::test {

namespace {

// Maps the place of a coefficient in the stream to row times 8 plus column: the entry at index 2
// is 8, meaning row 1, column 0.
constexpr std::array<uint8_t, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The arrays are indexed by code length, 1 to 16, with index 0 unused. Codes of one length are
// consecutive, so the lowest code and the index of its symbol are enough to find the others.
struct HuffmanTable {
    bool present = false;
    std::array<int32_t, 17> minCode{};
    std::array<int32_t, 17> maxCode{};  // -1: no code of that length
    std::array<int32_t, 17> firstIndex{};
    std::vector<uint8_t> symbols;
};

// Reads the entropy-coded data, dropping the zero byte stuffed after each 0xFF; stops at the
// first marker.
class BitReader {
  public:
    BitReader(const uint8_t* data, size_t size, size_t position)
        : data_(data), size_(size), position_(position) {}

    // The next bit, or -1 at a marker or the end of the data.
    int bit() {
        // Bits come out highest first: 0xA0 gives 1, 0, 1, then zeros. At a marker the position is
        // not moved, so the caller can look at the marker afterwards.
        if (left_ == 0) {
            if (position_ >= size_) return -1;
            const uint8_t byte = data_[position_];
            if (byte == 0xFF) {
                if (position_ + 1 >= size_ || data_[position_ + 1] != 0x00) return -1;
                position_ += 2;
            } else {
                ++position_;
            }
            current_ = byte;
            left_ = 8;
        }
        --left_;
        return (current_ >> left_) & 1;
    }
    // `count` bits as a number, or -1.
    int32_t bits(int count) {
        // A count of 0 gives 0 without reading, which is how a coefficient difference of size 0 is
        // handled.
        int32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const int next = bit();
            if (next < 0) return -1;
            value = (value << 1) | next;
        }
        return value;
    }
    // The bits left in the current byte are all 1 (padding).
    bool paddedToByte() const {
        // With 3 bits left the mask is 7, so the low three bits must all be set. With none left
        // there is no padding to check.
        return left_ == 0 || (current_ & ((1u << left_) - 1)) == ((1u << left_) - 1);
    }
    size_t position() const { return position_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t position_;
    uint8_t current_ = 0;
    int left_ = 0;
};

// Adds one bit at a time until the code is no higher than the highest of its length. Take two
// codes of length 2 (00, 01) and one of length 3 (100): for the bits 1, 0, 0, length 1 has no
// codes, at length 2 the value 2 exceeds 1, and at length 3 the value 4 matches and gives symbol
// index 2. The result is -1 when the data ends or no code fits; symbols are bytes, so the two
// cannot be confused.
int32_t decodeSymbol(BitReader& reader, const HuffmanTable& table) {
    int32_t code = 0;
    for (int length = 1; length <= 16; ++length) {
        const int next = reader.bit();
        if (next < 0) return -1;
        code = (code << 1) | next;
        if (table.maxCode[static_cast<size_t>(length)] >= code &&
            table.maxCode[static_cast<size_t>(length)] >= 0) {
            const auto index =
                static_cast<size_t>(table.firstIndex[static_cast<size_t>(length)] + code -
                                    table.minCode[static_cast<size_t>(length)]);
            return index < table.symbols.size() ? table.symbols[index] : -1;
        }
    }
    return -1;
}

// The lower half of the values of a given size stands for negative numbers. For size 3, 4 to 7
// stay as they are and 0 to 3 become -7 to -4; the value 2 gives 2 - 8 + 1 = -5.
int32_t extend(int32_t value, int size) {
    return size > 0 && value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

uint32_t u16At(const uint8_t* data) {
    return static_cast<uint32_t>(data[0] << 8 | data[1]);
}

// Sums all 64 coefficients for each pixel, which is slow but simple. Adding 128 undoes the shift
// that centres samples on zero: a first coefficient of -256 alone gives -256 / 8 + 128 = 96 in the
// whole block. The stride is the picture's width, so that each row of the block lands below the
// last.
void inverseTransform(const std::array<double, 64>& coefficients, uint8_t* out, size_t stride) {
    // Built once, on first use. The scale factors are included in the table, so the sum below
    // needs none of its own.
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
    for (size_t y = 0; y < 8; ++y) {
        for (size_t x = 0; x < 8; ++x) {
            double sum = 0;
            for (size_t v = 0; v < 8; ++v) {
                for (size_t u = 0; u < 8; ++u)
                    sum += coefficients[v * 8 + u] * cosines[u * 8 + x] * cosines[v * 8 + y];
            }
            // Rounding and strong coefficients can push a sum outside 0 to 255, and the cast would
            // wrap it without the clamp.
            out[y * stride + x] =
                static_cast<uint8_t>(std::clamp(std::lround(sum + 128), 0L, 255L));
        }
    }
}

}  // namespace

// Looks at every byte pair without regard to segments, so a pair inside a table or comment counts
// too. Writing the bound as i + 1 keeps a size of 0 from wrapping.
size_t countEndMarkers(const uint8_t* data, size_t size) {
    size_t count = 0;
    for (size_t i = 0; i + 1 < size; ++i)
        count += data[i] == 0xFF && data[i + 1] == 0xD9;
    return count;
}

std::optional<DecodedJpeg> decodeJpeg(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    std::array<std::array<uint16_t, 64>, 4> quantisation{};  // zig-zag order
    std::array<bool, 4> haveQuantisation{};
    std::array<HuffmanTable, 2> dc, ac;
    DecodedJpeg image;
    size_t quantisationId = 0;
    size_t position = 2;
    for (;;) {
        // A segment needs at least its marker and length, 4 bytes. Data that runs out before a
        // scan ends here as well, so the loop cannot run on.
        if (position + 4 > size || data[position] != 0xFF) return std::nullopt;
        const uint8_t marker = data[position + 1];
        const uint32_t length = u16At(data + position + 2);
        const uint8_t* segment = data + position + 4;
        // The length includes its own two bytes but not the marker, hence the minimum of 2 and the
        // extra 2 in the bounds check.
        if (length < 2 || position + 2 + length > size) return std::nullopt;
        const size_t segmentSize = length - 2;
        // Moved on before the segment is handled, so in the scan branch it already points at the
        // first entropy-coded byte.
        position += 2 + length;
        if (marker == 0xDB) {  // DQT
            // One segment may hold several tables of 65 bytes each: an id byte and 64 values. A
            // non-zero upper half of the id byte would mean 16-bit values, which are refused.
            for (size_t at = 0; at < segmentSize; at += 65) {
                const size_t id = segment[at] & 0x0F;
                if ((segment[at] >> 4) != 0 || id > 3 || at + 65 > segmentSize) return std::nullopt;
                for (size_t i = 0; i < 64; ++i)
                    quantisation[id][i] = segment[at + 1 + i];
                haveQuantisation[id] = true;
            }
        } else if (marker == 0xC0) {  // SOF0
            // Nine bytes are six fixed ones plus three for a single component, and samples must
            // have 8 bits.
            if (segmentSize != 9 || segment[0] != 8 || segment[5] != 1) return std::nullopt;
            image.height = u16At(segment + 1);
            image.width = u16At(segment + 3);
            if (segment[7] != 0x11 || segment[8] > 3) return std::nullopt;
            // Just the id is kept, as the table itself may still follow; the scan checks that it
            // has arrived.
            quantisationId = segment[8];
        } else if (marker == 0xC4) {  // DHT
            for (size_t at = 0; at < segmentSize;) {
                const size_t tableClass = segment[at] >> 4;
                const size_t id = segment[at] & 0x0F;
                if (tableClass > 1 || id > 1 || at + 17 > segmentSize) return std::nullopt;
                HuffmanTable& table = (tableClass == 0 ? dc : ac)[id];
                table = HuffmanTable{};
                table.present = true;
                size_t total = 0;
                int32_t code = 0;
                // Codes are assigned in order of length: after the codes of one length, the next
                // value is doubled to start the longer ones. A length with no codes gets -1 as its
                // highest, which no code can match.
                for (size_t bits = 1; bits <= 16; ++bits) {
                    const uint8_t count = segment[at + bits];
                    table.firstIndex[bits] = static_cast<int32_t>(total);
                    table.minCode[bits] = code;
                    table.maxCode[bits] = count > 0 ? code + count - 1 : -1;
                    code = (code + count) << 1;
                    total += count;
                }
                // The number of symbols is known only once the 16 counts are added up, so the
                // bounds check comes here, before the copy.
                if (at + 17 + total > segmentSize) return std::nullopt;
                table.symbols.assign(segment + at + 17, segment + at + 17 + total);
                at += 17 + total;
            }
        } else if (marker == 0xDA) {  // SOS
            // One component with the full range 0 to 63 in a single pass, which rules out
            // progressive scans.
            if (segmentSize != 6 || segment[0] != 1 || segment[3] != 0 || segment[4] != 63 ||
                segment[5] != 0)
                return std::nullopt;
            const size_t dcId = segment[2] >> 4;
            const size_t acId = segment[2] & 0x0F;
            // A missing frame header shows as width 0. Sizes must be multiples of 8 so that whole
            // blocks fill the picture exactly and no block writes past the pixels.
            if (image.width == 0 || image.height == 0 || image.width % 8 != 0 ||
                image.height % 8 != 0 || dcId > 1 || acId > 1 || !dc[dcId].present ||
                !ac[acId].present || !haveQuantisation[quantisationId])
                return std::nullopt;
            const auto& table = quantisation[quantisationId];
            image.pixels.assign(size_t{image.width} * image.height, 0);
            BitReader reader(data, size, position);
            int32_t previousDc = 0;
            for (uint32_t top = 0; top < image.height; top += 8) {
                for (uint32_t left = 0; left < image.width; left += 8) {
                    std::array<double, 64> coefficients{};
                    const int32_t dcSize = decodeSymbol(reader, dc[dcId]);
                    if (dcSize < 0 || dcSize > 11) return std::nullopt;
                    const int32_t dcBits = reader.bits(dcSize);
                    if (dcBits < 0) return std::nullopt;
                    // The first coefficient is stored as the difference from the previous block's,
                    // so the blocks must be decoded in order: differences of -8 and then 3 give -8
                    // and -5.
                    previousDc += extend(dcBits, dcSize);
                    coefficients[0] = previousDc * table[0];
                    for (size_t k = 1; k < 64;) {
                        const int32_t symbol = decodeSymbol(reader, ac[acId]);
                        if (symbol < 0) return std::nullopt;
                        // The upper half of the symbol is a number of zeros to skip, the lower
                        // half the size of the value that follows. At k = 1, symbol 0x23 skips to
                        // k = 3 and reads 3 bits, and the value goes to position 16.
                        const int run = symbol >> 4;
                        const int bits = symbol & 0x0F;
                        if (bits == 0) {
                            // With size 0, a run of 15 stands for 16 zeros and the block goes on;
                            // another run leaves the remaining coefficients at zero.
                            if (run != 15) break;  // end of block
                            k += 16;
                            continue;
                        }
                        k += static_cast<size_t>(run);
                        const int32_t value = reader.bits(bits);
                        // The run can carry k past the last coefficient, so it is checked before
                        // it indexes the tables.
                        if (k > 63 || value < 0) return std::nullopt;
                        coefficients[kZigzag[k]] = extend(value, bits) * table[k];
                        ++k;
                    }
                    inverseTransform(coefficients,
                                     image.pixels.data() + size_t{top} * image.width + left,
                                     image.width);
                }
            }
            // The last byte must be filled up with ones; its unread bits are then dropped, and the
            // position already names the byte after it.
            if (!reader.paddedToByte()) return std::nullopt;
            position = reader.position();
            // The entropy-coded data ends with the EOI, and nothing follows it.
            if (position + 2 != size || data[position] != 0xFF || data[position + 1] != 0xD9)
                return std::nullopt;
            return image;
        } else if (marker < 0xE0 && marker != 0xFE) {
            return std::nullopt;  // a marker a baseline grayscale picture does not have
        }
    }
}

}  // namespace keldan::test
