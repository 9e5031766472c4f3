#include "media.h"

#include <algorithm>
#include <ctime>
#include <thread>

#include "probe_time.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

void tallyData(MediaTally& tally, const uint8_t* data, uint64_t length) {
    ++tally.blocks;
    tally.bytes += length;
    if (tally.file.is_open() && data)
        tally.file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
}

}  // namespace

void onMedia(int64_t kind, void* record, uint64_t user) {
    auto& tally = *reinterpret_cast<MediaTally*>(user);
    std::lock_guard<std::mutex> guard(tally.lock);
    switch (kind) {
        case SDK_KIND_LIVE_DATA: {
            const auto* live = static_cast<const SDK_LIVE_DATA*>(record);
            tallyData(tally, live->data, live->length);
            break;
        }
        case SDK_KIND_PLAYBACK_DATA: {
            const auto* playback = static_cast<const SDK_PLAYBACK_DATA*>(record);
            tallyData(tally, playback->data, playback->length);
            break;
        }
        case SDK_KIND_DOWNLOAD_DATA: {
            const auto* download = static_cast<const SDK_DOWNLOAD_DATA*>(record);
            tallyData(tally, download->data, download->length);
            break;
        }
        case SDK_KIND_PLAYBACK_POSITION:
        case SDK_KIND_DOWNLOAD_POSITION: {
            const uint64_t percent =
                kind == SDK_KIND_PLAYBACK_POSITION
                    ? static_cast<const SDK_PLAYBACK_POSITION*>(record)->percent
                    : static_cast<const SDK_DOWNLOAD_POSITION*>(record)->percent;
            if (percent == SDK_DOWNLOAD_FAILED_PERCENT) {
                tally.failed = true;
                break;
            }
            tally.percent = percent;
            if (tally.onPosition) tally.onPosition(kind, percent);
            break;
        }
        default:
            break;
    }
    tally.changed.notify_all();
}

uint64_t userOf(MediaTally& tally) {
    return reinterpret_cast<uint64_t>(&tally);
}

int64_t watchLive(const AdapterApi& api, int64_t login, const LiveRequest& request,
                  MediaTally& tally) {
    const int64_t live = api.startRealPlay(login, 501, request.channel, request.streamType,
                                           userOf(tally), 0, &onMedia);
    say("SDK_StartRealPlay channel %lld%s: %s", static_cast<long long>(request.channel),
        request.streamType == 0   ? ""
        : request.streamType == 1 ? ", extra stream"
                                  : ", third stream",
        describeResult(live).c_str());
    if (live <= 0) return live;
    std::this_thread::sleep_for(std::chrono::seconds(request.seconds));
    say("SDK_StopRealPlay: %s", describeResult(api.stopRealPlay(live)).c_str());
    return live;
}

int64_t searchRecords(const AdapterApi& api, int64_t login, const RecordQuery& query,
                      std::vector<SDK_RECORD_FILE_INFO>& files) {
    files.assign(static_cast<size_t>(query.capacity), SDK_RECORD_FILE_INFO{});
    int64_t count = 0;
    const int64_t result =
        api.queryRecordFile(login, query.channel, 0, query.recordType, &query.start, &query.end,
                            query.capacity, files.data(), &count, 3000, 0, 0, nullptr);
    files.resize(
        result == SDK_OK ? static_cast<size_t>(std::clamp<int64_t>(count, 0, query.capacity)) : 0);
    return result;
}

RecordQuery lastHours(int64_t channel, int64_t hours) {
    RecordQuery query;
    query.channel = channel;
    const int64_t end = static_cast<int64_t>(std::time(nullptr));
    query.start = localTime(end - hours * 3600);
    query.end = localTime(end);
    return query;
}

}  // namespace probe
