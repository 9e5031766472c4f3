// keldan-probe ptz: a PTZ camera's presets, patterns and tours; a move, or a preset stored,
// gone to or cleared.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "command.h"
#include "devices.h"
#include "named.h"
#include "ptz_commands.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

int runPtz(const CommandLine& line) {
    const int64_t channel = line.number("--channel", 0, 0, 1023);
    const int64_t speed = line.number("--speed", 4, 1, 8);
    const int64_t seconds = line.number("--seconds", 1, 0, 60);
    const auto& words = line.words;
    const PtzCommandName* move = words.size() == 1 ? findNamed(kPtzMoves, words[0]) : nullptr;
    const PtzCommandName* preset = nullptr;
    int64_t number = 0;
    if (words.size() == 3 && words[0] == "preset") {
        preset = findNamed(kPtzPresetCommands, words[1]);
        char* end = nullptr;
        number = std::strtoll(words[2].c_str(), &end, 10);
        if (!end || *end || number < 1 || number > 255)
            throw UsageError("a preset's number lies between 1 and 255");
    }
    if (!words.empty() && !move && !preset)
        throw UsageError(
            "ptz takes a move (up, down, left, right, up-left, up-right, "
            "down-left, down-right, zoom-in, zoom-out) or preset store|goto|clear N");

    auto session = Session::startLoggedIn(line, ptzCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    const AdapterApi& api = session->api();
    const auto login = static_cast<uint64_t>(target.login);
    if (move) {
        const int64_t started = api.ptzControl(login, channel, move->command, 0, 0, speed, 0, 0);
        say("SDK_PtzControl %s (command %d) at speed %lld: %s", move->name, move->command,
            static_cast<long long>(speed), describeResult(started).c_str());
        if (started != SDK_OK) return refused("SDK_PtzControl", started);
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const int64_t stopped = api.ptzControl(login, channel, move->command, 1, 0, speed, 0, 0);
        say("SDK_PtzControl %s, stop: %s", move->name, describeResult(stopped).c_str());
        return stopped == SDK_OK ? kExitOk : refused("SDK_PtzControl", stopped);
    }
    if (preset) {
        const int64_t done = api.ptzControl(login, channel, preset->command, 0, 0, number, 0, 0);
        say("SDK_PtzControl preset %s %lld (command %d): %s", preset->name,
            static_cast<long long>(number), preset->command, describeResult(done).c_str());
        if (done != SDK_OK) return refused("SDK_PtzControl", done);
    }
    return printPtzLists(api, target.login, channel) ? kExitOk : failed("a list could not be read");
}

}  // namespace

const Command& ptzCommand() {
    static const Command command{
        "ptz",
        "[MOVE | preset store|goto|clear N]",
        "list presets, patterns and tours; move; store or go to a preset",
        "Without words it lists the channel's presets, patterns and tours\n"
        "(SDK_QueryPresetPointInfo, SDK_QueryPatternInfo, SDK_QueryLoopInfo). A MOVE (up,\n"
        "down, left, right, up-left, up-right, down-left, down-right, zoom-in, zoom-out)\n"
        "starts a continuous move with SDK_PtzControl and stops it after --seconds. preset\n"
        "store|goto|clear N acts on preset N, then lists again.\n",
        {
            {"--channel", "C", "the channel, from 0 (default 0)"},
            {"--speed", "N", "a move's speed, 1 to 8 (default 4)"},
            {"--seconds", "N", "how long a move lasts (default 1)"},
        },
        "camera",
        &runPtz,
    };
    return command;
}

}  // namespace probe
