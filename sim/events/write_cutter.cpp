#include "sim/events/write_cutter.h"

#include <algorithm>

namespace qxsim {

uint64_t WriteCutter::nextRandom() {
    // splitmix64: the same sequence for a seed on every system.
    state_ += 0x9e3779b97f4a7c15ULL;
    uint64_t mixed = state_;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

std::vector<std::string> WriteCutter::cut(const std::vector<std::string>& pieces) {
    std::vector<std::string> writes;
    switch (plan_.mode) {
        case WriteMode::perPart:
            for (const std::string& piece : pieces) {
                if (!piece.empty()) writes.push_back(piece);
            }
            break;
        case WriteMode::severalParts: {
            const size_t group = std::max<uint32_t>(plan_.partsPerWrite, 1);
            for (size_t first = 0; first < pieces.size(); first += group) {
                std::string joined;
                for (size_t i = first; i < std::min(first + group, pieces.size()); ++i)
                    joined += pieces[i];
                if (!joined.empty()) writes.push_back(std::move(joined));
            }
            break;
        }
        case WriteMode::perByte:
            for (const std::string& piece : pieces) {
                for (char byte : piece)
                    writes.emplace_back(1, byte);
            }
            break;
        case WriteMode::random: {
            std::string all;
            for (const std::string& piece : pieces)
                all += piece;
            const uint64_t longest = std::max<uint32_t>(plan_.maxRandomWrite, 1);
            for (size_t at = 0; at < all.size();) {
                const size_t length = static_cast<size_t>(1 + nextRandom() % longest);
                writes.push_back(all.substr(at, length));
                at += length;
            }
            break;
        }
    }
    return writes;
}

}  // namespace qxsim
