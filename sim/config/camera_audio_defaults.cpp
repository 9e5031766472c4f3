// What a plausible camera starts with for its image settings and its audio: three image
// profiles per channel for every numbered command of the image groups, the capability replies
// that offer those groups, "Lighting_V2", "VideoInOptions", the audio inputs and values.
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "sim/config/config_defaults.h"
#include "sim/config/config_store.h"
#include "sim/config/config_text.h"

namespace qxsim {

namespace {

using Values = std::initializer_list<std::pair<uint32_t, int32_t>>;

// A zeroed record of `size` bytes headed by its size, with i32 values at their offsets.
ConfigBytes record(uint32_t size, Values values) {
    ConfigBytes bytes(size, 0);
    std::memcpy(bytes.data(), &size, sizeof size);
    for (const auto& [offset, value] : values) {
        if (offset + sizeof value <= size) std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    return bytes;
}

// A profile sub-record: `values` plus the profile number at +4, each value raised by `step`
// per profile so that the profiles differ.
ConfigBytes profileRecord(uint32_t size, int32_t profile, int32_t step, Values values) {
    ConfigBytes bytes = record(size, values);
    std::memcpy(bytes.data() + 4, &profile, sizeof profile);
    for (const auto& [offset, value] : values) {
        const int32_t raised = value + step * profile;
        std::memcpy(bytes.data() + offset, &raised, sizeof raised);
    }
    return bytes;
}

struct ProfileDefaults {
    uint32_t command;
    uint32_t size;
    int32_t step;
    Values values;
};

// Groups that are read before they are written also keep values at offsets the adapter does not
// map, so that a write that loses them shows.
const ProfileDefaults kProfileDefaults[] = {
    {1301, 64, 5, {{8, 50}, {12, 55}, {16, 45}, {20, 60}, {24, 1}, {28, 40}}},
    {1302, 20, 0, {{8, 1}, {12, 1}}},
    {1303, 12, 0, {{8, 1}}},
    {1306, 64, 0, {{8, 1}, {12, 40}, {16, 100}, {24, 10}, {28, 20000}, {40, 3}, {56, 1}}},
    {1309, 40, 0, {{8, 2}, {12, 2}, {16, 0}, {20, 0}, {24, 100}, {28, 100}}},
    {1312, 28, 0, {{8, 3}, {12, 50}, {16, 9}}},
    {1315, 28, 1, {{8, 1}, {12, 2}, {16, 3}, {20, 4}}},
    {1316, 20, 0, {{8, 1}, {12, 30}, {16, 70}}},
    {1318, 20, 1, {{8, 4}, {12, 1}}},
    {1320, 152, 0, {{8, 2}, {12, 50}, {16, 10}, {20, 90}, {100, 4}}},
};

struct CapabilityDefaults {
    uint32_t type;
    uint32_t size;
    Values values;
};

// Replies that offer every group; ranges of the values the device accepts.
const CapabilityDefaults kCapabilityDefaults[] = {
    {25,
     400,
     {{4, 1},
      {8, 1},
      {12, 1},
      {16, 0},
      {20, 1},
      {24, 0},
      {32, 1},
      {40, 0},
      {44, 100},
      {48, 0},
      {52, 100},
      {56, 0},
      {60, 100},
      {64, 0},
      {68, 100}}},
    {24, 64, {{4, 1}, {8, 3}}},
    {16, 28, {{4, 3}, {8, 1}}},
    {17, 892, {{4, 1},    {8, 3},   {12, 1},  {16, 2}, {20, 4}, {24, 8},    {28, 10},
               {32, 20},  {36, 40}, {40, 80}, {44, 1}, {48, 0}, {52, 1000}, {56, 0},
               {60, 100}, {64, 1},  {68, 2},  {72, 3}, {76, 4}, {80, 5},    {868, 1}}},
    {18, 616, {{152, 1}, {192, 0}, {196, 100}}},
    {19, 152, {{4, 1}, {8, 4}, {12, 0}, {16, 100}, {20, 0}, {24, 100}, {44, 2}, {80, 16}}},
    {20, 76, {{4, 1}, {8, 2}, {12, 0}, {16, 255}, {72, 16}}},
    {21, 96, {{4, 1}, {44, 0}, {48, 100}, {76, 1}}},
    {48, 120, {{4, 1}, {12, 0}, {16, 100}, {44, 3}}},
    {34, 1920, {{4, 1}, {48, 0}, {52, 100}, {124, 6}, {128, 2}}},
};

// Fields of "Lighting_V2" per profile block (772 bytes apart) and of "VideoInOptions".
constexpr uint32_t kLightingStride = 772;

ConfigBytes lighting() {
    ConfigBytes bytes(6184, 0);
    bytes[0] = 1;  // the device's own
    for (int32_t p = 0; p < 3; ++p) {
        const uint32_t base = kLightingStride * static_cast<uint32_t>(p);
        for (const auto& [offset, value] : std::initializer_list<std::pair<uint32_t, int32_t>>{
                 {12, 1}, {16, 50 + 10 * p}, {28, 30}, {100, 2}, {200, 77}})
            std::memcpy(bytes.data() + base + offset, &value, sizeof value);
    }
    return bytes;
}

ConfigBytes videoInOptions() {
    ConfigBytes bytes(652, 0);
    bytes[0] = 1;  // the device's own
    bytes[29] = 2;
    bytes[32] = 2;
    const uint8_t values[] = {50, 60, 1, 3, 4, 8};
    std::memcpy(bytes.data() + 35, values, sizeof values);
    bytes[100] = 9;
    return bytes;
}

ConfigBytes audioInput() {
    ConfigBytes bytes(256, 0);
    std::memcpy(bytes.data(), "Mic", 3);
    bytes[64] = 1;  // the device's own
    return bytes;
}

void putNamed(ConfigStore& store, const char* name, int32_t channel, const ConfigBytes& record) {
    const std::string text = packRecord(*schemaOf(name), record.data());
    store.put(textKey(QXSIM_CONFIG_NAMED, name, channel), ConfigBytes(text.begin(), text.end()));
}

}  // namespace

void seedCameraAndAudio(ConfigStore& store, const QXSIM_DEVICE& description) {
    for (int32_t channel = 0; channel < description.channels; ++channel) {
        for (const ProfileDefaults& group : kProfileDefaults) {
            for (int32_t p = 0; p < 3; ++p)
                store.put(recordKey(QXSIM_CONFIG_NUMBERED, group.command, channel, p),
                          profileRecord(group.size, p, group.step, group.values));
        }
        for (const CapabilityDefaults& caps : kCapabilityDefaults)
            store.put(recordKey(QXSIM_CONFIG_CAPABILITY, caps.type, channel),
                      record(caps.size, caps.values));
        putNamed(store, "Lighting_V2", channel, lighting());
        putNamed(store, "VideoInOptions", channel, videoInOptions());

        putNamed(store, "AudioInput", channel, audioInput());
        store.put(recordKey(QXSIM_CONFIG_NUMBERED, 1200, channel),
                  record(108, {{8, 1}, {12, 4}}));  // a line input
        store.put(recordKey(QXSIM_CONFIG_NUMBERED, 1201, channel), record(8, {{4, 1}}));
        store.put(recordKey(QXSIM_CONFIG_NUMBERED, 1202, channel), record(8, {{4, 60}}));
        store.put(recordKey(QXSIM_CONFIG_NUMBERED, 1203, channel), record(8, {{4, 2}}));
        store.put(recordKey(QXSIM_CONFIG_DEVICE_INFO, 32, channel),
                  record(12, {{4, 1}, {8, 1}}));  // one microphone, one line input
    }
}

}  // namespace qxsim
