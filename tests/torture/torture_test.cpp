// Torture over every device-library call of each family's scenario (make torture).
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "scenarios.h"
#include "torture_driver.h"

namespace keldan::test::torture {

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

namespace {

constexpr Scenario kScenarios[] = {
    {"LoginByAddress", loginByAddress},
    {"LoginByIdentifier", loginByIdentifier},
    {"RestartAfterCleanUp", restartAfterCleanUp},
    {"ReverseRegistration", reverseRegistration},
    {"LiveView", liveView},
    {"RecordSearchAndTags", recordSearchAndTags},
    {"Playback", playback},
    {"Downloads", downloads},
    {"Talk", talk},
    {"EventsWithPictures", eventsWithPictures},
    {"EventStream", eventStream},
    {"Snapshots", snapshots},
    {"AlarmOutputsAndStrobe", alarmOutputsAndStrobe},
    {"CameraConfig", cameraConfig},
    {"StreamConfig", streamConfig},
    {"AudioConfig", audioConfig},
    {"OverlayConfig", overlayConfig},
    {"SnapshotConfig", snapshotConfig},
    {"RecordPlan", recordPlan},
    {"DeviceTime", deviceTime},
    {"Names", names},
    {"DeviceInformation", deviceInformation},
};

class TortureTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(TortureTest, EveryLibraryCallFailingInTurn) {
    const TortureSummary summary = tortureScenario(GetParam());
    std::string modes;
    for (size_t mode = 0; mode < summary.rerunsByMode.size(); ++mode) {
        if (summary.rerunsByMode[mode] == 0) continue;
        Target target{0, static_cast<int32_t>(mode == 0 ? 1 : mode), mode == 0};
        modes += " " + modeName(target) + " " + std::to_string(summary.rerunsByMode[mode]);
    }
    std::printf("torture %s: %d calls; reruns:%s\n", GetParam().name, summary.calls, modes.c_str());
    EXPECT_GT(summary.calls, 0);
    for (const std::string& fault : summary.faults)
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TortureTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

}  // namespace keldan::test::torture
