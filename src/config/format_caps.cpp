/*
 * Turns a format's capabilities into fixed-length host lists and bounds the counts found in device
 * records. Each fill function sets all slots to -1 and then writes from the front, so unused slots
 * at the end stay -1. In the resolution list a -1 can also stand between valid codes, so a reader
 * must not take the first one as the end.
 */
#include "config/format_caps.h"

#include <algorithm>

#include "config/resolution_table.h"

namespace keldan::config {

namespace {

// Extended codec bytes that name no codec.
constexpr bool namesExtendedCodec(uint8_t value) {
    return value != 0 && value != 2;
}

constexpr int32_t kExtendedCodecBase = 100;

}  // namespace

size_t mainStreamsOf(const EncodeRecord& record) {
    return clampCount(record.mainCount, QXNETSDK_ENCODE_STREAMS);
}

size_t extraStreamsOf(const EncodeRecord& record) {
    return clampCount(record.extraCount, QXNETSDK_ENCODE_STREAMS);
}

size_t pictureSizesOf(const FormatCapsBlock& block) {
    return clampCount(block.pictureSizeCount, QXNETSDK_CAPS_PICTURE_SIZES);
}

size_t audioCodecsOf(const FormatCapsBlock& block) {
    return clampCount(block.audioCodecCount, QXNETSDK_CAPS_AUDIO_CODECS);
}

// With five slots, a mask of binary 101 and extended bytes whose only codec is 3, the result is 0,
// 2, 103, -1, -1. Mask codecs come first, so they take the slots when room is short.
void fillCodecList(const FormatCapsBlock& block, std::span<int32_t> slots) {
    std::fill(slots.begin(), slots.end(), -1);
    size_t next = 0;
    for (int32_t bit = 0; bit < 32 && next < slots.size(); ++bit) {
        if (block.videoCodecMask & (uint32_t{1} << bit)) slots[next++] = bit;
    }
    for (uint8_t value : block.extendedCodecs) {
        if (next < slots.size() && namesExtendedCodec(value))
            slots[next++] = kExtendedCodecBase + value;
    }
}

void fillResolutionList(const FormatCapsBlock& block, std::span<int32_t> slots) {
    std::fill(slots.begin(), slots.end(), -1);
    // Bounded by the block's own entries and the host's slots, whichever is fewer.
    const size_t count = std::min(pictureSizesOf(block), slots.size());
    for (size_t i = 0; i < count; ++i) {
        const QXNETSDK_PICTURE_SIZE& size = block.pictureSizes[i];
        slots[i] = resolutionCodeOf(size.width, size.height);
    }
}

void fillAudioCodecList(const FormatCapsBlock& block, std::span<int32_t> slots) {
    std::fill(slots.begin(), slots.end(), -1);
    const size_t count = std::min(audioCodecsOf(block), slots.size());
    std::copy_n(block.audioCodecs, count, slots.begin());
}

}  // namespace keldan::config
