// keldan-probe download: a recording by its file, or a channel's recordings of a time range,
// into a file, with its progress.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command.h"
#include "media.h"
#include "output_paths.h"
#include "probe_time.h"
#include "progress.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

constexpr int64_t kDownloadId = 701;

// The recording a file identifier names ("channel-disk-cluster-size-startEpoch-endEpoch"),
// searched for in the range it gives; the search's result, `file` set when it was found.
RecordQuery rangeOfFile(const std::string& id) {
    long long channel = 0, disk = 0, cluster = 0, size = 0, start = 0, end = 0;
    if (std::sscanf(id.c_str(), "%lld-%lld-%lld-%lld-%lld-%lld", &channel, &disk, &cluster, &size,
                    &start, &end) != 6)
        throw UsageError("--file needs a file identifier as records prints it");
    RecordQuery query;
    query.channel = channel;
    query.start = localTime(start);
    query.end = localTime(end);
    return query;
}

int64_t findRecording(const AdapterApi& api, int64_t login, const std::string& id,
                      SDK_RECORD_FILE_INFO& file) {
    const RecordQuery query = rangeOfFile(id);
    std::vector<SDK_RECORD_FILE_INFO> files;
    const int64_t result = searchRecords(api, login, query, files);
    if (result != SDK_OK) return result;
    for (const SDK_RECORD_FILE_INFO& found : files)
        if (id == found.fileId) file = found;
    return SDK_OK;
}

// The most recent recording of the last day.
int64_t latestRecording(const AdapterApi& api, int64_t login, int64_t channel,
                        SDK_RECORD_FILE_INFO& file) {
    std::vector<SDK_RECORD_FILE_INFO> files;
    const int64_t result = searchRecords(api, login, lastHours(channel, 24), files);
    if (result == SDK_OK && !files.empty()) file = files.back();
    return result;
}

// Starts the download: by file (the library writes the file) or by time (the probe writes
// the data it receives). The download handle, or the refusal.
int64_t startDownload(const AdapterApi& api, const CommandLine& line, int64_t login,
                      const std::filesystem::path& path, MediaTally& tally, std::string& call) {
    const auto from = line.time("--from", false);
    const auto to = line.time("--to", true);
    const int64_t channel = line.number("--channel", 0, 0, 1023);
    if (from || to) {
        const bool mp4 = line.flag("--mp4");
        const SDK_TIME start = from.value_or(lastHours(channel, 1).start);
        const SDK_TIME end = to.value_or(now());
        tally.file.open(path, std::ios::binary | std::ios::trunc);
        if (!tally.file) return SDK_FAILED;
        call = mp4 ? "SDK_DownByWithMP4" : "SDK_DownByWithCallback";
        const auto byTime = mp4 ? api.downByWithMP4 : api.downByWithCallback;
        const int64_t job = byTime(kDownloadId, login, channel, 0, &start, &end, &onMedia,
                                   userOf(tally), &onMedia, userOf(tally));
        say("%s channel %lld, %s to %s, to %s: %s", call.c_str(), static_cast<long long>(channel),
            formatTime(start).c_str(), formatTime(end).c_str(), path.string().c_str(),
            describeResult(job).c_str());
        return job;
    }
    SDK_RECORD_FILE_INFO file{};
    const auto id = line.text("--file");
    const int64_t found =
        id ? findRecording(api, login, *id, file) : latestRecording(api, login, channel, file);
    if (found != SDK_OK || !file.fileId[0]) {
        call = "SDK_QueryRecordFile for " + id.value_or("the latest recording");
        say("%s: %s%s", call.c_str(), describeResult(found).c_str(),
            found == SDK_OK ? ", not found" : "");
        return found == SDK_OK ? int64_t{SDK_FAILED} : found;
    }
    call = "SDK_DownByFile";
    const int64_t job = api.downByFile(kDownloadId, login, &file, path.string().c_str(), &onMedia,
                                       userOf(tally), &onMedia, userOf(tally));
    say("SDK_DownByFile %s (%s) to %s: %s", file.fileId, formatTime(file.start).c_str(),
        path.string().c_str(), describeResult(job).c_str());
    return job;
}

int runDownload(const CommandLine& line) {
    if (line.text("--file") && (line.text("--from") || line.text("--to")))
        throw UsageError("give --file or a time range, not both");
    if (line.flag("--mp4") && !line.text("--from") && !line.text("--to"))
        throw UsageError("--mp4 goes with a time range (--from, --to)");
    const int64_t limit = line.number("--seconds", 600, 1, 86400);
    const std::filesystem::path path =
        outputPath(line, line.flag("--mp4") ? "keldan-download.mp4" : "keldan-download.rec");
    // A bad time or file identifier is a usage error before anything starts.
    line.time("--from", false);
    line.time("--to", true);
    if (const auto id = line.text("--file")) rangeOfFile(*id);

    MediaTally tally;
    ProgressDisplay progress("download");
    tally.onPosition = [&](int64_t, uint64_t percent) {
        progress.show(static_cast<int64_t>(percent), "", percent >= 100);
    };
    auto session = Session::startLoggedIn(line, downloadCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    const AdapterApi& api = session->api();
    std::string call;
    const int64_t job = startDownload(api, line, target.login, path, tally, call);
    if (job <= 0) return refused(call, job);
    const bool ended = tally.waitFor(std::chrono::seconds(limit), [&] { return tally.over(); });
    say("SDK_StopDownload: %s", describeResult(api.stopDownload(job, kDownloadId)).c_str());
    tally.file.close();
    std::error_code error;
    const auto written = std::filesystem::file_size(path, error);
    say("  %llu blocks, %llu bytes received, %llu bytes in %s",
        static_cast<unsigned long long>(tally.blocks), static_cast<unsigned long long>(tally.bytes),
        static_cast<unsigned long long>(error ? 0 : written), path.string().c_str());
    if (tally.failed) return failed("the device reported the download failed");
    if (!ended) return failed("the download did not finish in " + std::to_string(limit) + " s");
    return kExitOk;
}

}  // namespace

const Command& downloadCommand() {
    static const Command command{
        "download",
        "",
        "download a recording by file or time range, with its progress",
        "By file (SDK_DownByFile): the recording --file names, as records prints it, or the\n"
        "latest recording of the last day. By time (SDK_DownByWithCallback, or\n"
        "SDK_DownByWithMP4 with --mp4): what the channel recorded from --from to --to, the\n"
        "probe writing the data it receives. The progress is a bar on a terminal and a line\n"
        "per tenth otherwise. Exit code 1 when the download is refused, fails or does not\n"
        "finish in time.\n",
        {
            {"--channel", "C", "the channel, from 0 (default 0)"},
            {"--file", "ID", "the recording's file identifier"},
            {"--from", "TIME", "by time: the start (default an hour before --to)"},
            {"--to", "TIME", "by time: the end (default now)"},
            {"--mp4", nullptr, "by time, as MP4"},
            {"--output", "PATH", "the file (default keldan-download.rec in the temporary folder)"},
            {"--seconds", "N", "give up after N seconds (default 600)"},
        },
        "camera",
        &runDownload,
    };
    return command;
}

}  // namespace probe
