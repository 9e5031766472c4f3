// A device's log read page by page through a log query that the device library keeps open.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::logs {

// The query handle, or -1.
// Serves SDK_StartQueryLog.
int64_t startLogQuery(int64_t login, int32_t waitMs);
// 0; -9999 for a null page or entry array or a maximum below 1; -1 when the device refuses or
// the slots cannot be allocated. The page is written only on success.
// Serves SDK_QueryNextLog.
int64_t readNextLogPage(int64_t query, SDK_LOG_PAGE* page, int32_t waitMs);
// 0, or -1.
// Serves SDK_StopQueryLog.
int64_t stopLogQuery(int64_t query);

}  // namespace keldan::logs
