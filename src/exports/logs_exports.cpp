// Exported entries of device logs: paged log queries and a channel's video-loss entries.
#include "exports/export.h"
#include "frame/guarded.h"
#include "logs/log_pages.h"
#include "logs/video_loss.h"

using keldan::guarded;
namespace logs = keldan::logs;

KELDAN_EXPORT int64_t SDK_StartQueryLog(int64_t login, uint64_t, uint32_t wait) {
    return guarded(__func__, login, SDK_FAILED,
                   [&] { return logs::startLogQuery(login, static_cast<int32_t>(wait)); });
}

KELDAN_EXPORT int64_t SDK_QueryNextLog(int64_t query, SDK_LOG_PAGE* page, int64_t wait) {
    return guarded(__func__, SDK_FAILED,
                   [&] { return logs::readNextLogPage(query, page, static_cast<int32_t>(wait)); });
}

KELDAN_EXPORT int64_t SDK_StopQueryLog(int64_t query) {
    return guarded(__func__, SDK_FAILED, [&] { return logs::stopLogQuery(query); });
}

KELDAN_EXPORT int64_t SDK_QueryChannelVideoLostLogs(int64_t login, uint32_t channel,
                                                    const SDK_TIME* start, const SDK_TIME* end,
                                                    SDK_VIDEO_LOSS_LOG* entries, int32_t maximum,
                                                    int32_t* count) {
    return guarded(__func__, login, SDK_FAILED, [&] {
        return logs::queryVideoLoss(login, channel, start, end, entries, maximum, count);
    });
}
