// The value mappings between the host's media arguments and the library's.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "frame/lookup.h"

namespace keldan::media {

using Pair = std::pair<int64_t, uint32_t>;

// Host stream type -> library play type of live view.
constexpr std::array kPlayTypes{Pair{0, 0}, Pair{1, 3}, Pair{2, 4}};
constexpr uint32_t playTypeOf(int64_t streamType) {
    return frame::lookup(kPlayTypes, streamType, uint32_t{0});
}

// Host stream type -> stream selector of QXNETSDK_SetDeviceMode before searches, playbacks
// and downloads.
constexpr std::array kStreamSelectors{Pair{0, 1}, Pair{1, 2}, Pair{2, 3}};
constexpr uint32_t streamSelectorOf(int64_t streamType) {
    return frame::lookup(kStreamSelectors, streamType, uint32_t{1});
}

// Host record type to search for -> library record type.
constexpr std::array kRecordTypes{Pair{1, 1}, Pair{2, 2}, Pair{3, 3}, Pair{64, 9}};
constexpr uint32_t libraryRecordTypeOf(int64_t recordType) {
    return frame::lookup(kRecordTypes, recordType, uint32_t{0});
}

// Library record kind -> host record kind.
constexpr std::array kHostRecordKinds{Pair{1, 1}, Pair{2, 2}, Pair{4, 64}};
constexpr int64_t hostRecordKindOf(uint8_t kind) {
    return frame::lookup(kHostRecordKinds, int64_t{kind}, uint32_t{4});
}

// Host record kind -> library record kind (an unknown kind is sent as 0).
constexpr std::array kLibraryRecordKinds{Pair{0, 0}, Pair{1, 1}, Pair{2, 2},
                                         Pair{3, 3}, Pair{4, 0}, Pair{64, 4}};
constexpr uint8_t libraryRecordKindOf(int64_t kind) {
    return static_cast<uint8_t>(frame::lookup(kLibraryRecordKinds, kind, uint32_t{0}));
}

}  // namespace keldan::media
