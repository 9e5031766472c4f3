#include "progress.h"

#include <algorithm>

#include "platform/terminal.h"
#include "say.h"

namespace probe {

ProgressDisplay::ProgressDisplay(std::string label)
    : label_(std::move(label)), terminal_(keldan::platform::standardOutputIsTerminal()) {}

void ProgressDisplay::show(int64_t percent, const char* stage, bool over) {
    percent = std::clamp<int64_t>(percent, 0, 100);
    if (terminal_) {
        const int filled = static_cast<int>(percent / 5);
        sayInPlace("\r  [%-20.*s] %3lld%% %-8s%s", filled, "####################",
                   static_cast<long long>(percent), stage, over ? "\n" : "");
        return;
    }
    if (!over && percent / 10 == shownTenth_) return;
    shownTenth_ = percent / 10;
    say("  %s %3lld%%%s%s", label_.c_str(), static_cast<long long>(percent), *stage ? " " : "",
        stage);
}

}  // namespace probe
