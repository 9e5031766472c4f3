#include "media/record_search.h"

#include <cstring>
#include <vector>

#include "frame/last_error.h"
#include "frame/sdk_time.h"
#include "frame/standard_output.h"
#include "frame/traced_call.h"
#include "media/media_tables.h"
#include "media/record_files.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

namespace {

constexpr uint32_t kManualRecordType = 4;
constexpr uint32_t kStatusBytes = 32;
constexpr uint32_t kMaxFurthestChannels = 1024;
constexpr int32_t kFurthestWaitMs = 3000;

}  // namespace

void selectStream(int64_t login, int64_t streamType) {
    uint32_t selector = streamSelectorOf(streamType);
    traced<&QXNETSDK_SetDeviceMode>(login, QXNETSDK_MODE_STREAM, &selector);
}

int64_t queryRecordFiles(int64_t login, int64_t channel, int64_t streamType, int32_t recordType,
                         const SDK_TIME* start, const SDK_TIME* end, int64_t capacity,
                         SDK_RECORD_FILE_INFO* files, int64_t* count, uint32_t wait,
                         uint32_t timeFlag, uint64_t type4Flag, const char* searchText) {
    if (capacity < 1 || !start || !end || !files || !count) return SDK_E_INVALID_ARGUMENT;
    *count = 0;
    const QXNETSDK_TIME from = frame::toLibraryTime(*start);
    const QXNETSDK_TIME to = frame::toLibraryTime(*end);
    // The library fills a buffer of 196-byte records; a capacity too large for one call's
    // buffer is cut to what a 32-bit size can say.
    constexpr int64_t kMaxRecords = UINT32_MAX / sizeof(QXNETSDK_RECORD_FILE);
    const size_t records = static_cast<size_t>(capacity < kMaxRecords ? capacity : kMaxRecords);
    std::vector<QXNETSDK_RECORD_FILE> buffer(records);
    const uint32_t libraryType =
        type4Flag != 0 ? kManualRecordType : libraryRecordTypeOf(recordType);
    selectStream(login, streamType);
    int32_t found = 0;  // the library writes a 32-bit count
    if (!traced<&QXNETSDK_QueryRecordFile>(
            login, static_cast<int32_t>(channel), libraryType, &from, &to, searchText,
            buffer.data(), static_cast<uint32_t>(records * sizeof(QXNETSDK_RECORD_FILE)), &found,
            wait, timeFlag)) {
        *count = 0;
        return SDK_E_DEVICE_QUERY;
    }
    const int64_t written = found < 0 ? 0 : (found > capacity ? capacity : found);
    *count = written;
    for (int64_t i = 0; i < written; ++i)
        fillRecordFileInfo(files[i], buffer[static_cast<size_t>(i)]);
    return SDK_OK;
}

int64_t queryRecordStatus(int64_t login, int64_t channel, uint64_t recordType,
                          const SDK_TIME* month, const char* searchText, uint8_t* status,
                          uint32_t wait) {
    if (!month || !status) return SDK_FAILED;
    const QXNETSDK_TIME when = frame::toLibraryTime(*month);
    uint8_t reply[kStatusBytes] = {};
    if (!traced<&QXNETSDK_QueryRecordStatus>(login, static_cast<int32_t>(channel),
                                             static_cast<uint32_t>(recordType), &when, searchText,
                                             reply, wait)) {
        frame::consumeLastError();
        return SDK_FAILED;
    }
    std::memcpy(status, reply, kStatusBytes);
    return SDK_OK;
}

int64_t furthestRecordTimes(int64_t login, SDK_TIME* times, uint32_t count) {
    if (!times || count < 1 || count > kMaxFurthestChannels) return SDK_E_INVALID_ARGUMENT;
    std::vector<QXNETSDK_TIME> earliest(count);
    QXNETSDK_FURTHEST_QUERY request{};
    request.bufferSize = count * static_cast<uint32_t>(sizeof(QXNETSDK_TIME));
    request.buffer = earliest.data();
    if (!traced<&QXNETSDK_QueryFurthestRecordTime>(login, 0, "", &request, kFurthestWaitMs)) {
        frame::printLibraryError(frame::ErrorText::kHex);
        return SDK_FAILED;
    }
    for (uint32_t i = 0; i < count; ++i)
        frame::setHostTime(times[i], earliest[i]);
    return SDK_OK;
}

}  // namespace keldan::media
