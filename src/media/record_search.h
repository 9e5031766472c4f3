// Record search: recording files, the recording status of a month, the earliest recordings.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::media {

// Serves SDK_QueryRecordFile.
int64_t queryRecordFiles(int64_t login, int64_t channel, int64_t streamType, int32_t recordType,
                         const SDK_TIME* start, const SDK_TIME* end, int64_t capacity,
                         SDK_RECORD_FILE_INFO* files, int64_t* count, uint32_t wait,
                         uint32_t timeFlag, uint64_t type4Flag, const char* searchText);
// Serves SDK_QueryRecordStatus.
int64_t queryRecordStatus(int64_t login, int64_t channel, uint64_t recordType,
                          const SDK_TIME* month, const char* searchText, uint8_t* status,
                          uint32_t wait);
// Serves SDK_GetFurthestRecordTime.
int64_t furthestRecordTimes(int64_t login, SDK_TIME* times, uint32_t count);

// Asks the device for the stream a search, playback or download will use.
void selectStream(int64_t login, int64_t streamType);

}  // namespace keldan::media
