// keldan-probe logs: pages of a device's log and the video losses of a channel.
#include <string>

#include "command.h"
#include "device_logs.h"
#include "probe_time.h"
#include "session.h"

namespace probe {

namespace {

int runLogs(const CommandLine& line) {
    const int64_t pages = line.number("--pages", 2, 0, 1000);
    const int64_t pageSize = line.number("--page-size", 10, 1, SDK_LOG_PAGE_LIMIT);
    const int64_t channel = line.number("--channel", 0, 0, 1023);
    const SDK_TIME start =
        line.time("--from", false).value_or(SDK_TIME{sizeof(SDK_TIME), 2000, 1, 1, 0, 0, 0});
    const SDK_TIME end = line.time("--to", true).value_or(now());

    auto session = Session::startLoggedIn(line, logsCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    const AdapterApi& api = session->api();
    if (pages > 0 && !printLogPages(api, target.login, pages, pageSize))
        return failed("the device's log could not be read");
    const std::string range = "from " + formatTime(start) + " to " + formatTime(end);
    if (!printVideoLosses(api, target.login, channel, start, end, range))
        return failed("the video losses could not be read");
    return kExitOk;
}

}  // namespace

const Command& logsCommand() {
    static const Command command{
        "logs",
        "",
        "pages of a device's log and a channel's video losses",
        "Opens a log query (SDK_StartQueryLog), prints --pages pages of --page-size entries\n"
        "from the log's start (SDK_QueryNextLog: time, source, title, text) and ends it\n"
        "(SDK_StopQueryLog); then the video losses and returns of the channel in the range\n"
        "(SDK_QueryChannelVideoLostLogs). The devices count years from 2000.\n",
        {
            {"--pages", "N", "pages of the log (default 2; 0: none)"},
            {"--page-size", "N", "entries a page (default 10)"},
            {"--channel", "C", "the channel of the video losses, from 0 (default 0)"},
            {"--from", "TIME", "the video losses' range (default 2000-01-01)"},
            {"--to", "TIME", "its end (default now)"},
        },
        "camera",
        &runLogs,
    };
    return command;
}

}  // namespace probe
