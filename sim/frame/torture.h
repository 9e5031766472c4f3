// Torture mode: the process-wide count of library calls and the mode that takes a call by its
// index (see qxsim_torture.h).
#pragma once

#include <cstdint>
#include <optional>

#include "qxsim.h"

namespace qxsim {

struct TortureTurn {
    int32_t index;
    int32_t mode;  // 0: the call runs as it would
};

class Torture {
  public:
    // Counts a call that starts now.
    TortureTurn begin();
    // Keeps what the call of that index supports and its result, once it has finished.
    void finish(int32_t index, const char* function, uint32_t modes, int64_t result,
                int32_t journalIndex);

    void reset(bool keepCalls);
    void take(int32_t index, int32_t mode, bool onwards);
    int32_t count() const;
    std::optional<QXSIM_TORTURE_CALL> call(int32_t index) const;
};

Torture& torture();

}  // namespace qxsim
