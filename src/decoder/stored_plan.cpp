#include "decoder/stored_plan.h"

#include "decoder/host_values.h"

namespace keldan::decoder {

StoredPlan storePlan(const SDK_NVD_PLAN& plan) {
    StoredPlan stored;
    stored.type = plan.type;
    stored.start = plan.start;
    stored.end = plan.end;
    stored.minutes = plan.minutes;
    const size_t scenes = clampCount(plan.sceneCount, SDK_NVD_MAX_PLAN_SCENES);
    stored.scenes.resize(scenes);
    for (size_t s = 0; s < scenes; ++s) {
        const SDK_NVD_SCENE& scene = plan.scenes[s];
        const size_t windows = clampCount(scene.windowCount, SDK_NVD_MAX_SCENE_WINDOWS);
        std::vector<PlanWindow>& kept = stored.scenes[s].windows;
        kept.resize(windows);
        for (size_t i = 0; i < windows; ++i) {
            const SDK_NVD_WINDOW& window = scene.windows[i];
            PlanWindow& copy = kept[i];
            copy.number = window.window;
            copy.left = window.left;
            copy.top = window.top;
            copy.right = window.right;
            copy.bottom = window.bottom;
            const size_t sources = clampCount(window.sourceCount, SDK_NVD_MAX_SOURCES);
            copy.sources.assign(window.sources, window.sources + sources);
        }
    }
    return stored;
}

}  // namespace keldan::decoder
