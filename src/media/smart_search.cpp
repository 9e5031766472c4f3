#include "media/smart_search.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "frame/byte_view.h"
#include "frame/registry.h"
#include "frame/sdk_time.h"
#include "frame/traced_call.h"
#include "platform/clock.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

namespace {

// 50 x 100 ms, so at most 5 seconds for the first file.
constexpr int64_t kFirstFileWaitNanos = 50 * 100 * platform::kNanosPerMilli;
constexpr uint32_t kQueryWaitMs = 5000;
constexpr int32_t kFrameWaitMs = 3000;
constexpr uint32_t kFramesPerCall = 256;

// Files found by the library's asynchronous query, handed over from its thread. Filed as a
// const record, it changes only under its own lock.
struct ResultQueue {
    mutable std::mutex lock;
    mutable std::deque<QXNETSDK_RECORD_FILE> files;
    mutable platform::StopSignal arrived;  // raised by a file, ends the wait at once
};

// The queues of searches in progress, by a key of their own: the library's callback finds the
// queue by its key, so a callback that comes after the search has ended finds nothing.
frame::Registry<ResultQueue, frame::InsertPolicy::kReplace>& queues() {
    // Allocated once and never deleted, so a library callback that runs while the process exits
    // still finds a live registry.
    static auto* const registry = new frame::Registry<ResultQueue, frame::InsertPolicy::kReplace>;
    return *registry;
}

// Each search takes a fresh number, so a late callback cannot reach the queue of a newer search.
std::atomic<int64_t> nextKey{1};

// Runs on the library's thread and does little: copy the record, raise the signal. The file is
// pushed before the signal is raised, so whoever wakes finds it, and the lock is released first so
// the waiter can take it at once.
void onFileFound(const QXNETSDK_RECORD_FILE* file, uint64_t key) {
    if (!file) return;
    frame::Delivery delivery;
    const auto queue = queues().deliver(static_cast<int64_t>(key), delivery,
                                        [](const ResultQueue& found) { return &found; });
    if (!queue) return;
    const ResultQueue& results = **queue;
    {
        std::lock_guard<std::mutex> guard(results.lock);
        results.files.push_back(*file);
    }
    results.arrived.request();
}

QXNETSDK_RECORD_QUERY recordQuery(const SDK_SMART_SEARCH_QUERY& query, int64_t key) {
    QXNETSDK_RECORD_QUERY request{};
    request.size = sizeof request;
    request.channel = static_cast<uint32_t>(query.channel);
    request.start = frame::toLibraryTime(query.start);
    request.end = frame::toLibraryTime(query.end);
    request.waitMs = kQueryWaitMs;
    request.callback = &onFileFound;
    // The key travels as the user value and comes back as the second argument of onFileFound. A
    // key is passed instead of a pointer so that a late callback has nothing stale to follow.
    request.user = static_cast<uint64_t>(key);
    request.asynchronous = 1;
    return request;
}

void appendResult(SDK_SMART_SEARCH_RESULTS& results, const QXNETSDK_FRAME_ENTRY& entry,
                  const QXNETSDK_FRAME_DETAIL& detail) {
    // The count goes up even when the array is full, so the host learns how much room it needs: 5
    // frames with a capacity of 2 fill 2 results and leave count at 5.
    const int64_t index = results.count++;
    if (index >= results.capacity) return;  // counted, no room
    SDK_SMART_SEARCH_RESULT& result = results.results[index];
    std::memset(&result, 0, sizeof result);
    result.kind = entry.kind;
    frame::setHostTime(result.start, entry.start);
    frame::setHostTime(result.end, entry.end);
    frame::setHostTime(result.detailTime, detail.time);
    result.value176 = detail.value28;
    result.value184 = detail.value32;
    std::memcpy(result.region, detail.region, sizeof result.region);
}

// Motion frames of one file, appended to the host's results.
void searchFrames(int64_t login, const QXNETSDK_RECORD_FILE& file, uint32_t filter,
                  SDK_SMART_SEARCH_RESULTS& results) {
    uint8_t request[QXNETSDK_FRAME_SEARCH_SIZE] = {};
    frame::MutableByteView fields(request, sizeof request);
    fields.set<uint32_t>(0, QXNETSDK_FRAME_SEARCH_SIZE);
    fields.set(QXNETSDK_FRAME_SEARCH_RECORD, file);
    fields.set(QXNETSDK_FRAME_SEARCH_FILTER, filter);
    QXNETSDK_FRAME_SEARCH_REPLY reply{};
    reply.size = sizeof reply;
    if (!traced<&QXNETSDK_FindFrameInfo>(login, request, &reply, kFrameWaitMs) || reply.search <= 0)
        return;

    std::vector<QXNETSDK_FRAME_ENTRY> entries(kFramesPerCall);
    std::vector<QXNETSDK_FRAME_DETAIL> details(kFramesPerCall);
    for (;;) {
        for (uint32_t i = 0; i < kFramesPerCall; ++i) {
            entries[i] = QXNETSDK_FRAME_ENTRY{};
            entries[i].size = sizeof(QXNETSDK_FRAME_ENTRY);
            details[i] = QXNETSDK_FRAME_DETAIL{};
            details[i].size = sizeof(QXNETSDK_FRAME_DETAIL);
            entries[i].detail = &details[i];
        }
        QXNETSDK_FRAME_TABLE table{sizeof(QXNETSDK_FRAME_TABLE), kFramesPerCall, entries.data()};
        QXNETSDK_FRAME_TABLE_REPLY found{sizeof(QXNETSDK_FRAME_TABLE_REPLY), 0};
        if (!traced<&QXNETSDK_FindNextFrameInfo>(reply.search, &table, &found, kFrameWaitMs)) break;
        const uint32_t returned = found.returned < kFramesPerCall ? found.returned : kFramesPerCall;
        for (uint32_t i = 0; i < returned; ++i) {
            if (entries[i].motion == 1) appendResult(results, entries[i], details[i]);
        }
        if (returned < kFramesPerCall) break;
    }
    traced<&QXNETSDK_FindFrameInfoClose>(reply.search);
}

}  // namespace

int64_t smartSearch(int64_t login, const SDK_SMART_SEARCH_QUERY* query,
                    SDK_SMART_SEARCH_RESULTS* results) {
    if (!query || !results || results->capacity < 0 || (results->capacity > 0 && !results->results))
        return SDK_FAILED;
    results->count = 0;
    const int64_t key = nextKey.fetch_add(1);
    auto queue = std::make_shared<ResultQueue>();
    queues().insert(key, queue);

    QXNETSDK_RECORD_QUERY request = recordQuery(*query, key);
    QXNETSDK_QUERY_REPLY reply{};
    reply.size = sizeof reply;
    std::deque<QXNETSDK_RECORD_FILE> files;
    if (traced<&QXNETSDK_StartQueryRecordFile>(login, &request, &reply)) {
        // Wait for the first file without holding the queue's lock, so the library's
        // callback is never kept waiting.
        platform::Clock& clock = platform::clock();
        const int64_t deadline = clock.steadyNanos() + kFirstFileWaitNanos;
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(queue->lock);
                if (!queue->files.empty()) break;
            }
            if (clock.steadyNanos() >= deadline) break;
            clock.sleepUntil(queue->arrived, deadline);
            queue->arrived.reset();
        }
        std::lock_guard<std::mutex> guard(queue->lock);
        files.swap(queue->files);
    }
    queues().eraseAndWait(key);

    const uint32_t filter = static_cast<uint32_t>(query->frameFilter);
    for (const QXNETSDK_RECORD_FILE& file : files)
        searchFrames(login, file, filter, *results);
    return SDK_OK;
}

}  // namespace keldan::media
