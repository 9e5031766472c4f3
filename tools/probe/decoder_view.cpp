#include "decoder_view.h"

#include <memory>
#include <string>

#include "result_names.h"
#include "say.h"

namespace probe {

void printWall(const SDK_NVD_MATRIX_CFG& wall) {
    say("  wall \"%s\", %lld screens (wall coordinates 0..8192):", wall.name,
        static_cast<long long>(wall.screenCount));
    for (int64_t k = 0; k < wall.screenCount && k < SDK_NVD_MAX_SCREENS; ++k) {
        const SDK_NVD_MATRIX_SCREEN& screen = wall.screens[k];
        std::string outputs;
        for (int64_t j = 0; j < screen.outputCount && j < SDK_NVD_MAX_SCREEN_OUTPUTS; ++j)
            outputs += std::string(j ? "," : "") + screen.outputs[j].output;
        say("    %-9s \"%s\" channel %lld: (%lld,%lld)-(%lld,%lld), outputs %s", screen.screenId,
            screen.name, static_cast<long long>(screen.channel),
            static_cast<long long>(screen.left), static_cast<long long>(screen.top),
            static_cast<long long>(screen.right), static_cast<long long>(screen.bottom),
            outputs.c_str());
    }
}

int64_t printScene(const AdapterApi& api, int64_t login, const char* screen) {
    auto scene = std::make_unique<SDK_NVD_SCENE>();
    const int64_t result = api.getNvdScene(login, screen, scene.get());
    if (result != SDK_OK) {
        say("  SDK_GetNvdScene %s: %s (no window)", screen, describeResult(result).c_str());
        return result;
    }
    say("  SDK_GetNvdScene %s: %lld windows", screen, static_cast<long long>(scene->windowCount));
    for (int64_t i = 0; i < scene->windowCount && i < SDK_NVD_MAX_READ_WINDOWS; ++i) {
        const SDK_NVD_WINDOW& window = scene->windows[i];
        say("    window %lld at (%lld,%lld)-(%lld,%lld)%s%s", static_cast<long long>(window.window),
            static_cast<long long>(window.left), static_cast<long long>(window.top),
            static_cast<long long>(window.right), static_cast<long long>(window.bottom),
            window.sourceCount ? ", showing " : "",
            window.sourceCount ? window.sources[0].address : "");
    }
    return result;
}

}  // namespace probe
