#include "decoder_ground.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "decoder/screens.h"
#include "decoder_plans.h"
#include "fuzz_checks.h"
#include "stand_in_harness.h"

namespace keldan::fuzz {

namespace {

constexpr int32_t kWait = 1000;

void prepareWall(MonitorWallRecord& wall) {
    std::memset(&wall, 0, sizeof wall);
    wall.size = sizeof wall;
}

// Honest replies, no cards and no cameras.
void plainDevice() {
    const StandInDevice& device = decoder();
    const QXSIM_DECODER_QUIRKS honest = honestReplies();
    check(QXSIM_SetDecoderQuirks(device.device, &honest) &&
          QXSIM_SetDecoderCards(device.device, nullptr, 0) &&
          QXSIM_SetDecoderCameras(device.device, nullptr, 0));
}

// Copies the channel's window list first and then closes from that copy, so closing cannot disturb
// the walk.
void closeWindows(int32_t channel) {
    const StandInDevice& device = decoder();
    // Large records (each holds a source): kept for the process.
    static std::vector<QXSIM_DECODER_WINDOW>* const windows =
        new std::vector<QXSIM_DECODER_WINDOW>(QXSIM_DECODER_MAX_WINDOWS);
    const int32_t count =
        QXSIM_DecoderWindows(device.device, channel, windows->data(), QXSIM_DECODER_MAX_WINDOWS);
    for (int32_t i = 0; i < count; ++i) {
        SplitCloseWindowRequest request{};
        request.size = sizeof request;
        request.channel = channel;
        request.window = (*windows)[static_cast<size_t>(i)].window;
        SplitCloseWindowReply reply{sizeof reply, 0};
        check(QXNETSDK_CloseSplitWindow(device.login, &request, &reply, kWait));
    }
}

}  // namespace

MonitorWallRecord* freshWalls() {
    // The same two records are handed out each time, so a new call wipes what an earlier caller
    // filled in.
    static MonitorWallRecord* const walls = new MonitorWallRecord[2];
    prepareWall(walls[0]);
    prepareWall(walls[1]);
    return walls;
}

QXSIM_DECODER_QUIRKS honestReplies() {
    // -1 and not 0, because 0 already overrides: a screenEntrySize of 0 is taken as the size
    // itself.
    return QXSIM_DECODER_QUIRKS{-1, -1, -1, -1, -1, -1, -1};
}

void useWalls(const MonitorWallRecord* walls, int32_t count) {
    plainDevice();
    check(QXSIM_SetDecoderWalls(decoder().device, walls, count));
    keldan::decoder::RefreshDecoderScreens(decoder().login);
}

std::string screenId(size_t k) {
    return "screen-" + std::to_string(k + 1);
}

void resetScreens() {
    // Runs once per process, so a target using resetScreens must not also call useWalls, whose
    // walls would stay.
    static const bool given = [] {
        // Its screens are identified as screenId(k) says.
        const auto wall = keldan::test::wallOf(kScreens, "");
        check(QXSIM_SetDecoderWalls(decoder().device, wall.get(), 1));
        return true;
    }();
    (void)given;
    plainDevice();
    for (size_t k = 0; k < kScreens; ++k)
        closeWindows(static_cast<int32_t>(k));
    keldan::decoder::RefreshDecoderScreens(decoder().login);
}

}  // namespace keldan::fuzz
