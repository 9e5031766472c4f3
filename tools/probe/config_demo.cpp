#include "config_demo.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/local_time.h"
#include "resolutions.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

constexpr uint64_t kWaitMs = 3000;

void showStreams(const SDK_STREAM_CONFIG& config) {
    const int32_t counts[2] = {config.mainCount, config.extraCount};
    for (int kind = 0; kind < 2; ++kind) {
        for (int32_t i = 0; i < counts[kind] && i < SDK_MAX_STREAMS; ++i) {
            const SDK_STREAM_BLOCK& block = config.streams[kind * SDK_MAX_STREAMS + i];
            std::string sizes;
            for (const int32_t code : block.resolutions) {
                if (code < 0) break;
                sizes += (sizes.empty() ? "" : " ") + std::to_string(code);
            }
            say("  %s stream %d: %s, codec %d, resolution %d (%s), %d fps of at most %d, "
                "bit-rate control %d; sizes the device offers: %s",
                kind == 0 ? "main" : "extra", i, block.videoEnabled ? "on" : "off", block.codec,
                block.resolution, pictureSizeOf(block.resolution), block.frameRate,
                block.highestFrameRate, block.bitRateControl, sizes.c_str());
        }
    }
}

// Reads the channel's streams, sets the first extra stream to another picture size and 15
// frames per second, and reads them back.
bool changeExtraStream(const AdapterApi& api, int64_t login) {
    auto config = std::make_unique<SDK_STREAM_CONFIG>();
    const auto user = static_cast<uint64_t>(login);
    int64_t result = api.getCameraStreamConfig(user, 0, config.get(), kWaitMs);
    say("SDK_GetCameraStreamConfig channel 0: %s", describeResult(result).c_str());
    if (result != 0) return false;
    showStreams(*config);
    if (config->extraCount < 1) return true;
    SDK_STREAM_BLOCK& extra = config->streams[SDK_MAX_STREAMS];
    int32_t wanted = extra.resolution;
    for (const int32_t code : extra.resolutions) {
        if (code >= 0 && code != extra.resolution) {
            wanted = code;
            break;
        }
    }
    extra.resolution = wanted;
    extra.frameRate = 15;
    result = api.setCameraStreamConfig(user, 0, config.get(), kWaitMs);
    say("SDK_SetCameraStreamConfig: extra stream 0 to resolution %d (%s) at 15 fps: %s", wanted,
        pictureSizeOf(wanted), describeResult(result).c_str());
    auto back = std::make_unique<SDK_STREAM_CONFIG>();
    result = api.getCameraStreamConfig(user, 0, back.get(), kWaitMs);
    const SDK_STREAM_BLOCK& now = back->streams[SDK_MAX_STREAMS];
    say("SDK_GetCameraStreamConfig again: %s; extra stream 0 now resolution %d (%s), %d fps",
        describeResult(result).c_str(), now.resolution, pictureSizeOf(now.resolution),
        now.frameRate);
    return result == 0 && now.resolution == wanted && now.frameRate == 15;
}

bool showDeviceInformation(const AdapterApi& api, int64_t login) {
    SDK_DEV_INFO_EX info{};
    const int64_t result = api.getDevInfoEx(login, &info);
    say("SDK_GetDevInfoEx: %s", describeResult(result).c_str());
    if (result != 0) return false;
    say("  %s %s, serial %s, version %s", info.typeName, info.model, info.serial,
        info.version[0] ? info.version : "(not given)");
    say("  address %s, netmask %s, gateway %s, hardware address %s, web port %llu", info.address,
        info.netmask, info.gateway, info.hardwareAddress,
        static_cast<unsigned long long>(info.webPort));
    return true;
}

bool showClock(const AdapterApi& api, int64_t login) {
    uint64_t seconds = 0;
    const int64_t result = api.getDeviceTime(static_cast<uint64_t>(login), &seconds);
    std::tm local{};
    char text[32] = "?";
    // If the call or the conversion fails, text stays "?" and the line below can still be printed.
    if (result == 0 && keldan::platform::localTimeOf(static_cast<int64_t>(seconds), local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    say("SDK_GetDeviceTime: %s, %s local time", describeResult(result).c_str(), text);
    SDK_TIME_ZONE zone{};
    // Asked even when the time query failed, so that both results are shown.
    const int64_t zoneResult = api.getTimeZone(login, &zone);
    say("SDK_GetTimeZone: %s, \"%s\" (\"%s\"), daylight saving %s",
        describeResult(zoneResult).c_str(), zone.firstText, zone.secondText,
        zone.flag ? "on" : "off");
    return result == 0 && zoneResult == 0;
}

bool showChannelNames(const AdapterApi& api, int64_t login) {
    auto names = std::make_unique<SDK_NAME_LIST>();  // 67 KB: not on the stack
    // Channel -1 stands for every channel.
    const int64_t result = api.getChannelName(static_cast<uint64_t>(login), -1, names.get());
    say("SDK_GetChannelName of every channel: %s, %lld names", describeResult(result).c_str(),
        static_cast<long long>(names->count));
    // Also reached after a failed call: make_unique value-initialises the list. The second bound
    // keeps the loop inside entries if the count is larger.
    for (int64_t i = 0; i < names->count && i < SDK_MAX_NAMES; ++i)
        say("  channel %lld: %s", static_cast<long long>(names->entries[i].number),
            names->entries[i].name);
    return result == 0;
}

}  // namespace

bool runConfigDemo(const AdapterApi& api, int64_t login) {
    // Each result is stored first, because joining the calls themselves with && would skip the
    // steps after a failure.
    const bool streams = changeExtraStream(api, login);
    const bool device = showDeviceInformation(api, login);
    const bool clock = showClock(api, login);
    const bool names = showChannelNames(api, login);
    return streams && device && clock && names;
}

}  // namespace probe
