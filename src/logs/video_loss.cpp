#include "logs/video_loss.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "frame/byte_view.h"
#include "frame/sdk_time.h"
#include "frame/traced_call.h"
#include "logs/video_loss_text.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::logs {

namespace {

constexpr int32_t kQueryWaitMs = 3000;
constexpr uint32_t kPageEntries = QXNETSDK_LOG_KIND_ENTRIES;
constexpr size_t kEntrySize = sizeof(VideoLossLogEntry);

// Fills the host's entry from a device entry of a video-loss type.
void writeEntry(uint32_t type, uint32_t packedTime, SDK_VIDEO_LOSS_LOG& log) {
    const PackedTime time = unpackLogTime(packedTime);
    log.year = time.year;
    log.month = time.month;
    log.day = time.day;
    log.hour = time.hour;
    log.minute = time.minute;
    log.second = time.second;
    log.lost = type == QXNETSDK_LOG_VIDEO_LOST ? 1 : 0;
}

// Picks the entries of the target channel out of one page, until *count reaches the maximum.
void pickEntries(frame::ByteView page, size_t entries, uint64_t target, SDK_VIDEO_LOSS_LOG* logs,
                 int32_t maximum, int32_t& count) {
    for (size_t i = 0; i < entries && count < maximum; ++i) {
        const size_t entry = i * kEntrySize;
        const uint32_t type = page.u32(entry + offsetof(VideoLossLogEntry, type));
        if (type != QXNETSDK_LOG_VIDEO_LOST && type != QXNETSDK_LOG_VIDEO_BACK) continue;
        const uint64_t channel = channelNumberOf(
            page.text(entry + offsetof(VideoLossLogEntry, text), sizeof(VideoLossLogEntry::text)));
        if (channel != target) continue;
        writeEntry(type, page.u32(entry + offsetof(VideoLossLogEntry, packedTime)), logs[count]);
        ++count;
    }
}

}  // namespace

int64_t queryVideoLoss(int64_t login, uint32_t channel, const SDK_TIME* start, const SDK_TIME* end,
                       SDK_VIDEO_LOSS_LOG* logs, int32_t maximum, int32_t* count) {
    if (!start || !end || !logs || !count) return SDK_E_INVALID_ARGUMENT;
    // The device numbers channels from 1; in 64 bits the last channel has a successor too.
    const uint64_t target = uint64_t{channel} + 1;
    VideoLossLogQuery query{};
    query.kind = QXNETSDK_LOG_KIND_VIDEO;
    query.start = frame::toLibraryTime(*start);
    query.end = frame::toLibraryTime(*end);
    query.first = 0;
    query.last = kPageEntries - 1;
    query.one60 = 1;
    std::vector<VideoLossLogEntry> buffer(kPageEntries);
    const frame::ByteView page(buffer.data(), buffer.size() * kEntrySize);
    *count = 0;
    int32_t found = 0;
    for (int32_t read = 0; read < kMaxVideoLossPages; ++read) {
        // Slots the device counts but does not fill read as empty, never as the last page.
        std::fill(buffer.begin(), buffer.end(), VideoLossLogEntry{});
        int32_t returned = 0;
        if (!traced<&QXNETSDK_QueryDeviceLog>(login, &query, buffer.data(),
                                              QXNETSDK_LOG_KIND_BUFFER_SIZE, &returned,
                                              kQueryWaitMs)) {
            // Nothing is known when the first read fails; a later one leaves what was found.
            return read == 0 ? SDK_FAILED : SDK_OK;
        }
        const auto entries =
            static_cast<size_t>(std::clamp(returned, 0, static_cast<int32_t>(kPageEntries)));
        pickEntries(page, entries, target, logs, maximum, found);
        *count = found;
        if (entries < kPageEntries || found >= maximum) return SDK_OK;
        query.first = query.last + 1;
        query.last += kPageEntries;
    }
    return SDK_OK;
}

}  // namespace keldan::logs
