// What a stand-in device keeps for PTZ, its lens, maintenance and discovery: per channel the
// PTZ position, presets, loops and lens, and for the device its maintenance counts, upgrade
// settings and the identity it answers searches with. Guarded by the simulator's lock like the
// rest of the device. Patterns and the focus status the device reports live in its
// configuration store (numbered configuration 7004, query method text), where the library's
// configuration calls read them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qxsim.h"

namespace qxsim {

struct Device;
class ConfigStore;

struct PtzPreset {
    int32_t number = 0;
    std::string name;
    std::array<int32_t, 3> position{};
};

struct PtzLoop {
    int32_t number = 0;
    std::string name;
    std::vector<std::array<int32_t, 3>> points;
    int32_t reportedPoints = -1;  // the point count the device reports; -1: the true count
};

struct PtzChannel {
    std::array<int32_t, 3> position{};  // pan, tilt, zoom
    std::vector<PtzPreset> presets;
    std::vector<PtzLoop> loops;
    int32_t reportedPresets = -1;  // the count the device reports; -1: the true count
    int32_t reportedLoops = -1;
    int32_t recordingPattern = 0;  // the pattern being recorded, 0 for none
    int32_t runningLoop = 0;
    QXSIM_PTZ_STATE last{};  // the last command and how many came
    double focus = 5.5;
    double second = 1.25;
    uint32_t focusMode = 0;
};

struct DeviceUpkeep {
    std::map<int32_t, PtzChannel> ptz;  // by channel
    QXSIM_UPGRADE_SETTINGS upgrade{10, 50, 0};
    QXSIM_UPKEEP_STATE counts{};
    // Discovery and network setup.
    bool discoverable = true;
    bool answerSet = false;
    QXNETSDK_SEARCH_DEVICE answer{};  // the answer a test gave it, when answerSet
    std::string secondNetText = "255.255.255.0";
    std::string thirdNetText;
    bool initialised = true;
    uint8_t initMode = 2;
    std::string contact;
};

// The text of a fixed field: up to its NUL or its end.
template <size_t N>
std::string_view textOfField(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// Lock held: a fresh device's PTZ channels (three presets, two loops), its lens and its
// firmware version.
void seedUpkeep(Device& device);
// Lock held: what the device's configuration holds of its PTZ channels: each lens's focus
// status and the recorded pattern. Written when the configuration is first used.
void seedLensConfiguration(ConfigStore& store, const DeviceUpkeep& upkeep);
// Lock held: the device's configuration and PTZ heads as they were when it was new; its
// accounts and firmware stay.
void restoreFactorySettings(Device& device, uint32_t mask);
// Lock held: the focus status text the device reports for the channel.
void storeFocusStatus(ConfigStore& store, const PtzChannel& channel, int32_t number);
// Lock held: the device's answer to a search.
QXNETSDK_SEARCH_DEVICE searchAnswerOf(const Device& device);
// Lock held: the device key of a device, as its answers carry it.
std::string deviceKeyOf(const Device& device);

}  // namespace qxsim
