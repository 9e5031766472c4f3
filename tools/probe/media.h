// Media pieces the live, records and download commands and the demo share: what a stream or
// job delivered, a live view of some seconds, and a search of recordings.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "adapter_api.h"

namespace probe {

// What the host's media callbacks saw: blocks and bytes of data (written to `file` when it is
// open), the last position, and whether the device reported a failed download.
struct MediaTally {
    std::mutex lock;
    std::condition_variable changed;
    uint64_t blocks = 0;
    uint64_t bytes = 0;
    uint64_t percent = 0;
    bool failed = false;
    std::ofstream file;
    // Called with each position report, the lock held.
    std::function<void(int64_t kind, uint64_t percent)> onPosition;

    // Waits until `done` (called with the lock held) or `limit` passes; false on the limit.
    template <class Predicate>
    bool waitFor(std::chrono::seconds limit, Predicate done) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, limit, done);
    }
    bool over() const { return percent >= 100 || failed; }
};

// The host callback of every media kind, with the tally as its user value.
void onMedia(int64_t kind, void* record, uint64_t user);
uint64_t userOf(MediaTally& tally);

// Watches a channel's live view for `seconds`, printing the start and stop; what arrived, and
// the start's result (a live handle, or the refusal).
struct LiveRequest {
    int64_t channel = 0;
    int64_t streamType = 0;  // 0 main, 1 extra, 2 third
    int64_t seconds = 3;
};
int64_t watchLive(const AdapterApi& api, int64_t login, const LiveRequest& request,
                  MediaTally& tally);

// The recordings of a channel between two times, at most `capacity` (the adapter says nothing
// of more).
struct RecordQuery {
    int64_t channel = 0;
    int32_t recordType = 0;  // 0 all, 1 regular, 2 motion, 3 alarm, 64 intelligent
    SDK_TIME start{};
    SDK_TIME end{};
    int64_t capacity = 32;
};
int64_t searchRecords(const AdapterApi& api, int64_t login, const RecordQuery& query,
                      std::vector<SDK_RECORD_FILE_INFO>& files);

// The last `hours` hours up to now, local time.
RecordQuery lastHours(int64_t channel, int64_t hours);

}  // namespace probe
