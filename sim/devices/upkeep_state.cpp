// A stand-in device's PTZ heads, lens, firmware and search answer as a fresh device has them.
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "sim/config/config_defaults.h"
#include "sim/config/config_store.h"
#include "sim/config/config_text.h"
#include "sim/frame/simulator.h"

namespace qxsim {

namespace {

constexpr std::array<std::pair<uint8_t, const char*>, 8> kTypeTexts{{
    {19, "SD"},
    {20, "IPC"},
    {26, "Matrix"},
    {29, "SVR"},
    {31, "NVR"},
    {34, "ITC"},
    {41, "Matrix"},
    {60, "TPC"},
}};

const char* typeTextOf(uint8_t deviceType) {
    for (const auto& [code, text] : kTypeTexts) {
        if (code == deviceType) return text;
    }
    return "IPC";
}

template <size_t N>
void setText(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// Lock held.
void seedPatterns(ConfigStore& store, int32_t channel) {
    QXNETSDK_PATTERNS patterns{};
    patterns.size = sizeof patterns;
    patterns.patterns[0].flag = 1;
    setText(patterns.patterns[0].name, "Perimeter sweep");
    patterns.count = 1;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&patterns);
    store.put(recordKey(QXSIM_CONFIG_NUMBERED, QXNETSDK_CONFIG_PTZ_PATTERNS, channel),
              ConfigBytes(bytes, bytes + sizeof patterns));
}

PtzChannel freshChannel(int32_t channel) {
    PtzChannel ptz;
    const char* names[] = {"Gate", "Lobby", "Yard"};
    for (int32_t i = 0; i < 3; ++i)
        ptz.presets.push_back(
            PtzPreset{i + 1, names[i], {100 * (i + 1), 10 * (i + 1) + channel, 1}});
    for (int32_t i = 0; i < 2; ++i) {
        PtzLoop loop{i + 1, i == 0 ? "Night round" : "Day round", {}};
        for (int32_t p = 0; p < 3; ++p)
            loop.points.push_back({p + 1, 5 + i, 30 * (p + 1)});  // preset, speed, dwell
        ptz.loops.push_back(std::move(loop));
    }
    return ptz;
}

}  // namespace

void storeFocusStatus(ConfigStore& store, const PtzChannel& channel, int32_t number) {
    QXNETSDK_FOCUS_STATUS focus{};
    focus.focus = channel.focus;
    focus.second = channel.second;
    focus.state = channel.focusMode == QXNETSDK_FOCUS_AUTO ? 1 : 0;
    const TextSchema* schema = schemaOf(QXNETSDK_METHOD_FOCUS_STATUS);
    if (!schema) return;
    const std::string text = packRecord(*schema, reinterpret_cast<const uint8_t*>(&focus));
    store.put(textKey(QXSIM_CONFIG_SYSTEM_INFO, QXNETSDK_METHOD_FOCUS_STATUS, number),
              ConfigBytes(text.begin(), text.end()));
}

void seedLensConfiguration(ConfigStore& store, const DeviceUpkeep& upkeep) {
    for (const auto& [channel, ptz] : upkeep.ptz) {
        storeFocusStatus(store, ptz, channel);
        seedPatterns(store, channel);
    }
}

void seedUpkeep(Device& device) {
    DeviceUpkeep& upkeep = device.upkeep;
    upkeep.ptz.clear();
    for (int32_t channel = 0; channel < device.description.channels; ++channel)
        upkeep.ptz[channel] = freshChannel(channel);
    if (upkeep.counts.firmware[0] == '\0')
        std::snprintf(upkeep.counts.firmware, sizeof upkeep.counts.firmware, "2.4.1 build 240115");
    // The gateway of the device's /24.
    const std::string address(textOfField(device.description.address));
    const size_t dot = address.rfind('.');
    upkeep.thirdNetText = dot == std::string::npos ? "" : address.substr(0, dot) + ".1";
}

std::string deviceKeyOf(const Device& device) {
    if (device.upkeep.answerSet) return std::string(textOfField(device.upkeep.answer.deviceKey));
    const auto id = static_cast<uint64_t>(device.id);
    char key[40];
    std::snprintf(key, sizeof key, "00:1f:%02x:%02x:%02x:%02x",
                  static_cast<unsigned>((id >> 24) & 0xFF),
                  static_cast<unsigned>((id >> 16) & 0xFF), static_cast<unsigned>((id >> 8) & 0xFF),
                  static_cast<unsigned>(id & 0xFF));
    return key;
}

QXNETSDK_SEARCH_DEVICE searchAnswerOf(const Device& device) {
    if (device.upkeep.answerSet) return device.upkeep.answer;
    const QXSIM_DEVICE& description = device.description;
    QXNETSDK_SEARCH_DEVICE answer{};
    answer.kind = QXNETSDK_SEARCH_KIND_DEVICE;
    std::memcpy(answer.address, description.address, sizeof answer.address);
    answer.port = description.port;
    setText(answer.secondNetText, device.upkeep.secondNetText);
    setText(answer.thirdNetText, device.upkeep.thirdNetText);
    setText(answer.deviceKey, deviceKeyOf(device));
    setText(answer.deviceType, typeTextOf(description.deviceType));
    answer.flag = 1;
    std::memcpy(answer.serial, description.serial, sizeof answer.serial);
    char text[128];
    std::snprintf(text, sizeof text, "%u-channel %s", description.channels,
                  typeTextOf(description.deviceType));
    setText(answer.description, text);
    setText(answer.version, device.upkeep.counts.firmware);
    answer.initialised = device.upkeep.initialised ? 1 : 0;
    answer.initMode = device.upkeep.initMode;
    return answer;
}

void restoreFactorySettings(Device& device, uint32_t mask) {
    ConfigStore& config = device.config();
    ConfigStore fresh;
    fresh.unterminatedTexts = config.unterminatedTexts;
    fresh.clock = config.clock;
    config = std::move(fresh);
    seedConfiguration(config, device.description);
    seedUpkeep(device);
    seedLensConfiguration(config, device.upkeep);
    ++device.upkeep.counts.restores;
    device.upkeep.counts.restoreMask = mask;
}

}  // namespace qxsim
