// Host lists from capability blocks, and device counts kept inside the slots they index.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "config/format_caps.h"

namespace keldan::config {
namespace {

// Bit n of the mask stands for codec n. An extended value v is listed as 100 + v after the mask's
// codes, except that 0 and 2 add nothing. Unused slots hold -1.
struct CodecCase {
    uint32_t mask;
    std::array<uint8_t, 4> extended;
    std::array<int32_t, 10> expected;
};

// In the first row bits 1 and 4 give 1 and 4, then extended 1 and 3 give 101 and 103. In the last
// row the mask's nine codes leave one slot, which 101 takes, and 103 is dropped.
const CodecCase kCodecCases[] = {
    {(1u << 1) | (1u << 4), {1, 0, 2, 3}, {1, 4, 101, 103, -1, -1, -1, -1, -1, -1}},
    {0, {0, 0, 0, 0}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {0xFFFu, {5, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // more than 10: lowest kept
    {1u << 31, {255, 2, 0, 1}, {31, 355, 101, -1, -1, -1, -1, -1, -1, -1}},
    {0x1FFu, {1, 3, 4, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 101}},
};

TEST(FormatCapsTest, CodecLists) {
    for (const CodecCase& c : kCodecCases) {
        FormatCapsBlock block{};
        block.videoCodecMask = c.mask;
        std::copy(c.extended.begin(), c.extended.end(), block.extendedCodecs);
        std::array<int32_t, 10> slots;
        // 77 is neither an expected code nor the -1 filler, so a slot left unwritten is noticed.
        slots.fill(77);
        fillCodecList(block, slots);
        EXPECT_EQ(slots, c.expected) << "mask " << c.mask;
    }
}

// `count` is separate from the number of sizes given, so a test can let the two disagree. The list
// itself is not bounds-checked and must fit the block's 128 entries.
FormatCapsBlock blockOfSizes(std::initializer_list<QXNETSDK_PICTURE_SIZE> sizes, int32_t count) {
    FormatCapsBlock block{};
    size_t i = 0;
    for (const QXNETSDK_PICTURE_SIZE& size : sizes)
        block.pictureSizes[i++] = size;
    block.pictureSizeCount = count;
    return block;
}

TEST(FormatCapsTest, ResolutionListTranslatesEachSizeInOrder) {
    const FormatCapsBlock block = blockOfSizes({{1920, 1080}, {1920, 1088}, {704, 576}}, 3);
    std::array<int32_t, 5> slots;
    slots.fill(77);
    fillResolutionList(block, slots);
    // 1920 x 1088 has no code but keeps its place as -1, so the first -1 does not necessarily end
    // the list.
    EXPECT_EQ(slots, (std::array<int32_t, 5>{28, -1, 1, -1, -1}));
}

// `reported` is what the device claims, and `listed` is how many entries may be used after
// clamping.
struct CountCase {
    int32_t reported;
    size_t listed;
};

TEST(FormatCapsTest, PictureSizeCountIsClampedToTheBlockAndTheSlots) {
    // Every slot of the block holds 704 x 576 (code 1).
    FormatCapsBlock block{};
    // With every entry filled alike, counting the 1s counts the entries that were translated.
    for (QXNETSDK_PICTURE_SIZE& size : block.pictureSizes)
        size = {704, 576};
    constexpr CountCase kCases[] = {{-5, 0}, {0, 0}, {3, 3}, {128, 50}, {100000, 50}};
    for (const CountCase& c : kCases) {
        block.pictureSizeCount = c.reported;
        std::vector<int32_t> slots(50, 77);
        fillResolutionList(block, slots);
        EXPECT_EQ(std::count(slots.begin(), slots.end(), 1), static_cast<long>(c.listed))
            << c.reported;
        // Together with the check above this accounts for all 50 slots, so no 77 can remain.
        EXPECT_EQ(std::count(slots.begin(), slots.end(), -1), static_cast<long>(50 - c.listed));
    }
    block.pictureSizeCount = 100000;
    EXPECT_EQ(pictureSizesOf(block), 128u);
    // With 300 slots the block's 128 entries become the limit; above, it was the 50 slots.
    std::vector<int32_t> wide(300, 77);
    fillResolutionList(block, wide);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), 1), 128);
}

TEST(FormatCapsTest, AudioCodecCountIsClamped) {
    FormatCapsBlock block{};
    // Each entry holds its own index, so the check covers order as well as number.
    for (int32_t i = 0; i < 64; ++i)
        block.audioCodecs[i] = i;
    constexpr CountCase kCases[] = {{-1, 0}, {2, 2}, {64, 10}, {70000, 10}};
    for (const CountCase& c : kCases) {
        block.audioCodecCount = c.reported;
        std::array<int32_t, 10> slots;
        slots.fill(77);
        fillAudioCodecList(block, slots);
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i], i < c.listed ? static_cast<int32_t>(i) : -1) << c.reported;
    }
    // The count alone is limited by the block's 64 entries; the limit of 10 comes from the slots.
    block.audioCodecCount = 70000;
    EXPECT_EQ(audioCodecsOf(block), 64u);
}

TEST(FormatCapsTest, EncodeStreamCountsStayInsideTheFourBlocks) {
    // Negative counts must be raised to zero before the conversion to unsigned, where -3 would
    // otherwise become a huge index limit.
    constexpr CountCase kCases[] = {{-3, 0}, {0, 0}, {2, 2}, {4, 4}, {9, 4}};
    for (const CountCase& c : kCases) {
        EncodeRecord record{};
        record.mainCount = c.reported;
        record.extraCount = c.reported;
        EXPECT_EQ(mainStreamsOf(record), c.listed) << c.reported;
        EXPECT_EQ(extraStreamsOf(record), c.listed) << c.reported;
    }
}

}  // namespace
}  // namespace keldan::config
