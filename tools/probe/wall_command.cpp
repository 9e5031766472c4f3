// keldan-probe wall: a video-wall decoder's wall layout, outputs and windows; a window opened,
// moved or closed.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "decoder_view.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

constexpr int64_t kWaitMs = 3000;

int64_t wordNumber(const std::string& word) {
    char* end = nullptr;
    const long long number = std::strtoll(word.c_str(), &end, 10);
    if (word.empty() || !end || *end) throw UsageError(word + " is not a whole number");
    return number;
}

// The words' numbers from `first` on: exactly `count` of them.
std::vector<int64_t> numbers(const std::vector<std::string>& words, size_t first, size_t count) {
    if (words.size() != first + count)
        throw UsageError("wall " + words[0] + " takes a screen " + "and " + std::to_string(count) +
                         " numbers (see keldan-probe wall --help)");
    std::vector<int64_t> values;
    for (size_t i = first; i < words.size(); ++i)
        values.push_back(wordNumber(words[i]));
    return values;
}

// The wall layout, the outputs and every screen's windows.
int showWall(const AdapterApi& api, int64_t login) {
    auto wall = std::make_unique<SDK_NVD_MATRIX_CFG>();
    const int64_t read = api.getNvdMatrixCfg(login, 0, wall.get(), kWaitMs);
    say("SDK_GetNvdMatrixCfg: %s", describeResult(read).c_str());
    if (read != SDK_OK) return refused("SDK_GetNvdMatrixCfg", read);
    printWall(*wall);
    auto outputs = std::make_unique<SDK_NVD_VIDEO_OUT>();
    const int64_t listed = api.getNvdVideoOutCfg(login, outputs.get());
    say("SDK_GetNvdVideoOutCfg: %s, %lld outputs", describeResult(listed).c_str(),
        static_cast<long long>(listed == SDK_OK ? outputs->count : 0));
    for (int64_t i = 0; listed == SDK_OK && i < outputs->count && i < SDK_NVD_MAX_VIDEO_OUTS; ++i)
        say("  output %s: %s", outputs->outputs[i].output, outputs->outputs[i].name);
    for (int64_t k = 0; k < wall->screenCount && k < SDK_NVD_MAX_SCREENS; ++k)
        printScene(api, login, wall->screens[k].screenId);
    return listed == SDK_OK ? kExitOk : refused("SDK_GetNvdVideoOutCfg", listed);
}

int changeWindow(const AdapterApi& api, int64_t login, const std::vector<std::string>& words) {
    const std::string& action = words[0];
    const char* screen = words[1].c_str();
    int64_t result = SDK_FAILED;
    if (action == "open") {
        const auto at = numbers(words, 2, 4);
        uint64_t window = 0, second = 0;
        result = api.openNvdWindow(login, screen, at[0], at[1], at[2], at[3], &window, &second);
        say("SDK_OpenNvdWindow %s (%lld,%lld)-(%lld,%lld): %s, window %llu", screen,
            static_cast<long long>(at[0]), static_cast<long long>(at[1]),
            static_cast<long long>(at[2]), static_cast<long long>(at[3]),
            describeResult(result).c_str(), static_cast<unsigned long long>(window));
    } else if (action == "move") {
        const auto at = numbers(words, 2, 5);
        result = api.moveNvdWindow(login, screen, static_cast<uint32_t>(at[0]), at[1], at[2], at[3],
                                   at[4]);
        say("SDK_MoveNvdWindow %s window %lld to (%lld,%lld)-(%lld,%lld): %s", screen,
            static_cast<long long>(at[0]), static_cast<long long>(at[1]),
            static_cast<long long>(at[2]), static_cast<long long>(at[3]),
            static_cast<long long>(at[4]), describeResult(result).c_str());
    } else {
        const auto at = numbers(words, 2, 1);
        result = api.closeNvdWindow(login, screen, static_cast<uint32_t>(at[0]));
        say("SDK_CloseNvdWindow %s window %lld: %s", screen, static_cast<long long>(at[0]),
            describeResult(result).c_str());
    }
    if (result != SDK_OK) return refused("the window could not be changed", result);
    printScene(api, login, screen);
    return kExitOk;
}

int runWall(const CommandLine& line) {
    const auto& words = line.words;
    if (!words.empty()) {
        const bool known = words[0] == "open" || words[0] == "move" || words[0] == "close";
        if (!known || words.size() < 2)
            throw UsageError(
                "wall takes open, move or close with a screen (see keldan-probe "
                "wall --help)");
        numbers(words, 2, words[0] == "open" ? 4 : words[0] == "move" ? 5 : 1);
    }
    auto session = Session::startLoggedIn(line, wallCommand().device);
    if (!session) return kExitRefused;
    const Target& target = session->target();
    if (words.empty()) return showWall(session->api(), target.login);
    return changeWindow(session->api(), target.login, words);
}

}  // namespace

const Command& wallCommand() {
    static const Command command{
        "wall",
        "[open SCREEN L T R B | move SCREEN WINDOW L T R B | close SCREEN WINDOW]",
        "a decoder's screens, outputs and windows; open, move, close one",
        "Without words it prints the wall layout (SDK_GetNvdMatrixCfg: each screen with its\n"
        "channel, rectangle and outputs), the outputs (SDK_GetNvdVideoOutCfg) and each\n"
        "screen's windows (SDK_GetNvdScene). open, move and close change a window of a\n"
        "screen (SDK_OpenNvdWindow, SDK_MoveNvdWindow, SDK_CloseNvdWindow) and print the\n"
        "screen again. Rectangles are in wall coordinates: 8192 x 8192 over the whole wall,\n"
        "left, top, right, bottom.\n",
        {},
        "decoder",
        &runWall,
    };
    return command;
}

}  // namespace probe
