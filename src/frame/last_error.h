// The device library's error state after a failed call.
#pragma once

#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

// Reads the library's last error and drops its value. Required: after these failures the
// library's error state is read exactly there, even though nothing uses the value.
inline void consumeLastError() {
    static_cast<void>(QXNETSDK_GetLastError());
}

}  // namespace keldan::frame
