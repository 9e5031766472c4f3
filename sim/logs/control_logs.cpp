// Control API: a device's log and how it answers.
#include "sim/frame/simulator.h"

using qxsim::simulator;

namespace {

// Runs `use` on the device's log under the simulator's lock; false for an unknown device.
template <class Use>
bool withLog(int64_t device, Use&& use) {
    return qxsim::withDevice(device, [&](qxsim::Device& found) { return use(found.log); });
}

}  // namespace

extern "C" {

// Replaces the whole log rather than adding to it. A null `entries` passes only with a count of 0,
// which empties the log; a negative count is refused before any pointer arithmetic.
QXNETSDK_API QXBOOL QXSIM_SetDeviceLog(int64_t device, const QXSIM_LOG_ENTRY* entries,
                                       int32_t count) {
    if (count < 0 || (count > 0 && !entries)) return 0;
    return withLog(device, [&](qxsim::DeviceLog& log) {
        log.entries.assign(entries, entries + count);
        // Needed even for an empty list: without it logEntries would take the log as untouched and
        // fill in the default entries.
        log.set = true;
        return true;
    });
}

QXNETSDK_API int32_t QXSIM_DeviceLogSize(int64_t device) {
    // Stays -1 when the device is unknown, so a result of 0 means a known device with an empty
    // log.
    int32_t size = -1;
    withLog(device, [&](qxsim::DeviceLog& log) {
        size = static_cast<int32_t>(qxsim::logEntries(log).size());
        return true;
    });
    return size;
}

QXNETSDK_API QXBOOL QXSIM_DeviceLogEntry(int64_t device, int32_t index, QXSIM_LOG_ENTRY* entry) {
    if (!entry || index < 0) return 0;
    return withLog(device, [&](qxsim::DeviceLog& log) {
        const std::vector<QXSIM_LOG_ENTRY>& entries = qxsim::logEntries(log);
        // With the 16 default entries, index 15 is the last one accepted; index 16 returns false
        // and leaves `*entry` as it was.
        if (static_cast<size_t>(index) >= entries.size()) return false;
        *entry = entries[static_cast<size_t>(index)];
        return true;
    });
}

QXNETSDK_API uint32_t QXSIM_PackLogTime(const QXNETSDK_TIME* time) {
    return time ? qxsim::packLogTime(*time) : 0;
}

QXNETSDK_API QXBOOL QXSIM_SetLogOverReport(int64_t device, int32_t extra) {
    if (extra < 0) return 0;
    return withLog(device, [&](qxsim::DeviceLog& log) {
        log.overReport = extra;
        return true;
    });
}

QXNETSDK_API QXBOOL QXSIM_SetLogIgnoresIndexes(int64_t device, int32_t ignores) {
    return withLog(device, [&](qxsim::DeviceLog& log) {
        log.ignoresIndexes = ignores != 0;
        return true;
    });
}

// Goes through all open queries instead of looking up the device, so an unknown device gives 0
// here, not -1.
QXNETSDK_API int32_t QXSIM_OpenLogQueries(int64_t device) {
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    int32_t open = 0;
    for (const auto& [handle, query] : sim.logs.queries)
        open += query.device == device;
    return open;
}

}  // extern "C"
