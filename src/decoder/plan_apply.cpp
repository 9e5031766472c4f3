#include "decoder/plan_apply.h"

#include <algorithm>
#include <string>
#include <vector>

#include "decoder/apply_lock.h"
#include "decoder/screens.h"
#include "decoder/source_records.h"
#include "decoder/split_windows.h"
#include "decoder/tours.h"

namespace keldan::decoder {

namespace {

constexpr SplitModeRecord kSplitMode{sizeof(SplitModeRecord), 2000, 0, 3};

size_t clampCount(int64_t count, size_t limit) {
    return static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(limit)));
}

uint32_t low32(int64_t value) {
    return static_cast<uint32_t>(value);
}

// One window's sources as its tour keeps them; a window without sources tours one blank one.
std::vector<TourSourceRecord> tourSourcesOf(const SDK_NVD_WINDOW& window) {
    const size_t count = clampCount(window.sourceCount, SDK_NVD_MAX_SOURCES);
    std::vector<TourSourceRecord> sources;
    if (count == 0) sources.push_back(blankSource());
    for (size_t j = 0; j < count; ++j)
        sources.push_back(planSourceRecord(window.sources[j]));
    return sources;
}

void layOutScene(int64_t login, int32_t channel, const SDK_NVD_SCENE& scene, size_t windows) {
    std::vector<WindowRect> rects;
    rects.reserve(windows);
    for (size_t i = 0; i < windows; ++i) {
        const SDK_NVD_WINDOW& window = scene.windows[i];
        addTourSources(channel, window.window, tourSourcesOf(window));
        rects.push_back(WindowRect{low32(window.left), low32(window.top), low32(window.right),
                                   low32(window.bottom)});
    }
    QXNETSDK_SetSplitMode(login, channel, &kSplitMode, kSplitWaitMs);
    layOutWindows(login, channel, rects);
}

}  // namespace

std::mutex& planApplyLock() {
    static std::mutex* const instance = new std::mutex;
    return *instance;
}

int64_t ApplyPlan(int64_t login, std::string_view screenId, const SDK_NVD_PLAN& plan,
                  const std::function<bool()>& stillWanted) {
    std::lock_guard<std::mutex> applying(planApplyLock());
    if (stillWanted && !stillWanted()) return SDK_OK;
    const int32_t channel = LookupScreenChannel(screenId);
    removeTour(channel);
    // An empty identifier names no screen (it would clear them all).
    if (!screenId.empty()) ClearScreenWindows(login, screenId);
    const size_t scenes = clampCount(plan.sceneCount, SDK_NVD_MAX_PLAN_SCENES);
    for (size_t s = 0; s < scenes; ++s) {
        const SDK_NVD_SCENE& scene = plan.scenes[s];
        const size_t windows = clampCount(scene.windowCount, SDK_NVD_MAX_SCENE_WINDOWS);
        if (windows == 0) {
            // What earlier scenes registered never starts: it is not left behind as a tour.
            removeTour(channel);
            return SDK_FAILED;
        }
        layOutScene(login, channel, scene, windows);
    }
    return startTour(channel, login, std::string(screenId)) ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::decoder
