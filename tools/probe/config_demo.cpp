#include "config_demo.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/local_time.h"
#include "result_names.h"
#include "say.h"

namespace probe {

namespace {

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
    if (result == 0 && keldan::platform::localTimeOf(static_cast<int64_t>(seconds), local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    say("SDK_GetDeviceTime: %s, %s local time", describeResult(result).c_str(), text);
    SDK_TIME_ZONE zone{};
    const int64_t zoneResult = api.getTimeZone(login, &zone);
    say("SDK_GetTimeZone: %s, \"%s\" (\"%s\"), daylight saving %s",
        describeResult(zoneResult).c_str(), zone.firstText, zone.secondText,
        zone.flag ? "on" : "off");
    return result == 0 && zoneResult == 0;
}

bool showChannelNames(const AdapterApi& api, int64_t login) {
    auto names = std::make_unique<SDK_NAME_LIST>();  // 67 KB: not on the stack
    const int64_t result = api.getChannelName(static_cast<uint64_t>(login), -1, names.get());
    say("SDK_GetChannelName of every channel: %s, %lld names", describeResult(result).c_str(),
        static_cast<long long>(names->count));
    for (int64_t i = 0; i < names->count && i < SDK_MAX_NAMES; ++i)
        say("  channel %lld: %s", static_cast<long long>(names->entries[i].number),
            names->entries[i].name);
    return result == 0;
}

}  // namespace

bool runConfigDemo(const AdapterApi& api, int64_t login) {
    const bool device = showDeviceInformation(api, login);
    const bool clock = showClock(api, login);
    const bool names = showChannelNames(api, login);
    return device && clock && names;
}

}  // namespace probe
