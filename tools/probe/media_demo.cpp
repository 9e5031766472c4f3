#include "media_demo.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "media.h"
#include "probe_time.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

using namespace std::chrono_literals;

// Prints a playback's or download's position at each quarter and at its end.
void quarterLines(MediaTally& tally) {
    tally.onPosition = [lastShown = uint64_t{0}](int64_t kind, uint64_t percent) mutable {
        if (percent >= lastShown + 25 || (percent == 100 && lastShown != 100)) {
            lastShown = percent;
            say("  %s at %llu%%", kind == SDK_KIND_PLAYBACK_POSITION ? "playback" : "download",
                static_cast<unsigned long long>(percent));
        }
    };
}

void liveView(const AdapterApi& api, int64_t login) {
    MediaTally tally;
    if (watchLive(api, login, LiveRequest{}, tally) <= 0) return;
    std::lock_guard<std::mutex> guard(tally.lock);
    say("  %llu frames, %llu bytes in about 3 s", static_cast<unsigned long long>(tally.blocks),
        static_cast<unsigned long long>(tally.bytes));
}

// Yesterday, 00:00:00 to 23:59:59 local time.
RecordQuery yesterday() {
    RecordQuery query;
    query.start = localTime(static_cast<int64_t>(std::time(nullptr)) - 24 * 3600);
    query.start.hour = query.start.minute = query.start.second = 0;
    query.end = query.start;
    query.end.hour = 23;
    query.end.minute = query.end.second = 59;
    return query;
}

}  // namespace

void runMediaDemo(const AdapterApi& api, int64_t login) {
    liveView(api, login);

    const RecordQuery query = yesterday();
    std::vector<SDK_RECORD_FILE_INFO> files;
    const int64_t searched = searchRecords(api, login, query, files);
    say("SDK_QueryRecordFile channel 0, %04lld-%02lld-%02lld: %s, %llu files",
        static_cast<long long>(query.start.year), static_cast<long long>(query.start.month),
        static_cast<long long>(query.start.day), describeResult(searched).c_str(),
        static_cast<unsigned long long>(files.size()));
    for (size_t i = 0; i < files.size() && i < 3; ++i) {
        const SDK_RECORD_FILE_INFO& file = files[i];
        say("  %02lld:%02lld-%02lld:%02lld kind %lld, %lld bytes, %s",
            static_cast<long long>(file.start.hour), static_cast<long long>(file.start.minute),
            static_cast<long long>(file.end.hour), static_cast<long long>(file.end.minute),
            static_cast<long long>(file.kind), static_cast<long long>(file.fileSize), file.fileId);
    }
    if (files.empty()) return;

    MediaTally playback;
    quarterLines(playback);
    const SDK_RECORD_FILE_INFO& first = files[0];
    const int64_t handle =
        api.startPlayBack(601, login, 0, 0, &first.start, &first.end, 0, &onMedia, userOf(playback),
                          &onMedia, userOf(playback));
    say("SDK_StartPlayBackByTimeEx of the first file: %s", describeResult(handle).c_str());
    if (handle > 0) {
        say("SDK_PlayBackScale to double speed: %s",
            describeResult(api.playBackScale(601, handle, 1, 2)).c_str());
        playback.waitFor(10s, [&] { return playback.over(); });
        say("SDK_StopPlayBack: %s", describeResult(api.stopPlayBack(handle, 601)).c_str());
    }

    MediaTally download;
    quarterLines(download);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "keldan-demo-download.rec";
    const int64_t job = api.downByFile(701, login, &first, path.string().c_str(), &onMedia,
                                       userOf(download), &onMedia, userOf(download));
    say("SDK_DownByFile to %s: %s", path.string().c_str(), describeResult(job).c_str());
    if (job > 0) {
        download.waitFor(10s, [&] { return download.over(); });
        say("SDK_StopDownload: %s", describeResult(api.stopDownload(job, 701)).c_str());
        std::error_code error;
        say("  %llu bytes received, %llu bytes in the file",
            static_cast<unsigned long long>(download.bytes),
            static_cast<unsigned long long>(std::filesystem::file_size(path, error)));
        std::filesystem::remove(path, error);
    }
}

}  // namespace probe
