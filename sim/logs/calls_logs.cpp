// Device log calls: log queries handing out the whole log page by page, and the entries of
// one kind in a time range by index.
#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::addressOf;
using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

auto timeKey(const QXNETSDK_TIME& time) {
    return std::tie(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

bool within(const QXNETSDK_TIME& time, const VideoLossLogQuery& query) {
    return timeKey(query.start) <= timeKey(time) && timeKey(time) <= timeKey(query.end);
}

void writePageEntry(const QXSIM_LOG_ENTRY& from, DeviceLogEntry& entry) {
    entry.values[0] = from.type;
    entry.values[1] = qxsim::packLogTime(from.time);
    for (size_t k = 0; k < std::size(from.values); ++k)
        entry.values[2 + k] = from.values[k];
    std::memcpy(entry.source, from.source, sizeof entry.source);
    std::memcpy(entry.title, from.title, sizeof entry.title);
    std::memcpy(entry.detail.text, from.text, sizeof entry.detail.text);
}

void writeKindEntry(const QXSIM_LOG_ENTRY& from, VideoLossLogEntry& entry) {
    entry = VideoLossLogEntry{};
    entry.type = from.type;
    entry.packedTime = qxsim::packLogTime(from.time);
    static_assert(sizeof entry.text == sizeof from.text);
    std::memcpy(entry.text, from.text, sizeof entry.text);
}

bool slotsReady(const LogPageReply& reply, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const DeviceLogEntry& slot = reply.slots[i];
        if (slot.size != sizeof slot || slot.detail.size != sizeof slot.detail) return false;
    }
    return true;
}

void keepPage(Call& call, const LogPageRequest* request, const LogPageReply* reply) {
    if (!request || !reply) return;
    uint8_t bytes[sizeof *request + sizeof *reply];
    std::memcpy(bytes, request, sizeof *request);
    std::memcpy(bytes + sizeof *request, reply, sizeof *reply);
    call.keepRecord(bytes, sizeof bytes);
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXNETSDK_StartQueryLog(int64_t login, const LogQueryStart* request,
                                            LogQueryStart* reply, int32_t waitMs) {
    Call call("QXNETSDK_StartQueryLog", {login, addressOf(request), addressOf(reply), waitMs});
    if (request) call.keepRecord(request, sizeof *request);
    if (call.scripted()) return call.scriptedResult();
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
    if (!request || !reply || request->size != sizeof *request || reply->size != sizeof *reply)
        return call.fail(QXNETSDK_ERROR_PARAMETER);
    const int64_t query = qxsim::newHandle();
    sim.logs.queries[query] = qxsim::LogQuery{login, sim.session(login)->device, 0};
    return call.succeed(query);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryNextLog(int64_t query, const LogPageRequest* request,
                                          LogPageReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_QueryNextLog", {query, addressOf(request), addressOf(reply), waitMs});
    keepPage(call, request, reply);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (!sim.initialised) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
    const auto open = sim.logs.queries.find(query);
    if (open == sim.logs.queries.end()) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::Device* device = sim.deviceOfLogin(open->second.login);
    if (!device) {
        // The login has gone, and its queries with it.
        sim.logs.queries.erase(open);
        return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    }
    if (!request || !reply || request->size != sizeof *request || reply->size != sizeof *reply ||
        request->wanted == 0 || !reply->slots || reply->slotCount == 0)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    const uint32_t room = std::min(request->wanted, reply->slotCount);
    if (!slotsReady(*reply, room)) return failed(call, QXNETSDK_ERROR_PARAMETER);
    const std::vector<QXSIM_LOG_ENTRY>& entries = qxsim::logEntries(device->log);
    size_t& next = open->second.next;
    const auto count = static_cast<uint32_t>(
        std::min<size_t>(room, entries.size() - std::min(next, entries.size())));
    for (uint32_t i = 0; i < count; ++i)
        writePageEntry(entries[next + i], reply->slots[i]);
    next += count;
    reply->returned = count + static_cast<uint32_t>(device->log.overReport);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_StopQueryLog(int64_t query) {
    Call call("QXNETSDK_StopQueryLog", {query});
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (!sim.initialised) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
    if (sim.logs.queries.erase(query) == 0) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryDeviceLog(int64_t login, const VideoLossLogQuery* query,
                                            void* entries, uint32_t size, int32_t* returned,
                                            int32_t waitMs) {
    Call call("QXNETSDK_QueryDeviceLog",
              {login, addressOf(query), addressOf(entries), size, addressOf(returned), waitMs});
    if (query) call.keepRecord(query, sizeof *query);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!query || !entries || !returned || query->one60 != 1 || query->first > query->last)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    if (size < sizeof(VideoLossLogEntry)) return failed(call, QXNETSDK_ERROR_BUFFER_SMALL);
    if (query->kind != QXNETSDK_LOG_KIND_VIDEO) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    qxsim::DeviceLog& log = sim.deviceOfLogin(login)->log;
    std::vector<const QXSIM_LOG_ENTRY*> found;
    for (const QXSIM_LOG_ENTRY& entry : qxsim::logEntries(log)) {
        if (entry.kind == query->kind && within(entry.time, *query)) found.push_back(&entry);
    }
    const size_t from = log.ignoresIndexes ? 0 : query->first;
    const size_t wanted = size_t{query->last} - query->first + 1;
    const size_t count = std::min({wanted, size_t{size / sizeof(VideoLossLogEntry)},
                                   found.size() - std::min(from, found.size())});
    auto* slots = static_cast<VideoLossLogEntry*>(entries);
    for (size_t i = 0; i < count; ++i)
        writeKindEntry(*found[from + i], slots[i]);
    *returned = static_cast<int32_t>(count) + log.overReport;
    return succeeded(call);
}

}  // extern "C"
