// Torture scenarios of video-wall decoders: the wall layout, outputs, windows, their sources,
// the scene and the cameras; and tours and plan schedulers on the manual clock.
#include <initializer_list>
#include <memory>

#include "decoder/plans.h"
#include "decoder/tours.h"
#include "decoder_plans.h"
#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

constexpr int64_t kWait = 3000;
constexpr const char* kFirstScreen = "screen-1";
constexpr const char* kSecondScreen = "screen-2";
// The screen list read at a decoder's login and after each wall read or write does not
// decide their results.
constexpr const char* kScreenList = "QXNETSDK_QueryDevState";

// Logs a stand-in decoder in; its login handle, or 0.
int64_t loginDecoder(Run& run, const char* address) {
    const QXSIM_DEVICE decoder = simDevice(address, 8000, 41);
    addDevice(decoder);
    const SDK_LOGIN_INFO info = loginInfoFor(decoder);
    const int64_t login =
        run.call("SDK_Login", {kScreenList}, [&] { return SDK_Login(9, &info, nullptr); });
    return login > 0 ? login : 0;
}

// A window of scene 0 of a plan, half a screen wide, with its sources.
void addPlanWindow(SDK_NVD_PLAN& plan, int64_t number, int64_t left,
                   std::initializer_list<SDK_NVD_SOURCE> sources) {
    SDK_NVD_WINDOW& window = addWindow(plan, 0, number, left, 0, left + 2048, 4096);
    for (const SDK_NVD_SOURCE& source : sources)
        addSource(window, source);
}

// Waits until every decoder worker sleeps on the clock: the plan schedulers and the tours
// the adapter holds, besides the alarm worker. A scheduler's step may start a tour meanwhile,
// so the count is taken again until it holds.
bool settleWorkers(ManualClock& clock) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const auto workers = [] {
            return static_cast<int>(1 + decoder::planSchedulerCount() + decoder::tourCount());
        };
        const int expected = workers();
        if (!clock.waitForSleepers(expected)) return false;
        if (workers() == expected && clock.sleepers() == expected) return true;
    }
    return false;
}

// Moves the clock on and lets the workers it wakes settle.
void advance(Run& run, int64_t seconds) {
    if (!run.clock()->advanceSeconds(seconds) || !settleWorkers(*run.clock()))
        run.fault("the decoder's workers did not settle");
}

// How many layouts the adapter has put on screens so far, and how many sources it has shown.
int32_t layoutsMade() {
    int32_t layouts = 0;
    for (const QXSIM_CALL& call : callsOf("QXNETSDK_OperateSplit"))
        layouts += call.args[1] == QXNETSDK_SPLIT_SET_LAYOUT;
    return layouts;
}

int32_t switchesMade() {
    return static_cast<int32_t>(callsOf("QXNETSDK_SetSplitSource").size());
}

// The wall read and written back: once it is stored, no tour runs and no window switches any
// more; a wall that cannot be packed stops nothing.
void writeWallBack(Run& run, int64_t login) {
    auto matrix = std::make_unique<SDK_NVD_MATRIX_CFG>();
    if (run.call("SDK_GetNvdMatrixCfg", {kScreenList},
                 [&] { return SDK_GetNvdMatrixCfg(login, 0, matrix.get(), kWait); }) != SDK_OK)
        return;
    run.call("SDK_SetNvdMatrixCfg", {"QXNETSDK_OperateSplit", kScreenList},
             [&] { return SDK_SetNvdMatrixCfg(login, 0, matrix.get(), kWait); });
    const bool packed = lastCallSucceeded("QXNETSDK_PacketData");
    if (packed != (decoder::tourCount() == 0))
        run.fault(packed ? "a tour outlived a new wall layout"
                         : "tours were stopped for a layout that was not stored");
    if (!packed) return;
    const int32_t switches = switchesMade();
    advance(run, 130);
    if (switchesMade() != switches) run.fault("a window switched after its tour was stopped");
}

}  // namespace

void decoderWindows(Run& run) {
    const int64_t login = loginDecoder(run, "10.7.0.1");
    if (login == 0) return;
    uint64_t window = 0, second = 0;
    const int64_t opened = run.call("SDK_OpenNvdWindow", {}, [&] {
        return SDK_OpenNvdWindow(login, kFirstScreen, 0, 0, 4096, 4096, &window, &second);
    });
    const auto number = static_cast<uint32_t>(window);
    if (opened == SDK_OK) {
        // Moves, closes and the sources given are not answered to the host.
        run.call("SDK_MoveNvdWindow", {"QXNETSDK_SetSplitWindowRect"},
                 [&] { return SDK_MoveNvdWindow(login, kFirstScreen, number, 0, 0, 2048, 2048); });
        auto sources = std::make_unique<SDK_NVD_SOURCE_LIST>();
        sources->count = 2;
        sources->sources[0] = deviceSource("10.7.0.21", 5);
        sources->sources[1] = urlSource("rtsp://10.7.0.22:554/live", 5);
        run.call("SDK_SetNvdWindowPlay", {"QXNETSDK_SetTourSource"},
                 [&] { return SDK_SetNvdWindowPlay(login, kFirstScreen, number, sources.get()); });
        // A screen whose sources cannot be read gives an empty list.
        run.call("SDK_GetNvdWindowPlay", {"QXNETSDK_GetTourSource"},
                 [&] { return SDK_GetNvdWindowPlay(login, kFirstScreen, number, sources.get()); });
        run.call("SDK_SetSplitAudioOuput", {},
                 [&] { return SDK_SetSplitAudioOuput(login, kFirstScreen, number, 1); });
        // The scene needs the windows listed; the source each shows is read when it can be.
        auto scene = std::make_unique<SDK_NVD_SCENE>();
        run.call("SDK_GetNvdScene", {"QXNETSDK_GetTourSource"},
                 [&] { return SDK_GetNvdScene(login, kFirstScreen, scene.get()); });
        run.call("SDK_CloseNvdWindow", {"QXNETSDK_CloseSplitWindow"},
                 [&] { return SDK_CloseNvdWindow(login, kFirstScreen, number); });
    }
    // The camera list and the outputs are left untouched when the device does not answer.
    auto cameras = std::make_unique<SDK_NVD_ENCODE_CHANNELS>();
    run.call("SDK_GetNvdEncodeChan", {"QXNETSDK_MatrixGetCameras"},
             [&] { return SDK_GetNvdEncodeChan(login, cameras.get()); });
    auto outputs = std::make_unique<SDK_NVD_VIDEO_OUT>();
    run.call("SDK_GetNvdVideoOutCfg", {"QXNETSDK_QueryMatrixCardInfo", "QXNETSDK_GetSplitCaps"},
             [&] { return SDK_GetNvdVideoOutCfg(login, outputs.get()); });
    run.call("SDK_SetNvdVideoOutCfg", {"QXNETSDK_SetVideoOutOption"},
             [&] { return SDK_SetNvdVideoOutCfg(login, outputs.get()); });
    run.call("SDK_VideoNvdOutShowName", {}, [&] { return SDK_VideoNvdOutShowName(login, 0, 1); });

    auto matrix = std::make_unique<SDK_NVD_MATRIX_CFG>();
    if (run.call("SDK_GetNvdMatrixCfg", {kScreenList},
                 [&] { return SDK_GetNvdMatrixCfg(login, 0, matrix.get(), kWait); }) == SDK_OK &&
        matrix->screenCount > 0) {
        // A window of the second screen for the write to close first (results not used).
        run.call("SDK_OpenNvdWindow", {}, [&] {
            return SDK_OpenNvdWindow(login, kSecondScreen, 4096, 0, 8192, 4096, &window, &second);
        });
        run.call("SDK_SetNvdMatrixCfg", {"QXNETSDK_OperateSplit", kScreenList},
                 [&] { return SDK_SetNvdMatrixCfg(login, 0, matrix.get(), kWait); });
    }
    logout(run, login);
}

void decoderToursAndPlans(Run& run) {
    const int64_t login = loginDecoder(run, "10.7.0.2");
    if (login == 0) return;
    // Plan applications do not look at the device's answers, and the scheduler applies them
    // on its own thread: a plan handed over succeeds without a library call of its own.
    constexpr const char* kApplying = "*";
    // Two rotation plans of the first screen, one and two minutes. Window 0 of the first
    // shows a source for 2 s, then one with dwell 0, where its tour stays; window 1 has no
    // source and tours a blank one. The second plan's window shows its one source every 3 s.
    auto rotation = makePlans(2);
    rotation[0].type = rotation[1].type = SDK_NVD_PLAN_ROTATION;
    rotation[0].minutes = 1;
    rotation[1].minutes = 2;
    addPlanWindow(rotation[0], 0, 0,
                  {deviceSource("10.7.0.31", 2), urlSource("rtsp://10.7.0.32/live", 0)});
    addPlanWindow(rotation[0], 1, 2048, {});
    addPlanWindow(rotation[1], 0, 0, {deviceSource("10.7.0.33", 3)});
    run.call("SDK_SetNvdPlan", {kApplying},
             [&] { return SDK_SetNvdPlan(login, kFirstScreen, rotation.get(), 2, 0); });
    if (!settleWorkers(*run.clock())) run.fault("the plan scheduler and its tour did not settle");
    advance(run, 1);
    advance(run, 1);  // window 0 moves on to its second source
    for (uint8_t enable : {0, 1}) {
        run.call("SDK_SetNvdWindowVideoToor", {},
                 [&] { return SDK_SetNvdWindowVideoToor(login, kFirstScreen, 0, enable); });
    }
    advance(run, 60);  // the second plan goes up with a tour of its own
    run.call("SDK_StopNvdPlan", {}, [&] { return SDK_StopNvdPlan(login, kFirstScreen); });
    const int32_t stoppedAt = layoutsMade();
    advance(run, 130);  // the tour goes on; no plan goes up any more
    if (layoutsMade() != stoppedAt) run.fault("a plan was applied after SDK_StopNvdPlan");

    // An ordinary plan of the second screen goes up at once; its one source stays.
    auto ordinary = makePlan();
    addPlanWindow(*ordinary, 0, 4096, {deviceSource("10.7.0.34", 0)});
    run.call("SDK_SetNvdPlan", {kApplying},
             [&] { return SDK_SetNvdPlan(login, kSecondScreen, ordinary.get(), 1, 0); });
    if (!settleWorkers(*run.clock())) run.fault("the tour of an ordinary plan did not settle");
    writeWallBack(run, login);
    // Scheduled once more: the scheduler's next step puts the first plan up again, with a tour
    // that runs on past the logout, until the cleanup.
    run.call("SDK_SetNvdPlan", {kApplying},
             [&] { return SDK_SetNvdPlan(login, kFirstScreen, rotation.get(), 2, 0); });
    advance(run, 1);
    logout(run, login);
    if (decoder::planSchedulerCount() != 0) run.fault("a plan scheduler outlived its logout");
    const int32_t layouts = layoutsMade();
    advance(run, 130);
    if (layoutsMade() != layouts) run.fault("a plan was applied after the logout");
}

}  // namespace keldan::test::torture
