// Downloads of recordings: by file, by time span as the device's stream, by time span as MP4.
#pragma once

#include <cstdint>

#include "frame/holders.h"
#include "keldan.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::media {

// Serves SDK_DownByFile.
int64_t downloadFile(int64_t id, int64_t login, const SDK_RECORD_FILE_INFO* file,
                     const char* savePath, const frame::JobCallbacks& callbacks);
// Serves SDK_DownByWithCallback.
int64_t downloadSpan(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                     const SDK_TIME* start, const SDK_TIME* end,
                     const frame::JobCallbacks& callbacks);
// Serves SDK_DownByWithMP4.
int64_t downloadMp4(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                    const SDK_TIME* start, const SDK_TIME* end,
                    const frame::JobCallbacks& callbacks);
// Serves SDK_StopDownload.
int64_t stopDownload(int64_t handle, int64_t id);
// Serves SDK_DownloadRemoteFile.
int64_t downloadRemoteFile(int64_t login, const char* remoteFile, uint64_t wait);

// The library's callbacks of downloads; the user value is the host's download identifier.
void downloadPosition(int64_t download, uint32_t total, uint32_t done, uint64_t id);
void downloadSpanPosition(int64_t download, uint32_t total, uint32_t done,
                          const QXNETSDK_RECORD_FILE* file, uint32_t fileIndex, uint64_t id);
int32_t downloadData(int64_t download, uint32_t dataType, const uint8_t* data, uint32_t length,
                     uint64_t id);

}  // namespace keldan::media
