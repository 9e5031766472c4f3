/*
 * Starts and stops downloads of recordings and passes their progress and data to the host. The
 * three start functions that take callbacks file them in the context's downloads table under the
 * host's identifier before calling the library. The library carries that identifier as its user
 * value, so its callbacks find the holder without knowing the handle. Stopping ends the library's
 * job first and then removes the holder.
 */
#include "media/download.h"

#include <memory>

#include "frame/adapter_context.h"
#include "frame/host_callback.h"
#include "frame/sdk_time.h"
#include "media/progress.h"
#include "media/record_files.h"
#include "media/record_search.h"

namespace keldan::media {

namespace {

constexpr uint32_t kDownloadFormat = 2;
constexpr uint64_t kPercentScale = 100;
constexpr int32_t kDataTypeWaitMs = 5000;

// Together with libraryUser this is a round trip through the library's unsigned user value: -1
// travels as 18446744073709551615 and comes back as -1.
int64_t hostId(uint64_t user) {
    return static_cast<int64_t>(user);
}
uint64_t libraryUser(int64_t id) {
    return static_cast<uint64_t>(id);
}

// Files the host's callbacks under the download identifier before the job starts, so that
// nothing the job reports early is lost; an identifier already filed keeps its callbacks.
// Gives the holder back when the job does not start.
class Registration {
  public:
    // Without a context nothing is filed and the object tests false, so the start functions return
    // before they call the library.
    Registration(int64_t id, const DownloadCallbacks& callbacks) : id_(id) {
        if (!context_) return;
        auto holder = std::make_shared<frame::ORBA_DOWNLOADCB>();
        holder->positionCallback = callbacks.position;
        holder->positionUser = callbacks.positionUser;
        holder->dataCallback = callbacks.data;
        holder->dataUser = callbacks.dataUser;
        holder->downloadId = id;
        filed_ = context_->downloads.insert(id, std::move(holder));
    }
    // The job's result: the handle, or -1 with the holder withdrawn.
    int64_t finish(int64_t handle) {
        if (handle > 0) return handle;
        // Only a holder filed by this very object is withdrawn. A failed second start under an
        // identifier in use leaves the running download's callbacks alone.
        if (filed_ && context_) context_->downloads.eraseAndWait(id_);
        return SDK_FAILED;
    }
    explicit operator bool() const { return static_cast<bool>(context_); }

  private:
    // Acquired before the constructor body runs and held until the object goes, so filing and
    // withdrawing use the same table.
    frame::ContextRef context_ = frame::acquireContext();
    int64_t id_;
    bool filed_ = false;
};

void reportPosition(uint32_t total, uint32_t done, uint64_t user) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return;
    frame::Delivery delivery;
    const auto target = frame::hostCallback(context->downloads, hostId(user), delivery,
                                            &frame::ORBA_DOWNLOADCB::positionCallback,
                                            &frame::ORBA_DOWNLOADCB::positionUser);
    if (!target) return;
    // The host gets the progress as a value on a scale of 100 together with the total; the raw
    // done count is not passed on.
    SDK_DOWNLOAD_POSITION record{hostId(user), kPercentScale, downloadPercent(total, done), total};
    target->callback(SDK_KIND_DOWNLOAD_POSITION, &record, target->user);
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

// Each path returns 1, so the library gets the same answer whether or not the host was given the
// data.
int32_t downloadData(int64_t, uint32_t dataType, const uint8_t* data, uint32_t length,
                     uint64_t user) {
    if (dataType != QXNETSDK_DATA_STREAM) return 1;
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return 1;
    frame::Delivery delivery;
    const auto target = frame::hostCallback(context->downloads, hostId(user), delivery,
                                            &frame::ORBA_DOWNLOADCB::dataCallback,
                                            &frame::ORBA_DOWNLOADCB::dataUser);
    if (!target) return 1;
    const int64_t id = hostId(user);
    // The data pointer is the library's own buffer, handed on without a copy. The third field
    // carries the low 32 bits of the identifier: 4294967301 appears there as 5.
    SDK_DOWNLOAD_DATA record{id, kDownloadFormat, static_cast<uint32_t>(id), 0, data, length};
    target->callback(SDK_KIND_DOWNLOAD_DATA, &record, target->user);
    return 1;
}

int64_t downloadFile(int64_t id, int64_t login, const SDK_RECORD_FILE_INFO* file,
                     const char* savePath, const DownloadCallbacks& callbacks) {
    if (!file) return SDK_FAILED;
    Registration registration(id, callbacks);
    if (!registration) return SDK_FAILED;
    const QXNETSDK_RECORD_FILE request = recordFileRequest(*file);
    return registration.finish(QXNETSDK_DownloadByRecordFileEx(login, &request, savePath,
                                                               &downloadPosition, libraryUser(id),
                                                               &downloadData, libraryUser(id), 0));
}

int64_t downloadSpan(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                     const SDK_TIME* start, const SDK_TIME* end,
                     const DownloadCallbacks& callbacks) {
    if (!start || !end) return SDK_FAILED;
    const QXNETSDK_TIME from = frame::toLibraryTime(*start);
    const QXNETSDK_TIME to = frame::toLibraryTime(*end);
    // The start call below has no argument for the stream type, so it is passed on here, and this
    // must come first.
    selectStream(login, streamType);
    Registration registration(id, callbacks);
    if (!registration) return SDK_FAILED;
    return registration.finish(QXNETSDK_DownloadByTimeEx(
        login, static_cast<int32_t>(channel), 0, &from, &to, nullptr, &downloadSpanPosition,
        libraryUser(id), &downloadData, libraryUser(id), 0));
}

// Does the work of downloadSpan through a request record, which names MP4 as the data type and
// carries both callbacks. The library call is given a wait of 5000 ms.
int64_t downloadMp4(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                    const SDK_TIME* start, const SDK_TIME* end,
                    const DownloadCallbacks& callbacks) {
    if (!start || !end) return SDK_FAILED;
    selectStream(login, streamType);
    // Zeroed first, so that fields not set below reach the library as 0.
    QXNETSDK_DATA_TYPE_DOWNLOAD request{};
    request.size = sizeof request;
    request.channel = static_cast<uint32_t>(channel);
    request.start = frame::toLibraryTime(*start);
    request.end = frame::toLibraryTime(*end);
    request.positionCallback = &downloadPosition;
    request.positionUser = libraryUser(id);
    request.dataCallback = &downloadData;
    request.dataType = QXNETSDK_DATA_TYPE_MP4;
    request.dataUser = libraryUser(id);
    QXNETSDK_SIZE_ONLY reply{sizeof(QXNETSDK_SIZE_ONLY)};
    // Made just before the library call, after the request is complete, because callbacks may
    // arrive while that call is still running.
    Registration registration(id, callbacks);
    if (!registration) return SDK_FAILED;
    return registration.finish(
        QXNETSDK_DownloadByDataType(login, &request, &reply, kDataTypeWaitMs));
}

int64_t stopDownload(int64_t handle, int64_t id) {
    // Stopping comes first: with the holder gone, data still arriving would find no callback and
    // be dropped.
    const QXBOOL stopped = QXNETSDK_StopDownload(handle);
    if (const frame::ContextRef context = frame::acquireContext())
        context->downloads.eraseAndWait(id);
    return stopped ? SDK_OK : SDK_FAILED;
}

int64_t downloadRemoteFile(int64_t login, const char* remoteFile, uint64_t wait) {
    QXNETSDK_REMOTE_FILE request{sizeof(QXNETSDK_REMOTE_FILE), 0, remoteFile, 0};
    QXNETSDK_SIZE_ONLY reply{sizeof(QXNETSDK_SIZE_ONLY)};
    QXNETSDK_DownloadRemoteFile(login, &request, &reply, static_cast<int32_t>(wait));
    return SDK_FAILED;
}

}  // namespace keldan::media
