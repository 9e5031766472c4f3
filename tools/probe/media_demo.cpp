/*
 * Shows live view, then searches yesterday's recordings and takes the first file through playback
 * and download. Data and position callbacks all arrive in one function, which adds to a Progress
 * whose address travels as the user value. The demo waits on that Progress until the position
 * reaches 100 percent or ten seconds pass, and then stops the job. Each Progress is a local, so
 * its job has to be stopped before the local goes out of scope.
 */
#include "media_demo.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/local_time.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

using namespace std::chrono_literals;

// What the host's media callbacks saw, for the demo to wait on and print.
struct Progress {
    std::mutex lock;
    std::condition_variable changed;
    // Counts live and download blocks; playback data adds only to bytes.
    uint64_t blocks = 0;
    uint64_t bytes = 0;
    uint64_t percent = 0;
    // The last percentage printed, not the last received.
    uint64_t lastShown = 0;

    template <class Predicate>
    bool waitFor(std::chrono::seconds limit, Predicate done) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, limit, done);
    }
};

void onMedia(int64_t kind, void* record, uint64_t user) {
    auto& progress = *reinterpret_cast<Progress*>(user);
    std::lock_guard<std::mutex> guard(progress.lock);
    switch (kind) {
        case SDK_KIND_LIVE_DATA:
            ++progress.blocks;
            progress.bytes += static_cast<const SDK_LIVE_DATA*>(record)->length;
            break;
        case SDK_KIND_PLAYBACK_DATA:
            progress.bytes += static_cast<const SDK_PLAYBACK_DATA*>(record)->length;
            break;
        case SDK_KIND_DOWNLOAD_DATA:
            ++progress.blocks;
            progress.bytes += static_cast<const SDK_DOWNLOAD_DATA*>(record)->length;
            break;
        case SDK_KIND_PLAYBACK_POSITION:
        case SDK_KIND_DOWNLOAD_POSITION: {
            // The two position records are different types, so the kind decides which one the
            // pointer is read as.
            const uint64_t percent =
                kind == SDK_KIND_PLAYBACK_POSITION
                    ? static_cast<const SDK_PLAYBACK_POSITION*>(record)->percent
                    : static_cast<const SDK_DOWNLOAD_POSITION*>(record)->percent;
            progress.percent = percent;
            // Prints about every 25 points: reports of 10, 25, 40 and 50 give lines at 25 and 50.
            // The second test is for the end: after a line at 80, 100 is less than 105 but is
            // still shown, and a repeated 100 is not.
            if (percent >= progress.lastShown + 25 ||
                (percent == 100 && progress.lastShown != 100)) {
                progress.lastShown = percent;
                say("  %s at %llu%%", kind == SDK_KIND_PLAYBACK_POSITION ? "playback" : "download",
                    static_cast<unsigned long long>(percent));
            }
            break;
        }
        default:
            break;
    }
    progress.changed.notify_all();
}

uint64_t userOf(Progress& progress) {
    return reinterpret_cast<uint64_t>(&progress);
}

void liveView(const AdapterApi& api, int64_t login) {
    Progress progress;
    const int64_t live = api.startRealPlay(login, 501, 0, 0, userOf(progress), 0, &onMedia);
    say("SDK_StartRealPlay channel 0: %s", describeResult(live).c_str());
    // No stream was started, so there is nothing to wait for or stop.
    if (live <= 0) return;
    std::this_thread::sleep_for(3s);  // a few seconds of live view
    say("SDK_StopRealPlay: %s", describeResult(api.stopRealPlay(live)).c_str());
    // The counters are shared with the callback, so they are read under the lock even after the
    // stop.
    std::lock_guard<std::mutex> guard(progress.lock);
    say("  %llu frames, %llu bytes in about 3 s", static_cast<unsigned long long>(progress.blocks),
        static_cast<unsigned long long>(progress.bytes));
}

SDK_TIME hostTime(const std::tm& local) {
    return SDK_TIME{
        56,           local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
        local.tm_min, local.tm_sec};
}

// Yesterday, 00:00:00 to 23:59:59 local time.
void yesterday(SDK_TIME& start, SDK_TIME& end) {
    std::tm local{};
    keldan::platform::localTimeOf(std::time(nullptr) - 24 * 3600, local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    start = hostTime(local);
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    end = hostTime(local);
}

}  // namespace

void runMediaDemo(const AdapterApi& api, int64_t login) {
    liveView(api, login);

    SDK_TIME start, end;
    yesterday(start, end);
    SDK_RECORD_FILE_INFO files[32];
    // Starts at 0, so a search that fails without setting it ends the demo below instead of
    // reading unfilled entries.
    int64_t count = 0;
    // The 32 is the number of entries in files; the two must change together.
    const int64_t searched =
        api.queryRecordFile(login, 0, 0, 0, &start, &end, 32, files, &count, 3000, 0, 0, nullptr);
    say("SDK_QueryRecordFile channel 0, %04lld-%02lld-%02lld: %s, %lld files",
        static_cast<long long>(start.year), static_cast<long long>(start.month),
        static_cast<long long>(start.day), describeResult(searched).c_str(),
        static_cast<long long>(count));
    for (int64_t i = 0; i < count && i < 3; ++i) {
        const SDK_RECORD_FILE_INFO& file = files[i];
        say("  %02lld:%02lld-%02lld:%02lld kind %lld, %lld bytes, %s",
            static_cast<long long>(file.start.hour), static_cast<long long>(file.start.minute),
            static_cast<long long>(file.end.hour), static_cast<long long>(file.end.minute),
            static_cast<long long>(file.kind), static_cast<long long>(file.fileSize), file.fileId);
    }
    // Playback and download both need a first file.
    if (count < 1) return;

    // The download gets a Progress of its own; with this one its wait would end at once, as
    // percent could already be 100.
    Progress playback;
    const SDK_RECORD_FILE_INFO& first = files[0];
    // Data and position go to the same callback and the same Progress. The 601 given here is
    // passed again when the speed is changed and when playback is stopped.
    const int64_t handle =
        api.startPlayBack(601, login, 0, 0, &first.start, &first.end, 0, &onMedia, userOf(playback),
                          &onMedia, userOf(playback));
    say("SDK_StartPlayBackByTimeEx of the first file: %s", describeResult(handle).c_str());
    if (handle > 0) {
        say("SDK_PlayBackScale to double speed: %s",
            describeResult(api.playBackScale(601, handle, 1, 2)).c_str());
        // The result is ignored on purpose: playback is stopped whether it finished or ran out of
        // time.
        playback.waitFor(10s, [&] { return playback.percent >= 100; });
        say("SDK_StopPlayBack: %s", describeResult(api.stopPlayBack(handle, 601)).c_str());
    }

    Progress download;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "keldan-demo-download.rec";
    const int64_t job = api.downByFile(701, login, &first, path.string().c_str(), &onMedia,
                                       userOf(download), &onMedia, userOf(download));
    say("SDK_DownByFile to %s: %s", path.string().c_str(), describeResult(job).c_str());
    if (job > 0) {
        // As with playback, a download that takes longer than this is stopped where it stands.
        download.waitFor(10s, [&] { return download.percent >= 100; });
        say("SDK_StopDownload: %s", describeResult(api.stopDownload(job, 701)).c_str());
        std::error_code error;
        say("  %llu bytes received, %llu bytes in the file",
            static_cast<unsigned long long>(download.bytes),
            static_cast<unsigned long long>(std::filesystem::file_size(path, error)));
        std::filesystem::remove(path, error);
    }
}

}  // namespace probe
