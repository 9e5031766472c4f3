// Device log of a stand-in device, and the log queries open on the library. Guarded by the
// simulator's lock like the rest of its state.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qxsim.h"

namespace qxsim {

struct DeviceLog {
    bool set = false;  // false: the device's own entries, made on first use
    std::vector<QXSIM_LOG_ENTRY> entries;
    int32_t overReport = 0;
    bool ignoresIndexes = false;
};

// An open log query: the login it was opened on and the next entry it hands out.
struct LogQuery {
    int64_t login = 0;
    int64_t device = 0;
    size_t next = 0;
};

struct LogState {
    std::map<int64_t, LogQuery> queries;
};

// Lock held: the device's log, its own entries made first when it has none yet.
std::vector<QXSIM_LOG_ENTRY>& logEntries(DeviceLog& log);

// The entries a device starts with.
std::vector<QXSIM_LOG_ENTRY> defaultLogEntries();

// The packed time of an entry of QXNETSDK_QueryDeviceLog.
uint32_t packLogTime(const QXNETSDK_TIME& time);

}  // namespace qxsim
