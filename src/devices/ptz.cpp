#include "devices/ptz.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "config/config_records.h"
#include "config/queries.h"
#include "devices/ptz_commands.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::devices {

namespace {

// Command 16's third parameter, whatever the host gave.
constexpr uint32_t kExtendedParam3 = 1;

enum FocusMode : uint32_t { kFocusPosition = 0, kFocusAuto = 1 };

constexpr int32_t kFocusWaitMs = 3000;

}  // namespace

int64_t controlPtz(uint64_t login, int64_t channel, int32_t command, uint8_t stop, int64_t param1,
                   int64_t param2, uint32_t param3, uint64_t param4) {
    const auto device = devicePtzCommand(command, stop);
    if (!device) return SDK_E_INVALID_ARGUMENT;
    const auto handle = static_cast<int64_t>(login);
    const int32_t libraryChannel = config::libraryChannel(channel);
    const auto second = static_cast<int32_t>(param2);
    const QXBOOL done =
        device->extended
            ? traced<&QXNETSDK_QXPTZControlEx2>(handle, libraryChannel, device->command, param1,
                                                second, kExtendedParam3, device->stop, param4)
            : traced<&QXNETSDK_QXPTZControlEx>(handle, libraryChannel, device->command, param1,
                                               second, param3, device->stop);
    return done ? SDK_OK : SDK_E_PTZ;
}

int64_t controlFocus(uint64_t login, int64_t channel, uint32_t mode, int32_t focus,
                     int32_t second) {
    uint32_t deviceMode = QXNETSDK_FOCUS_POSITION;
    double focusPosition = 0.0, secondPosition = 0.0;
    if (mode == kFocusPosition) {
        // Whole device positions: the host's hundredths divided with the remainder dropped.
        focusPosition = static_cast<double>(focus / 100);
        secondPosition = static_cast<double>(second / 100);
    } else if (mode == kFocusAuto) {
        deviceMode = QXNETSDK_FOCUS_AUTO;
    } else {
        return SDK_FAILED;
    }
    return traced<&QXNETSDK_FocusControl>(static_cast<int64_t>(login),
                                          config::libraryChannel(channel), deviceMode,
                                          focusPosition, secondPosition, nullptr, kFocusWaitMs)
               ? SDK_OK
               : SDK_FAILED;
}

int32_t hundredthsOf(double position) {
    const double scaled = std::trunc(position * 100.0);
    if (std::isnan(scaled)) return 0;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (scaled <= lowest) return std::numeric_limits<int32_t>::min();
    if (scaled >= highest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

int64_t readFocusStatus(uint64_t login, int64_t channel, SDK_FOCUS_STATUS* status) {
    if (!status) return SDK_FAILED;
    // A reply that fills the whole text buffer without its NUL was cut off: not parsed.
    const auto reply = config::querySystemInfo(
        config::ConfigTarget{static_cast<int64_t>(login), channel, kFocusWaitMs},
        config::kFocusStatusQuery);
    if (!reply) return SDK_FAILED;
    const frame::ByteView record = config::viewOf(*reply);
    status->focus = hundredthsOf(record.get<double>(offsetof(QXNETSDK_FOCUS_STATUS, focus)));
    status->second = hundredthsOf(record.get<double>(offsetof(QXNETSDK_FOCUS_STATUS, second)));
    status->state = record.i32(offsetof(QXNETSDK_FOCUS_STATUS, state));
    return SDK_OK;
}

}  // namespace keldan::devices
