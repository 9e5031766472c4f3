// keldan-probe records: the recordings of a channel in a time range.
#include <string>
#include <vector>

#include "command.h"
#include "media.h"
#include "named.h"
#include "probe_time.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

// Record kinds of SDK_RECORD_FILE_INFO.
constexpr CodeName kRecordKinds[] = {{1, "regular"}, {2, "motion"}, {4, "other"}, {64, "manual"}};

// "2027-01-02 12:00:00 - 12:59:59", the end's date only when it is another day.
std::string spanOf(const SDK_RECORD_FILE_INFO& file) {
    const std::string start = formatTime(file.start);
    const std::string end = formatTime(file.end);
    return start + " - " + (start.compare(0, 10, end, 0, 10) == 0 ? end.substr(11) : end);
}

int runRecords(const CommandLine& line) {
    RecordQuery query = lastHours(line.number("--channel", 0, 0, 1023), 24);
    query.recordType = static_cast<int32_t>(line.number("--type", 0, 0, 64));
    query.start = line.time("--from", false).value_or(query.start);
    query.end = line.time("--to", true).value_or(query.end);
    query.capacity = line.number("--max", 100, 1, 10000);

    auto session = Session::startLoggedIn(line, recordsCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    std::vector<SDK_RECORD_FILE_INFO> files;
    const int64_t result = searchRecords(session->api(), target.login, query, files);
    say("SDK_QueryRecordFile channel %lld, %s to %s: %s, %llu files",
        static_cast<long long>(query.channel), formatTime(query.start).c_str(),
        formatTime(query.end).c_str(), describeResult(result).c_str(),
        static_cast<unsigned long long>(files.size()));
    if (result != SDK_OK) return refused("SDK_QueryRecordFile", result);
    for (const SDK_RECORD_FILE_INFO& file : files) {
        say("  %s  %-7s %10lld bytes  %s%s", spanOf(file).c_str(),
            nameOfCode(kRecordKinds, file.kind, "kind ?"), static_cast<long long>(file.fileSize),
            file.fileId, file.locked ? "  locked" : "");
    }
    if (static_cast<int64_t>(files.size()) == query.capacity)
        say("  (every one of the %lld places is filled: a shorter range may hold more)",
            static_cast<long long>(query.capacity));
    return kExitOk;
}

}  // namespace

const Command& recordsCommand() {
    static const Command command{
        "records",
        "",
        "search a channel's recordings in a time range",
        "Lists what SDK_QueryRecordFile finds: each file's start and end, kind, size and the\n"
        "file identifier that download --file takes. The adapter fills at most --max files\n"
        "and says nothing of more; search a shorter range then. Times are local, as\n"
        "\"now\", YYYY-MM-DD or \"YYYY-MM-DD HH:MM[:SS]\".\n",
        {
            {"--channel", "C", "the channel, from 0 (default 0)"},
            {"--from", "TIME", "the range's start (default 24 hours ago)"},
            {"--to", "TIME", "its end (default now; a date alone: the end of that day)"},
            {"--type", "T", "0 all (default), 1 regular, 2 motion, 3 alarm, 64 intelligent"},
            {"--max", "N", "at most N files (default 100)"},
        },
        "camera",
        &runRecords,
    };
    return command;
}

}  // namespace probe
