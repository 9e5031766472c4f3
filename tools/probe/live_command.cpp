// keldan-probe live: some seconds of a channel's live view, written to a file.
#include <string>

#include "command.h"
#include "media.h"
#include "output_paths.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

int runLive(const CommandLine& line) {
    LiveRequest request;
    request.channel = line.number("--channel", 0, 0, 1023);
    request.streamType = line.number("--stream", 0, 0, 2);
    request.seconds = line.number("--seconds", 5, 1, 3600);
    const std::string name = "keldan-live-ch" + std::to_string(request.channel) + ".bin";
    const std::filesystem::path path = outputPath(line, name.c_str());

    MediaTally tally;
    tally.file.open(path, std::ios::binary | std::ios::trunc);
    if (!tally.file) return failed("cannot write " + path.string());
    auto session = Session::startLoggedIn(line, liveCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    const int64_t live = watchLive(session->api(), target.login, request, tally);
    if (live <= 0) return refused("SDK_StartRealPlay", live);
    tally.file.close();
    std::lock_guard<std::mutex> guard(tally.lock);
    say("  %llu blocks, %llu bytes in %lld s, written to %s",
        static_cast<unsigned long long>(tally.blocks), static_cast<unsigned long long>(tally.bytes),
        static_cast<long long>(request.seconds), path.string().c_str());
    if (tally.blocks == 0) return failed("no stream data arrived in the live view");
    return kExitOk;
}

}  // namespace

const Command& liveCommand() {
    static const Command command{
        "live",
        "",
        "a channel's live view for some seconds, written to a file",
        "Opens the live view with SDK_StartRealPlay, writes every block of stream data that\n"
        "reaches the host (the library's header and system blocks do not) to the file, stops\n"
        "it with SDK_StopRealPlay and prints the blocks and bytes received. Exit code 1 when\n"
        "the view is refused or no data arrives.\n",
        {
            {"--channel", "C", "the channel, from 0 (default 0)"},
            {"--stream", "S", "0 main (default), 1 extra, 2 third stream"},
            {"--seconds", "N", "how long to watch (default 5)"},
            {"--output", "PATH",
             "the file (default keldan-live-ch<C>.bin in the temporary folder)"},
        },
        "camera",
        &runLive,
    };
    return command;
}

}  // namespace probe
