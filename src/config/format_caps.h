// Host lists built from what a FormatCapsBlock says a stream format can do, and the counts of
// the device's records kept inside the blocks they index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "config/config_records.h"

namespace keldan::config {

// Valid stream blocks of an "Encode" record: the device's counts within its four blocks.
size_t mainStreamsOf(const EncodeRecord& record);
size_t extraStreamsOf(const EncodeRecord& record);

// Entries a block lists: the device's counts within the block's slots.
size_t pictureSizesOf(const FormatCapsBlock& block);
size_t audioCodecsOf(const FormatCapsBlock& block);

// Every slot -1, then the codes of the set bits of the codec mask in rising order, then 100 +
// each extended codec byte that is neither 0 nor 2; entries beyond the slots are dropped.
void fillCodecList(const FormatCapsBlock& block, std::span<int32_t> slots);
// Every slot -1, then the resolution code of each picture size in the block's order (-1 for a
// size without a code), as many as there are slots.
void fillResolutionList(const FormatCapsBlock& block, std::span<int32_t> slots);
// Every slot -1, then the block's audio codec codes, as many as there are slots.
void fillAudioCodecList(const FormatCapsBlock& block, std::span<int32_t> slots);

}  // namespace keldan::config
