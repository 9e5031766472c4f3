// Record search: the files of a channel by time and record type, the days of a month that
// have recordings, the earliest recording of each channel, and the asynchronous search that
// reports files one by one.
#include <algorithm>
#include <cstring>

#include "sim/frame/library_time.h"
#include "sim/media/media_calls.h"
#include "sim/media/recording_catalogue.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_QueryRecordFile(int64_t login, int32_t channel, uint32_t recordType,
                                             const QXNETSDK_TIME* start, const QXNETSDK_TIME* end,
                                             const char* searchText, void* buffer, uint32_t size,
                                             int32_t* count, uint32_t waitMs, uint32_t timeFlag) {
    Call call("QXNETSDK_QueryRecordFile", {login, channel, recordType, size, waitMs, timeFlag},
              {searchText});
    qxsim::keepSpan(call, start, end);
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    qxsim::Device& device = *sim.deviceOfLogin(login);
    if (!start || !end || !buffer || !count) return failed(call, QXNETSDK_ERROR_PARAMETER);
    if (!qxsim::hasChannel(device, channel)) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
    const auto found = qxsim::findRecordings(device, channel, recordType, *start, *end);
    const size_t written = std::min<size_t>(found.size(), size / sizeof(QXNETSDK_RECORD_FILE));
    if (written > 0) std::memcpy(buffer, found.data(), written * sizeof(QXNETSDK_RECORD_FILE));
    const int32_t reported = device.media.reportedRecordCount;
    *count = reported != -1 ? reported : static_cast<int32_t>(found.size());
    call.reply(buffer, written * sizeof(QXNETSDK_RECORD_FILE));
    call.replyCount(count);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryRecordStatus(int64_t login, int32_t channel, uint32_t recordType,
                                               const QXNETSDK_TIME* month, const char* searchText,
                                               uint8_t* status, uint32_t waitMs) {
    Call call("QXNETSDK_QueryRecordStatus", {login, channel, recordType, waitMs}, {searchText});
    call.keepRecord(month, sizeof(QXNETSDK_TIME));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    qxsim::Device& device = *sim.deviceOfLogin(login);
    if (!month || !status) return failed(call, QXNETSDK_ERROR_PARAMETER);
    if (!qxsim::hasChannel(device, channel)) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
    std::memset(status, 0, 32);
    for (uint32_t day = 1; day <= 31; ++day) {
        const QXNETSDK_TIME first{month->year, month->month, day, 0, 0, 0};
        const QXNETSDK_TIME last{month->year, month->month, day, 23, 59, 59};
        status[day] = !qxsim::findRecordings(device, channel, recordType, first, last).empty();
    }
    call.reply(status, 32);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_QueryFurthestRecordTime(int64_t login, int32_t reserved,
                                                     const char* text,
                                                     QXNETSDK_FURTHEST_QUERY* request,
                                                     int32_t waitMs) {
    Call call("QXNETSDK_QueryFurthestRecordTime", {login, reserved, waitMs}, {text});
    call.keepRecord(request, sizeof(QXNETSDK_FURTHEST_QUERY));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    qxsim::Device& device = *sim.deviceOfLogin(login);
    if (!request || !request->buffer) return failed(call, QXNETSDK_ERROR_PARAMETER);
    auto* slots = static_cast<uint8_t*>(request->buffer);
    const uint32_t slotCount = request->bufferSize / sizeof(QXNETSDK_TIME);
    for (uint32_t channel = 0; channel < slotCount; ++channel) {
        QXNETSDK_TIME earliest{};
        if (qxsim::hasChannel(device, static_cast<int32_t>(channel))) {
            const auto& files = qxsim::recordingsOf(device, static_cast<int32_t>(channel));
            auto first = std::min_element(files.begin(), files.end(), [](auto& a, auto& b) {
                return qxsim::compareTimes(a.start, b.start) < 0;
            });
            if (first != files.end()) earliest = first->start;
        }
        std::memcpy(slots + channel * sizeof(QXNETSDK_TIME), &earliest, sizeof earliest);
    }
    call.reply(slots, slotCount * sizeof(QXNETSDK_TIME));
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_StartQueryRecordFile(int64_t login, QXNETSDK_RECORD_QUERY* request,
                                                  QXNETSDK_QUERY_REPLY* /*reply*/) {
    Call call("QXNETSDK_StartQueryRecordFile",
              {login, request ? static_cast<int64_t>(request->channel) : -1});
    call.keepRecord(request, sizeof(QXNETSDK_RECORD_QUERY));
    if (call.scripted()) return qxsim::scriptedResult(call);
    std::vector<QXNETSDK_RECORD_FILE> found;
    QXNETSDK_RECORD_QUERY query;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
        qxsim::Device& device = *sim.deviceOfLogin(login);
        if (!request || !request->callback) return failed(call, QXNETSDK_ERROR_PARAMETER);
        query = *request;  // the caller's request may be gone when the results arrive
        const int32_t channel = static_cast<int32_t>(query.channel);
        if (!qxsim::hasChannel(device, channel)) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
        found = qxsim::findRecordings(device, channel, 0, query.start, query.end);
    }
    const bool queued = qxsim::runOnLibraryThread(
        [query, found = std::move(found)] {
            for (const QXNETSDK_RECORD_FILE& file : found) {
                const QXNETSDK_RECORD_FILE copy = file;
                query.callback(&copy, query.user);
            }
        },
        false);
    if (!queued) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
    return succeeded(call);
}

}  // extern "C"
