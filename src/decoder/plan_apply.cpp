#include "decoder/plan_apply.h"

#include <string>
#include <vector>

#include "decoder/apply_lock.h"
#include "decoder/host_values.h"
#include "decoder/screens.h"
#include "decoder/source_records.h"
#include "decoder/split_windows.h"
#include "decoder/tours.h"
#include "frame/traced_call.h"

namespace keldan::decoder {

namespace {

constexpr SplitModeRecord kSplitMode{sizeof(SplitModeRecord), 2000, 0, 3};

// One window's sources as its tour keeps them; a window without sources tours one blank one.
std::vector<TourSourceRecord> tourSourcesOf(const PlanWindow& window) {
    std::vector<TourSourceRecord> sources;
    if (window.sources.empty()) sources.push_back(blankSource());
    for (const SDK_NVD_SOURCE& source : window.sources)
        sources.push_back(planSourceRecord(source));
    return sources;
}

void layOutScene(int64_t login, int32_t channel, const PlanScene& scene) {
    std::vector<WindowRect> rects;
    rects.reserve(scene.windows.size());
    for (const PlanWindow& window : scene.windows) {
        addTourSources(channel, window.number, tourSourcesOf(window));
        rects.push_back(WindowRect{lowBits(window.left), lowBits(window.top), lowBits(window.right),
                                   lowBits(window.bottom)});
    }
    traced<&QXNETSDK_SetSplitMode>(login, channel, &kSplitMode, kSplitWaitMs);
    layOutWindows(login, channel, rects);
}

}  // namespace

std::mutex& planApplyLock() {
    static std::mutex* const instance = new std::mutex;
    return *instance;
}

int64_t ApplyPlan(int64_t login, std::string_view screenId, const StoredPlan& plan,
                  const std::function<bool()>& stillWanted) {
    std::lock_guard<std::mutex> applying(planApplyLock());
    if (stillWanted && !stillWanted()) return SDK_OK;
    const int32_t channel = LookupScreenChannel(screenId);
    removeTour(channel);
    // An empty identifier names no screen (it would clear them all).
    if (!screenId.empty()) ClearScreenWindows(login, screenId);
    for (const PlanScene& scene : plan.scenes) {
        if (scene.windows.empty()) {
            // What earlier scenes registered never starts: it is not left behind as a tour.
            removeTour(channel);
            return SDK_FAILED;
        }
        layOutScene(login, channel, scene);
    }
    return startTour(channel, login, std::string(screenId)) ? SDK_OK : SDK_FAILED;
}

}  // namespace keldan::decoder
