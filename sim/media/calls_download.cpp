// Downloads: of a recording file, of a time span of a channel, and of a time span as MP4; each
// a job with a thread of its own. Remote file downloads are only accepted.
#include <algorithm>
#include <system_error>

#include "sim/frame/library_time.h"
#include "sim/media/download.h"
#include "sim/media/media_calls.h"
#include "sim/media/recording_catalogue.h"

using qxsim::Call;
using qxsim::Download;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

// What the device answers a download of a span with: the bytes it produces, or 0 when the
// span is not one.
bool spanBytes(const QXNETSDK_TIME& start, const QXNETSDK_TIME& end, uint32_t& bytes) {
    // Both times must convert before they are dereferenced. A start equal to the end is accepted
    // and gives 0 bytes; on false, `bytes` is left untouched.
    const auto from = qxsim::calendarOf(start);
    const auto to = qxsim::calendarOf(end);
    if (!from || !to || qxsim::compareTimes(start, end) > 0 || *to < *from) return false;
    // The cap is applied in 64 bits before the cast, so a very long span gives kDownloadCap and
    // not a wrapped 32-bit count.
    bytes = static_cast<uint32_t>(
        std::min<int64_t>((*to - *from) * qxsim::kDownloadBytesPerSecond, qxsim::kDownloadCap));
    return true;
}

// Lock not held: creates the save file, starts the download's thread and files it.
int64_t startDownload(Call& call, int64_t device, const QXSIM_JOB_SETTINGS& settings,
                      Download::Request request) {
    // The request is moved into the download, so nothing after this line may read it.
    auto download =
        std::make_shared<Download>(qxsim::newHandle(), device, settings, std::move(request));
    // Opening the file before the thread starts lets a bad path fail while there is no thread to
    // end.
    if (!download->openSaveFile()) return call.fail(QXNETSDK_ERROR_PARAMETER);
    try {
        // A thread that can't be created throws std::system_error; it is turned into an error code
        // here because the callers are C functions, which an exception must not leave.
        download->start();
    } catch (const std::system_error&) {
        return call.fail(QXNETSDK_ERROR_MAX_CONNECTIONS);
    }
    // The handle goes back to the caller only after the job is filed, so QXNETSDK_StopDownload can
    // find it as soon as the caller knows it.
    if (!qxsim::fileJob(download)) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    return call.succeed(download->handle());
}

// The request structure carries the path as a 64-bit number; going through uintptr_t makes the
// conversion fit the platform's pointer size.
const char* pathText(uint64_t savePath) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(savePath));
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXNETSDK_DownloadByRecordFileEx(
    int64_t login, const QXNETSDK_RECORD_FILE* file, const char* savePath,
    QXNETSDK_DOWNLOAD_POSITION_CALLBACK position, uint64_t positionUser,
    QXNETSDK_DOWNLOAD_DATA_CALLBACK data, uint64_t dataUser, uint64_t reserved) {
    Call call(
        "QXNETSDK_DownloadByRecordFileEx",
        {login, qxsim::addressOf(position), static_cast<int64_t>(positionUser),
         qxsim::addressOf(data), static_cast<int64_t>(dataUser), static_cast<int64_t>(reserved)},
        {savePath});
    call.keepRecord(file, sizeof(QXNETSDK_RECORD_FILE));
    // A scripted call ends here, before the login and the arguments are checked, and starts no
    // download.
    if (call.scripted()) return call.scriptedResult();
    int64_t device;
    QXSIM_JOB_SETTINGS settings;
    {
        // The lock covers only this block: startDownload must be called without it. The device's
        // id and settings are therefore copied out, and no pointer to the device is used
        // afterwards.
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        // Must come before deviceOfLogin, whose result is dereferenced below without a null check.
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        if (!file) return call.fail(QXNETSDK_ERROR_PARAMETER);
        device = sim.deviceOfLogin(login)->id;
        settings = sim.deviceOfLogin(login)->media.jobs;
    }
    Download::Request request;
    // The size comes from the caller's file record and not from a catalogue lookup; a file larger
    // than kDownloadCap is cut to it.
    request.total = std::min(file->fileSize, qxsim::kDownloadCap);
    request.savePath = savePath ? savePath : "";
    request.position = {position, positionUser};
    request.data = {data, dataUser};
    return startDownload(call, device, settings, std::move(request));
}

QXNETSDK_API int64_t QXNETSDK_DownloadByTimeEx(int64_t login, int32_t channel, int32_t reserved,
                                               const QXNETSDK_TIME* start, const QXNETSDK_TIME* end,
                                               const char* savePath,
                                               QXNETSDK_DOWNLOAD_SPAN_POSITION_CALLBACK position,
                                               uint64_t positionUser,
                                               QXNETSDK_DOWNLOAD_DATA_CALLBACK data,
                                               uint64_t dataUser, uint64_t reserved2) {
    Call call(
        "QXNETSDK_DownloadByTimeEx",
        {login, channel, reserved, qxsim::addressOf(position), static_cast<int64_t>(positionUser),
         qxsim::addressOf(data), static_cast<int64_t>(dataUser), static_cast<int64_t>(reserved2)},
        {savePath});
    qxsim::keepSpan(call, start, end);
    if (call.scripted()) return call.scriptedResult();
    Download::Request request;
    int64_t device;
    QXSIM_JOB_SETTINGS settings;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        qxsim::Device& found = *sim.deviceOfLogin(login);
        // The checks run in a fixed order: login, span, channel. A bad span on an unknown channel
        // is thus reported as a parameter error. spanBytes also fills `request.total` on the way.
        if (!start || !end || !spanBytes(*start, *end, request.total))
            return call.fail(QXNETSDK_ERROR_PARAMETER);
        if (!qxsim::hasChannel(found, channel)) return call.fail(QXNETSDK_ERROR_NOT_FOUND);
        // Looked up while the lock is still held, because it reads the device's state; the result
        // travels in the request to the download's thread.
        request.files = qxsim::findRecordings(found, channel, 0, *start, *end);
        device = found.id;
        settings = found.media.jobs;
    }
    request.savePath = savePath ? savePath : "";
    // This call's position callback has a type of its own, so it goes into `spanPosition` while
    // the other two downloads fill `position`.
    request.spanPosition = {position, positionUser};
    request.data = {data, dataUser};
    return startDownload(call, device, settings, std::move(request));
}

QXNETSDK_API int64_t QXNETSDK_DownloadByDataType(int64_t login,
                                                 QXNETSDK_DATA_TYPE_DOWNLOAD* request,
                                                 QXNETSDK_SIZE_ONLY* /*reply*/, int32_t waitMs) {
    // Taken out before the call is recorded, because both the record and the download need it; a
    // null request gives a null path and is refused further down.
    const char* savePath = request ? pathText(request->savePath) : nullptr;
    Call call("QXNETSDK_DownloadByDataType",
              {login, request ? static_cast<int64_t>(request->channel) : -1,
               request ? request->dataType : 0, waitMs},
              {savePath});
    call.keepRecord(request, sizeof(QXNETSDK_DATA_TYPE_DOWNLOAD));
    if (call.scripted()) return call.scriptedResult();
    Download::Request download;
    int64_t device;
    QXSIM_JOB_SETTINGS settings;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        const qxsim::Device& found = *sim.deviceOfLogin(login);
        // The span is checked before the data type, so a request wrong in both gets the parameter
        // error. Success leaves the byte count in `download.total`.
        if (!request || !spanBytes(request->start, request->end, download.total))
            return call.fail(QXNETSDK_ERROR_PARAMETER);
        if (request->dataType != QXNETSDK_DATA_TYPE_MP4)
            return call.fail(QXNETSDK_ERROR_NOT_SUPPORTED);
        if (!qxsim::hasChannel(found, static_cast<int32_t>(request->channel)))
            return call.fail(QXNETSDK_ERROR_NOT_FOUND);
        device = found.id;
        settings = found.media.jobs;
    }
    // Set only here; the other two downloads keep the request's default content.
    download.content = Download::Content::mp4;
    download.savePath = savePath ? savePath : "";
    download.position = {request->positionCallback, request->positionUser};
    download.data = {request->dataCallback, request->dataUser};
    return startDownload(call, device, settings, std::move(download));
}

QXNETSDK_API QXBOOL QXNETSDK_StopDownload(int64_t download) {
    Call call("QXNETSDK_StopDownload", {download});
    if (call.scripted()) return qxsim::scriptedResult(call);
    // Downloads and live streams are filed through the same fileJob, so the kind is passed along
    // with the handle. The simulator's lock is not taken here, neither for this step nor around
    // endJob.
    auto job = qxsim::takeJob(download, qxsim::Job::Kind::download);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::endJob(job);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_DownloadRemoteFile(int64_t login, QXNETSDK_REMOTE_FILE* request,
                                                QXNETSDK_SIZE_ONLY* /*reply*/, int32_t waitMs) {
    Call call("QXNETSDK_DownloadRemoteFile", {login, waitMs}, {request ? request->file : nullptr});
    call.keepRecord(request, sizeof(QXNETSDK_REMOTE_FILE));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    // Null is tested before the first character is read; an empty name is refused like a missing
    // one. Past this check the call succeeds without creating a job or a file.
    if (!request || !request->file || !*request->file)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    return succeeded(call);
}

}  // extern "C"
