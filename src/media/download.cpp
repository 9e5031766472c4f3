#include "media/download.h"

#include <memory>

#include "frame/adapter_context.h"
#include "frame/sdk_time.h"
#include "frame/traced_call.h"
#include "media/job_callbacks.h"
#include "media/progress.h"
#include "media/record_files.h"
#include "media/record_search.h"

namespace keldan::media {

namespace {

constexpr uint32_t kDownloadFormat = 2;
constexpr uint64_t kPercentScale = 100;
constexpr int32_t kDataTypeWaitMs = 5000;

using Registration = JobRegistration<frame::ORBA_DOWNLOADCB>;
constexpr JobsOfContext<frame::ORBA_DOWNLOADCB> kDownloads = &frame::AdapterContext::downloads;

void reportPosition(uint32_t total, uint32_t done, uint64_t user) {
    SDK_DOWNLOAD_POSITION record{jobId(user), kPercentScale, downloadPercent(total, done), total};
    deliverJobReport(kDownloads, user, kPositionReport, SDK_KIND_DOWNLOAD_POSITION, &record);
}

}  // namespace

void downloadPosition(int64_t, uint32_t total, uint32_t done, uint64_t user) {
    reportPosition(total, done, user);
}

// Reports like downloadPosition; which file of the span is being fetched is not passed on.
void downloadSpanPosition(int64_t, uint32_t total, uint32_t done, const QXNETSDK_RECORD_FILE*,
                          uint32_t, uint64_t user) {
    reportPosition(total, done, user);
}

int32_t downloadData(int64_t, uint32_t dataType, const uint8_t* data, uint32_t length,
                     uint64_t user) {
    if (dataType != QXNETSDK_DATA_STREAM) return 1;
    const int64_t id = jobId(user);
    SDK_DOWNLOAD_DATA record{id, kDownloadFormat, static_cast<uint32_t>(id), 0, data, length};
    deliverJobReport(kDownloads, user, kDataReport, SDK_KIND_DOWNLOAD_DATA, &record);
    return 1;
}

int64_t downloadFile(int64_t id, int64_t login, const SDK_RECORD_FILE_INFO* file,
                     const char* savePath, const frame::JobCallbacks& callbacks) {
    if (!file) return SDK_FAILED;
    Registration registration(kDownloads, id, callbacks);
    if (!registration) return SDK_FAILED;
    const QXNETSDK_RECORD_FILE request = recordFileRequest(*file);
    return registration.finish(
        traced<&QXNETSDK_DownloadByRecordFileEx>(login, &request, savePath, &downloadPosition,
                                                 jobUser(id), &downloadData, jobUser(id), 0),
        SDK_FAILED);
}

int64_t downloadSpan(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                     const SDK_TIME* start, const SDK_TIME* end,
                     const frame::JobCallbacks& callbacks) {
    if (!start || !end) return SDK_FAILED;
    const QXNETSDK_TIME from = frame::toLibraryTime(*start);
    const QXNETSDK_TIME to = frame::toLibraryTime(*end);
    selectStream(login, streamType);
    Registration registration(kDownloads, id, callbacks);
    if (!registration) return SDK_FAILED;
    return registration.finish(
        traced<&QXNETSDK_DownloadByTimeEx>(login, static_cast<int32_t>(channel), 0, &from, &to,
                                           nullptr, &downloadSpanPosition, jobUser(id),
                                           &downloadData, jobUser(id), 0),
        SDK_FAILED);
}

int64_t downloadMp4(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                    const SDK_TIME* start, const SDK_TIME* end,
                    const frame::JobCallbacks& callbacks) {
    if (!start || !end) return SDK_FAILED;
    selectStream(login, streamType);
    QXNETSDK_DATA_TYPE_DOWNLOAD request{};
    request.size = sizeof request;
    request.channel = static_cast<uint32_t>(channel);
    request.start = frame::toLibraryTime(*start);
    request.end = frame::toLibraryTime(*end);
    request.positionCallback = &downloadPosition;
    request.positionUser = jobUser(id);
    request.dataCallback = &downloadData;
    request.dataType = QXNETSDK_DATA_TYPE_MP4;
    request.dataUser = jobUser(id);
    QXNETSDK_SIZE_ONLY reply{sizeof(QXNETSDK_SIZE_ONLY)};
    Registration registration(kDownloads, id, callbacks);
    if (!registration) return SDK_FAILED;
    return registration.finish(
        traced<&QXNETSDK_DownloadByDataType>(login, &request, &reply, kDataTypeWaitMs), SDK_FAILED);
}

int64_t stopDownload(int64_t handle, int64_t id) {
    const QXBOOL stopped = traced<&QXNETSDK_StopDownload>(handle);
    if (const frame::ContextRef context = frame::acquireContext())
        context->downloads.eraseAndWait(id);
    return stopped ? SDK_OK : SDK_FAILED;
}

int64_t downloadRemoteFile(int64_t login, const char* remoteFile, uint64_t wait) {
    QXNETSDK_REMOTE_FILE request{sizeof(QXNETSDK_REMOTE_FILE), 0, remoteFile, 0};
    QXNETSDK_SIZE_ONLY reply{sizeof(QXNETSDK_SIZE_ONLY)};
    traced<&QXNETSDK_DownloadRemoteFile>(login, &request, &reply, static_cast<int32_t>(wait));
    return SDK_FAILED;
}

}  // namespace keldan::media
