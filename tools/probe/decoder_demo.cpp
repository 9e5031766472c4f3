#include "decoder_demo.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "decoder_view.h"
#include "result_names.h"
#include "say.h"
#include "session.h"

namespace probe {

namespace {

using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kLeft = "screen-1";
constexpr const char* kRight = "screen-2";

double millisSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

SDK_NVD_SOURCE cameraSource(const char* address, int64_t dwell) {
    SDK_NVD_SOURCE source{};
    source.kind = SDK_NVD_SOURCE_DEVICE;
    std::snprintf(source.address, sizeof source.address, "%s", address);
    std::snprintf(source.userName, sizeof source.userName, "viewer");
    std::snprintf(source.password, sizeof source.password, "Cam-4410");
    source.dwell = dwell;
    return source;
}

// A plan of one scene: `windows` windows side by side, each touring the given cameras.
void fillPlan(SDK_NVD_PLAN& plan, int64_t type, int windows, std::vector<const char*> cameras,
              int64_t dwell) {
    plan.type = type;
    plan.sceneCount = 1;
    SDK_NVD_SCENE& scene = plan.scenes[0];
    scene.windowCount = windows;
    for (int i = 0; i < windows; ++i) {
        SDK_NVD_WINDOW& window = scene.windows[i];
        window.window = i;
        window.left = i * (8192 / windows);
        window.right = (i + 1) * (8192 / windows);
        window.bottom = 8192;
        window.sourceCount = static_cast<int64_t>(cameras.size());
        for (size_t j = 0; j < cameras.size(); ++j)
            window.sources[j] = cameraSource(cameras[j], dwell);
    }
}

// Prints the decoder's window switches after the first `seen`, until `until`.
size_t followSwitches(const SimControl& sim, int64_t decoder, size_t seen, Steady::time_point start,
                      Steady::time_point until) {
    std::vector<QXSIM_DECODER_SWITCH> switches(256);
    while (Steady::now() < until) {
        const int32_t count = sim.decoderSwitches(decoder, switches.data(), 256);
        for (size_t i = seen; i < static_cast<size_t>(count) && i < switches.size(); ++i) {
            const QXSIM_DECODER_SWITCH& entry = switches[i];
            say("    +%4.1f s  channel %d window %u shows %s (for %d s)", millisSince(start) / 1000,
                entry.channel, entry.window, entry.address, entry.dwell);
        }
        if (count > 0) seen = static_cast<size_t>(count);
        std::this_thread::sleep_for(50ms);
    }
    return seen;
}

}  // namespace

bool runDecoderDemo(const AdapterApi& api, Fleet& fleet, int64_t hostDeviceId) {
    const SimControl& sim = fleet.sim();
    const int64_t decoder = fleet.add("decoder");
    const QXSIM_DEVICE& device = *fleet.description("decoder");
    const SDK_LOGIN_INFO info =
        loginInfo(device.port, device.address, device.userName, device.password);
    const int64_t login = api.login(hostDeviceId, &info, nullptr);
    say("SDK_Login video-wall decoder %s: %s", device.address, describeResult(login).c_str());
    if (login <= 0) return false;

    auto wall = std::make_unique<SDK_NVD_MATRIX_CFG>();
    const int64_t read = api.getNvdMatrixCfg(login, 0, wall.get(), 3000);
    say("SDK_GetNvdMatrixCfg: %s", describeResult(read).c_str());
    if (read != SDK_OK) return false;
    printWall(*wall);
    auto outputs = std::make_unique<SDK_NVD_VIDEO_OUT>();
    const int64_t listed = api.getNvdVideoOutCfg(login, outputs.get());
    say("SDK_GetNvdVideoOutCfg: %s, %lld outputs, the first %s and the last %s",
        describeResult(listed).c_str(), static_cast<long long>(outputs->count),
        outputs->outputs[0].name,
        outputs->outputs[outputs->count > 0 ? outputs->count - 1 : 0].name);

    uint64_t window = 0, second = 0;
    const int64_t opened = api.openNvdWindow(login, kLeft, 0, 0, 4096, 4096, &window, &second);
    say("SDK_OpenNvdWindow %s (0,0)-(4096,4096): %s, window %llu", kLeft,
        describeResult(opened).c_str(), static_cast<unsigned long long>(window));
    say("SDK_MoveNvdWindow to (2048,2048)-(8192,8192): %s",
        describeResult(
            api.moveNvdWindow(login, kLeft, static_cast<uint32_t>(window), 2048, 2048, 8192, 8192))
            .c_str());
    printScene(api, login, kLeft);
    say("SDK_CloseNvdWindow: %s",
        describeResult(api.closeNvdWindow(login, kLeft, static_cast<uint32_t>(window))).c_str());
    printScene(api, login, kLeft);

    // An ordinary plan goes up at once: two windows touring three cameras, a second each.
    auto plan = std::make_unique<SDK_NVD_PLAN>();
    fillPlan(*plan, 0, 2, {"10.20.1.21", "10.20.1.22", "10.20.1.23"}, 1);
    const auto start = Steady::now();
    say("SDK_SetNvdPlan %s, an ordinary plan of 2 windows touring 3 cameras: %s", kLeft,
        describeResult(api.setNvdPlan(login, kLeft, plan.get(), 1, 0)).c_str());
    size_t seen = followSwitches(sim, decoder, 0, start, start + 2500ms);
    say("SDK_SetNvdWindowVideoToor window 1 paused: %s",
        describeResult(api.setNvdWindowVideoToor(login, kLeft, 1, 0)).c_str());
    seen = followSwitches(sim, decoder, seen, start, start + 4500ms);

    // Two rotation plans go to the decoder's plan scheduler: the first is up within 50 ms and
    // would give way to the second after its minute.
    auto rotation = std::unique_ptr<SDK_NVD_PLAN[]>(new SDK_NVD_PLAN[2]());
    fillPlan(rotation[0], SDK_NVD_PLAN_ROTATION, 3, {"10.20.1.31"}, 0);
    rotation[0].minutes = 1;
    fillPlan(rotation[1], SDK_NVD_PLAN_ROTATION, 1, {"10.20.1.32"}, 0);
    rotation[1].minutes = 1;
    say("SDK_SetNvdPlan %s, two rotation plans of a minute each: %s", kRight,
        describeResult(api.setNvdPlan(login, kRight, rotation.get(), 2, 0)).c_str());
    followSwitches(sim, decoder, seen, start, Steady::now() + 300ms);
    printScene(api, login, kRight);

    // Writing the wall layout back stops every tour and closes every window; the logout ends
    // the plan scheduler.
    const auto stopping = Steady::now();
    const int64_t written = api.setNvdMatrixCfg(login, 0, wall.get(), 3000);
    say("SDK_SetNvdMatrixCfg (stops every tour, closes every window): %s in %.1f ms",
        describeResult(written).c_str(), millisSince(stopping));
    const auto loggingOut = Steady::now();
    const int64_t loggedOut = api.logout(login);
    say("SDK_Logout of the decoder (ends its plan scheduler): %s in %.1f ms",
        describeResult(loggedOut).c_str(), millisSince(loggingOut));
    return written == SDK_OK && loggedOut == SDK_OK;
}

}  // namespace probe
