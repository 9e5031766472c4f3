// No C++ exception crosses the exported interface: every exported function runs its body
// through guarded(), which turns whatever escapes into that function's failure code.
#pragma once

#include <cstdint>

namespace keldan {

template <class Body>
int64_t guarded(int64_t failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

}  // namespace keldan
