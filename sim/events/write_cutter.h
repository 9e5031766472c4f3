// How the event server cuts the bytes of its reply body into socket writes, so that a client
// sees parts whole, several parts in one piece, byte by byte, or cut anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qxsim {

enum class WriteMode : int32_t {
    perPart = 0,   // one write per part (or per raw block)
    severalParts,  // `partsPerWrite` parts in one write
    perByte,       // one byte per write
    random,        // cuts at random places, 1 to `maxRandomWrite` bytes a write
};

struct WritePlan {
    WriteMode mode = WriteMode::perPart;
    uint32_t partsPerWrite = 2;
    uint32_t maxRandomWrite = 64;
    uint64_t seed = 1;
};

class WriteCutter {
  public:
    explicit WriteCutter(const WritePlan& plan) : plan_(plan), state_(plan.seed) {}

    // The writes that carry `pieces` (parts or raw blocks, in order): the same bytes, cut as
    // the plan says. Random cuts continue the same sequence from call to call.
    std::vector<std::string> cut(const std::vector<std::string>& pieces);

  private:
    uint64_t nextRandom();

    WritePlan plan_;
    uint64_t state_;
};

}  // namespace qxsim
